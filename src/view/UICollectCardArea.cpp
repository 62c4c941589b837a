/*
 * Runs the row of foundation piles: builds them from the model area, answers which pile may take a
 * card, and passes adds, removals and hints on to the pile concerned. The model is read when
 * initQueues lays out the row and written by syncData; in between, the piles hold the current
 * cards. addCards writes back at once, while lifting or removing a card does not, so the model
 * lags until the next sync. init must have run before the queries, since several of them use the
 * piles without a null test.
 */
#include "view/UICollectCardArea.h"

#include <algorithm>

#include "deal/LayoutText.h"
#include "engine/anim/Armature.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "player/GameData.h"
#include "view/CardNode.h"
#include "view/TablePlaces.h"
#include "view/UICollectCardQueue.h"
#include "view/UIMoveCardQueue.h"

namespace {

constexpr const char* kCollectArmature = "CardCollect";
constexpr const char* kCollectMovement = "Animation1";
constexpr float kRowAboveTableau = 172.0f;
constexpr int kPileZOrder = 1;
constexpr int kEffectZOrder = 99;

// Foundations take one card at a time, so a null stack, an empty one and one of several cards all
// give INVALID_CARD, which the callers turn into a refusal. The size test also guards the [0].
Card singleCard(const UIMoveCardQueue* stack) {
    return stack != nullptr && stack->size() == 1 ? stack->getQueData()[0] : INVALID_CARD;
}

}  // namespace

UICollectCardArea* UICollectCardArea::create(CollectCardArea* area) {
    return engine::createObject<UICollectCardArea>(area);
}

bool UICollectCardArea::init(CollectCardArea* area) {
    if (!engine::Node::init()) {
        return false;
    }
    if (area == nullptr) {
        engine::log("Korrath Error: UICollectCardArea::init without a model area");
    }
    setAreaData(area);
    initQueues();
    return true;
}

// Can run again on a laid-out row. The old piles give their nodes back to the pool before the new
// ones ask for any, and the raw effect pointers are cleared because removeFromParent may destroy
// the effect.
void UICollectCardArea::initQueues() {
    for (std::size_t k = 0; k < m_queues.size(); ++k) {  // laid out again: drop the old piles
        if (m_queues[k]) {
            m_queues[k]->removeSelf();
        }
        if (m_effects[k] != nullptr) {
            m_effects[k]->removeFromParent();
            m_effects[k] = nullptr;
        }
    }
    m_places = getTablePlacePositions();
    const engine::Size& card = CardNode::getCardSize();
    for (int j = 0; j < kQueueCount; ++j) {
        const std::size_t k = static_cast<std::size_t>(j);
        // The cards come from the model, not from the old piles, so a removal that was not synced
        // before a new layout shows up again.
        const CardQueue cards = m_areaData ? m_areaData->getQueue(j) : CardQueue();
        // With P[j].y = 500 and a card height of 100, the pile origin lies at 500 - 50 + 2 + 172 =
        // 624.
        const engine::Vec2 position(m_places[k].x, m_places[k].y - card.height / 2.0f + 2.0f + kRowAboveTableau);
        m_queues[k] = UICollectCardQueue::create(cards);
        m_queues[k]->setPosition(position);
        addChild(m_queues[k].get(), kPileZOrder);

        engine::Armature* effect = engine::Armature::create(kCollectArmature);
        m_effects[k] = effect;
        if (effect == nullptr) {
            continue;  // logged by Armature::create; foundations work without the effect
        }
        const engine::Size& size = effect->getContentSize();
        // An armature without extent would make the scale divide by zero. Otherwise the effect is
        // stretched to 6 points wider and 22 points taller than a card: 53 points wide with a 100
        // point card gives 106 / 53 = 2.
        if (size.width > 0.0f && size.height > 0.0f) {
            effect->setScale((card.width + 6.0f) / size.width, (card.height + 22.0f) / size.height);
        }
        effect->setPosition(position);
        effect->setVisible(false);
        addChild(effect, kEffectZOrder);
    }
    resetQueuesByMode();
}

