/*
 * Shows a pile of cards: m_queData holds the cards and m_cards a pooled node for each, in the same
 * order from bottom to top. Nodes come from CardNodePool through takeNode and go back when their
 * card leaves. Code that takes cards out has to change both lists, since an index found in one is
 * used in the other; the remove methods call onChangeCard only after both were changed. The
 * blinking hint frame and the shadow are optional: without their atlas frames the pile works on
 * and merely lacks them.
 */
#include "view/UICardQueue.h"

#include <algorithm>

#include "engine/action/CallFunc.h"
#include "engine/action/FadeIn.h"
#include "engine/action/FadeOut.h"
#include "engine/action/Repeat.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"
#include "view/ViewMessages.h"

using engine::Scale9Sprite;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kTipFrame = "card_img_light_hint.png";
constexpr const char* kShadowFrame = "classic_game_card_shadow.png";
constexpr int kTipBlinks = 5;
constexpr float kTipFade = 0.5f;
constexpr std::uint8_t kShadowOpacity = 204;

}  // namespace

UICardQueue* UICardQueue::create(const CardQueue& queue) { return engine::createObject<UICardQueue>(queue); }

UICardQueue::~UICardQueue() {
    // A pile dropped without removeSelf still hands its nodes back: the pool owns card nodes.
    giveBackAllNodes();
}

bool UICardQueue::init(const CardQueue& queue) {
    if (!engine::Node::init()) {
        return false;
    }
    m_queData = queue;
    initTip();
    initCards();
    return true;
}

CardNode* UICardQueue::takeNode(const Card& card, const Vec2& position, int zOrder) {
    CardNode* node = CardNodePool::getInstance()->get();
    if (node == nullptr) {
        return nullptr;
    }
    // Replaces the previous card's picture and overrides, which reset() leaves in place. addChild
    // has to follow in this same call, because the pool hands over an autoreleased node.
    node->initCard(card);
    node->setPosition(position);
    addChild(node, zOrder);
    return node;
}

void UICardQueue::giveBackAllNodes() {
    std::vector<CardNode*> nodes;
    // Swapped out first, so the pile lists no node that is already back in the pool.
    nodes.swap(m_cards);
    CardNodePool::getInstance()->putAll(nodes);
}

void UICardQueue::initCards() {
    // Starts after the nodes already there: with 3 nodes and 5 cards only indexes 3 and 4 are
    // added. Each node sits at the origin with its index as z order; the pile is not spread out
    // here.
    for (int i = static_cast<int>(m_cards.size()); i < m_queData.size(); ++i) {
        CardNode* node = takeNode(m_queData[i], Vec2::zero(), i);
        if (node == nullptr) {
            engine::log("Korrath Error: the card pool yields no node by UICardQueue::initCards");
            break;
        }
        m_cards.push_back(node);
    }
}

void UICardQueue::initView() {
    // With m_cards emptied, initCards starts at index 0 again and rebuilds the pile from
    // m_queData.
    giveBackAllNodes();
    initTip();
    initCards();
}

void UICardQueue::initTip() {
    if (m_tip != nullptr) {
        return;
    }
    if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kTipFrame)) {
        engine::log("Korrath Error: %s is missing, piles show no hint frame", kTipFrame);
        return;
    }
    m_tip = Scale9Sprite::createWithSpriteFrameName(kTipFrame);
    if (m_tip == nullptr) {
        return;
    }
    // Kept so that each addTip derives its size from the original frame, not from the last
    // stretched one. With the anchor at the top centre, the position is the upper edge and the
    // height extends downwards.
    m_tipBaseSize = m_tip->getOriginalSize();
    m_tip->setPreferredSize(m_tipBaseSize);
    m_tip->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_tip->setPosition(Vec2::zero());
    addChild(m_tip, kTipZOrder);
    m_tip->setVisible(false);
}

void UICardQueue::showOnlyOne() {
    for (std::size_t k = 0; k < m_cards.size(); ++k) {
        m_cards[k]->setVisible(k + 1 == m_cards.size());
    }
}

bool UICardQueue::isAllCardsOpen() const {
    // Reads the nodes' open flags, which change at the start of a flip. True for an empty pile.
    return std::all_of(m_cards.begin(), m_cards.end(), [](const CardNode* node) { return node->getCardData().open; });
}

// [SECTION] Removing cards

Card UICardQueue::removeLastCard() {
    if (m_cards.empty()) {
        return INVALID_CARD;
    }
    CardNode* node = m_cards.back();
    m_cards.pop_back();
    CardNodePool::getInstance()->put(node);
    const Card card = m_queData.removeLastCard();
    onChangeCard();
    return card;
}