// Works from m_places and not from the current positions, so repeated calls do not flip the row
// back and forth. On a 640 point wide screen P[j].x = 50 becomes 590 in left-hand mode. Only x
// changes; y stays as initQueues set it.
void UICollectCardArea::resetQueuesByMode() {
    const bool left = GameData::getInstance()->getIsLeftHand();
    const float screenWidth = engine::Director::getInstance()->getWinSize().width;
    for (std::size_t k = 0; k < m_queues.size(); ++k) {
        if (!m_queues[k]) {
            continue;
        }
        const float x = left ? screenWidth - m_places[k].x : m_places[k].x;
        m_queues[k]->setPositionX(x);
        if (m_effects[k] != nullptr) {
            m_effects[k]->setPositionX(x);
        }
    }
}

// The first pile under the point decides, even when it is empty and gives null; later piles are
// not tried. A hit takes the card off its pile, so the caller must put the stack's card somewhere.
UIMoveCardQueue* UICollectCardArea::searchTouchQue(const engine::Vec2& worldPoint) {
    for (int j = 0; j < kQueueCount; ++j) {
        UICollectCardQueue* pile = m_queues[static_cast<std::size_t>(j)].get();
        if (pile != nullptr && pile->isContainPos(worldPoint)) {
            UIMoveCardQueue* stack = pile->searchTouchQue(worldPoint);
            if (stack != nullptr) {
                // The pile does not know its own index and fills in 0, so the real one is set
                // here; the tap test below relies on it.
                stack->setPreQueIdx(j);
            }
            return stack;
        }
    }
    return nullptr;
}

bool UICollectCardArea::canCollectCard(UIMoveCardQueue* stack, int j) const {
    const Card card = singleCard(stack);
    return !card.isInvalidCard() && isIndex(j) && m_queues[static_cast<std::size_t>(j)]->canCollectCard(card);
}

// A card can overlap two neighbouring foundations. Unlike searchTouchQue, a pile that refuses the
// card does not end the search, so the lowest index that both overlaps and accepts wins.
int UICollectCardArea::canCollectCard(UIMoveCardQueue* stack, const engine::Vec2& worldPoint) const {
    const Card card = singleCard(stack);
    if (card.isInvalidCard()) {
        return -1;
    }
    for (int j = 0; j < kQueueCount; ++j) {
        const UICollectCardQueue* pile = m_queues[static_cast<std::size_t>(j)].get();
        if (pile->isIntersectsCard(worldPoint) && pile->canCollectCard(card)) {
            return j;
        }
    }
    return -1;
}

int UICollectCardArea::canCollectCard(UIMoveCardQueue* stack) const {
    const Card card = singleCard(stack);
    if (card.isInvalidCard()) {
        return -1;
    }
    for (int j = 0; j < kQueueCount; ++j) {
        // The lifted card has already left its pile, which might take it straight back and make
        // the tap a move to nowhere. The area is compared too, because a stack from another area
        // can carry the same index.
        if (stack->getArea() == CARD_AREA_COLLECT && stack->getPreQueIdx() == j) {
            continue;
        }
        if (m_queues[static_cast<std::size_t>(j)]->canCollectCard(card)) {
            return j;
        }
    }
    return -1;
}

engine::Vec2 UICollectCardArea::getCardPosW(int j) const {
    return isIndex(j) ? m_queues[static_cast<std::size_t>(j)]->getCardPosW() : engine::Vec2::zero();
}

void UICollectCardArea::addCards(const CardQueue& queue, int j) {
    if (!isIndex(j) || queue.isEmpty()) {
        return;
    }
    m_queues[static_cast<std::size_t>(j)]->addCards(queue);
    // Writes back the whole row, so earlier unsynced removals from other foundations reach the
    // model here as well.
    syncData();
}

CardQueue UICollectCardArea::removeLastCards(int j, int n) {
    return isIndex(j) ? m_queues[static_cast<std::size_t>(j)]->removeLastCards(n) : CardQueue();
}

int UICollectCardArea::getQueueSize(int j) const { return isIndex(j) ? m_queues[static_cast<std::size_t>(j)]->size() : 0; }

CardNode* UICollectCardArea::getLastCard(int j) const {
    return isIndex(j) ? m_queues[static_cast<std::size_t>(j)]->getLastCard() : nullptr;
}

int UICollectCardArea::getAllCardsSize() const {
    int total = 0;
    for (const auto& pile : m_queues) {
        total += pile->size();
    }
    return total;
}

// Example: next ranks 6, 4, 4 and 14 make 4 the lowest, and the result is INVALID_CARD, the two
// fours, INVALID_CARD. The start value 99 only has to lie above 14.
std::vector<Card> UICollectCardArea::getNextCardsOfMinValue() const {
    std::array<Card, kQueueCount> next{};
    int lowest = 99;
    for (std::size_t k = 0; k < next.size(); ++k) {
        next[k] = m_queues[k]->getNextCard();
        lowest = std::min(lowest, next[k].value);
    }
    if (lowest >= 14) {
        return {};
    }
    std::vector<Card> result(kQueueCount, INVALID_CARD);
    // Rank 0 stands for an empty pile. The loop stops at the first one, so a single entry asks for
    // an ace.
    if (lowest == 0) {
        for (std::size_t k = 0; k < next.size(); ++k) {
            if (next[k].value == 0) {
                result[k] = ACE_WILDCARD;
                break;
            }
        }
        return result;
    }
    // Each card stays at its foundation's index, because the hand's search uses the entry index as
    // the destination foundation.
    for (std::size_t k = 0; k < next.size(); ++k) {
        if (next[k].value == lowest) {
            result[k] = next[k];
        }
    }
    return result;
}

CardColor UICollectCardArea::getColor(int j) const {
    return isIndex(j) ? m_queues[static_cast<std::size_t>(j)]->getColor() : 1;
}

void UICollectCardArea::playCollectEffect(int j) {
    engine::Armature* effect = getCollectEffect(j);
    if (effect == nullptr) {
        return;
    }
    effect->setVisible(true);
    effect->play(kCollectMovement, engine::Armature::PlayMode::Once);
}

void UICollectCardArea::addTip(int j, int i) {
    if (isIndex(j)) {
        m_queues[static_cast<std::size_t>(j)]->addTip(i);
    }
}

void UICollectCardArea::removeTip() {
    for (const auto& pile : m_queues) {
        pile->removeTip();
    }
}

void UICollectCardArea::setVisibleAllCards(bool visible) {
    for (const auto& pile : m_queues) {
        pile->setVisibleAllCards(visible);
    }
}

void UICollectCardArea::stopShake() {
    for (const auto& pile : m_queues) {
        pile->stopShake();
    }
}

// A one-way copy from the piles that replaces whatever the model held.
void UICollectCardArea::syncData() {
    if (!m_areaData) {
        return;
    }
    for (int j = 0; j < kQueueCount; ++j) {
        m_areaData->setQueue(m_queues[static_cast<std::size_t>(j)]->getQueData(), j);
    }
}

// Without sync the text shows the model as it stands, which may still hold cards already taken off
// the piles.
std::string UICollectCardArea::saveAllCards(bool sync) {
    if (sync) {
        syncData();
    }
    return m_areaData ? LayoutText::collectSection(*m_areaData) : std::string();
}

void UICollectCardArea::removeSelf() {
    for (const auto& pile : m_queues) {
        if (pile) {
            pile->removeSelf();
        }
    }
    // Comes last, since leaving the parent may release the last reference to this area.
    removeFromParent();
}

UICollectCardQueue* UICollectCardArea::getQueue(int j) const {
    return isIndex(j) ? m_queues[static_cast<std::size_t>(j)].get() : nullptr;
}

engine::Armature* UICollectCardArea::getCollectEffect(int j) const {
    return isIndex(j) ? m_effects[static_cast<std::size_t>(j)] : nullptr;
}