CardQueue UICardQueue::removeLastCards(int n) {
    if (n <= 0) {
        return CardQueue();
    }
    // n may exceed the pile: the loop ends with the last node. For n of 0 or less nothing changes
    // and onChangeCard is not called.
    for (int k = 0; k < n && !m_cards.empty(); ++k) {
        CardNode* node = m_cards.back();
        m_cards.pop_back();
        CardNodePool::getInstance()->put(node);
    }
    const CardQueue removed(m_queData.removeLastCards(n));
    onChangeCard();
    return removed;
}

CardQueue UICardQueue::removeCardsAfterIdx(int i) {
    // The card at i goes too: with 7 nodes and i = 4, nodes 4, 5 and 6 leave and four stay. A
    // negative i takes the whole pile.
    i = std::max(i, 0);
    if (i >= size()) {
        return CardQueue();
    }
    std::vector<CardNode*> nodes(m_cards.begin() + i, m_cards.end());
    m_cards.erase(m_cards.begin() + i, m_cards.end());
    CardNodePool::getInstance()->putAll(nodes);
    const CardQueue removed(m_queData.removeCardsAfterIdx(i));
    onChangeCard();
    return removed;
}

void UICardQueue::removeAllCards() {
    giveBackAllNodes();
    m_queData.clear();
    onChangeCard();
}

void UICardQueue::removeSelf() {
    giveBackAllNodes();
    // Comes last, since it may drop the last reference to this pile. m_queData is left as it is.
    removeFromParent();
}

// [SECTION] Queries

void UICardQueue::setVisibleAllCards(bool visible) {
    for (CardNode* node : m_cards) {
        node->setVisible(visible);
    }
}

void UICardQueue::resetZorder() {
    // Restores the pile order after openByMiddle has raised a node to z 99; observers are told
    // once it is complete.
    for (std::size_t k = 0; k < m_cards.size(); ++k) {
        m_cards[k]->setLocalZOrder(static_cast<int>(k));
    }
    engine::NotificationCenter::getInstance()->postNotification(kMsgRefreshCardQueue, this);
}

int UICardQueue::getCardIdx(const Card& card) const {
    if (card.isInvalidCard()) {
        return -1;
    }
    for (std::size_t k = 0; k < m_cards.size(); ++k) {
        if (m_cards[k]->getCardData() == card) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

Vec2 UICardQueue::getCardBgPosW() const { return convertToWorldSpace(Vec2::zero()); }

Vec2 UICardQueue::getCardPosW(int i) const {
    if (i < 0 || m_cards.empty()) {
        return Vec2::zero();
    }
    // An index past the end means the top card: with 5 nodes, 9 becomes 4. The sign is tested
    // before, as a negative int would turn into a huge size_t.
    const std::size_t k = std::min(static_cast<std::size_t>(i), m_cards.size() - 1);
    return convertToWorldSpace(m_cards[k]->getPosition());
}

Vec2 UICardQueue::getCardPosW(const Card& card) const {
    const int i = getCardIdx(card);
    // Zero stands for a card that is not here, so a caller that must tell this from a real
    // position needs getCardIdx.
    return i < 0 ? Vec2::zero() : getCardPosW(i);
}

Vec2 UICardQueue::getInsertCardPosW(int n) const {
    if (n < 0 || n >= size()) {
        return Vec2::zero();
    }
    // Worked out from the index, not from a node: each card lies 0.15 card heights lower, 19.5
    // points at 130, so n = 3 gives y = -58.5 before the conversion to world space.
    return convertToWorldSpace(Vec2(0.0f, -0.15f * CardNode::getCardSize().height * static_cast<float>(n)));
}

void UICardQueue::openCardsByMiddle(const CardQueue& queue, CardArea area) {
    for (int q = 0; q < queue.size(); ++q) {
        const int i = getCardIdx(queue[q]);
        if (i >= 0) {
            m_cards[static_cast<std::size_t>(i)]->openByMiddle(area);
        }
    }
    // Nodes and data hold separate copies of each card, so both have to be told.
    m_queData.openCardsByMiddle(queue);
}

// [SECTION] Hint frame and shadow

void UICardQueue::runBlink() {
    if (m_tip == nullptr) {
        return;
    }
    // Ends an earlier blink together with its removeTip callback, which would otherwise hide the
    // new hint too soon. One blink is 0.5 s in and 0.5 s out, so five of them last 5 s.
    m_tip->stopAllActions();
    m_tip->setOpacity(0);
    auto* blink = engine::Sequence::create(engine::FadeIn::create(kTipFade), engine::FadeOut::create(kTipFade));
    m_tip->runAction(engine::Sequence::create(engine::Repeat::create(blink, kTipBlinks),
                                              engine::CallFunc::create([this] { removeTip(); })));
}

void UICardQueue::addTip() {
    initTip();
    if (m_tip == nullptr) {
        return;
    }
    const Size& card = CardNode::getCardSize();
    // For a 130-point card the upper edge is at 146 / 2 - 2 = 71, 6 above the top of a card at the
    // origin.
    m_tip->setPosition(Vec2(0.0f, (card.height + 16.0f) / 2.0f - 2.0f));
    m_tip->setPreferredSize(Size(m_tipBaseSize.width, m_tipBaseSize.height - 3.0f));
    m_tip->setVisible(true);
    runBlink();
}

void UICardQueue::addTip(int i) {
    if (i < 0 || i >= size()) {
        return;
    }
    initTip();
    if (m_tip == nullptr) {
        return;
    }
    const float h = CardNode::getCardSize().height;
    const float cardTop = m_cards[static_cast<std::size_t>(i)]->getPositionY() + h / 2.0f;
    const float lastBottom = m_cards.back()->getPositionY() - h / 2.0f;
    // Frames card i down to the last one. With h = 130, card i at y = -39 and the last at -78,
    // cardTop is 26 and lastBottom -143: the frame starts at 32 and is 180 high, so it ends at
    // -148, 5 below the last card.
    m_tip->setPosition(Vec2(m_tip->getPositionX(), cardTop + 6.0f));
    m_tip->setPreferredSize(Size(m_tipBaseSize.width, cardTop - lastBottom + 11.0f));
    m_tip->setVisible(true);
    runBlink();
}

void UICardQueue::runTipAction() {
    if (m_tip != nullptr) {
        runBlink();
    }
}

void UICardQueue::removeTip() {
    if (m_tip == nullptr) {
        return;
    }
    m_tip->stopAllActions();
    m_tip->setVisible(false);
}

void UICardQueue::initShadow() {
    if (m_shadow != nullptr) {
        return;
    }
    if (!engine::SpriteFrameCache::getInstance()->hasSpriteFrame(kShadowFrame)) {
        engine::log("Korrath Error: %s is missing, lifted cards show no shadow", kShadowFrame);
        return;
    }
    m_shadow = Scale9Sprite::createWithSpriteFrameName(kShadowFrame);
    if (m_shadow == nullptr) {
        return;
    }
    const float h = CardNode::getCardSize().height;
    m_shadow->setPreferredSize(Size(m_shadow->getOriginalSize().width, h + 34.0f));
    m_shadow->setAnchorPoint(Vec2(0.5f, 1.0f));
    m_shadow->setPosition(Vec2(0.0f, h / 2.0f + 18.0f));
    m_shadow->setOpacity(kShadowOpacity);
    addChild(m_shadow);
    m_shadow->setVisible(false);
}

void UICardQueue::showShadow() {
    if (m_cards.empty()) {
        return;
    }
    initShadow();
    if (m_shadow == nullptr) {
        return;
    }
    const float h = CardNode::getCardSize().height;
    const CardNode* bottom = m_cards.front();
    // For a single 130-point card at y = 0, top is 65: the shadow starts at 58 and is 65 + 65 + 17
    // = 147 high, so it ends at -89.
    const float top = bottom->getPositionY() + h / 2.0f;
    // From the bottom card's x, so that showing it twice does not move it.
    m_shadow->setPosition(Vec2(bottom->getPositionX() - 10.0f, top - 7.0f));
    m_shadow->setPreferredSize(
        Size(m_shadow->getPreferredSize().width, top - (m_cards.back()->getPositionY() - h / 2.0f - 17.0f)));
    // One below the first card's z order, so the shadow is drawn behind it.
    m_shadow->setLocalZOrder(bottom->getLocalZOrder() - 1);
    m_shadow->setVisible(true);
}

void UICardQueue::stopShake() {
    for (CardNode* node : m_cards) {
        node->stopShake();
    }
}

bool UICardQueue::isShake() const {
    return std::any_of(m_cards.begin(), m_cards.end(), [](const CardNode* node) { return node->isShake(); });
}

Card UICardQueue::dropCardByMiddle(int i) {
    if (i < 0 || i >= size()) {
        return INVALID_CARD;
    }
    // Node and card i leave while the rest keep their order. onChangeCard is not called here, nor
    // in dropCardsByMiddle.
    CardNode* node = m_cards[static_cast<std::size_t>(i)];
    m_cards.erase(m_cards.begin() + i);
    CardNodePool::getInstance()->put(node);
    return m_queData.removeCardByMiddle(i);
}

void UICardQueue::dropCardsByMiddle(const CardQueue& queue) {
    for (int q = 0; q < queue.size(); ++q) {
        // Looked up anew for each card, because every erase shifts the indexes behind it. The
        // search reads only the nodes, so m_queData can be updated once after the loop.
        const int i = getCardIdx(queue[q]);
        if (i < 0) {
            continue;
        }
        CardNode* node = m_cards[static_cast<std::size_t>(i)];
        m_cards.erase(m_cards.begin() + i);
        CardNodePool::getInstance()->put(node);
    }
    m_queData.removeCardByMiddle(queue);
}
