#include "app/AutoPlayer.h"

#include <map>
#include <string>

#include "app/MenuLayer.h"
#include "deal/DealManager.h"
#include "engine/ui/Button.h"
#include "player/UDManager.h"
#include "ui/DialogName.h"
#include "ui/LayerHandler.h"
#include "engine/core/Log.h"
#include "engine/testing/TestHarness.h"
#include "hint/TipManager.h"
#include "play/GameLayer.h"
#include "view/UICollectCardArea.h"
#include "view/UIHandCardArea.h"
#include "view/CardNode.h"
#include "view/UIPlaceCardArea.h"

namespace {

constexpr int kDragSteps = 6;
constexpr int kMaxWaitFrames = 600;
constexpr const char* kPlayCardsKey = "key_play_cards";
/// How often the same table may come back before the play stops (the hints found no way on).
constexpr int kMaxVisits = 3;

}  // namespace

AutoPlayer::AutoPlayer(engine::TestHarness& harness, GameLayer& layer) : m_harness(harness), m_layer(layer) {}

bool AutoPlayer::isWon() const {
    const UICollectCardArea* collect = m_layer.getCollectView();
    return collect != nullptr && collect->getAllCardsSize() == 52;
}

int AutoPlayer::play(int maxMoves, const MoveHook& afterMove) {
    waitForNormalState();
    int moves = 0;
    std::map<std::string, int> visits;
    while (moves < maxMoves && !isWon()) {
        // A dialog over the table (the first start's guide, a dead end's fail dialog): the back
        // key closes it, as a player would.
        for (int tries = 0; tries < 3 && LayerHandler::getInstance()->isShow(); ++tries) {
            if (LayerHandler::getInstance()->getTopName() == DIALOG_QUIT_GAME) {
                LayerHandler::getInstance()->closeAll();
            } else {
                m_harness.pressBack();
            }
            waitForNormalState();
        }
        MenuLayer* menu = m_layer.getMenu();
        if (menu != nullptr && menu->isCollectVisible() && menu->getAutoButton() != nullptr) {
            // The rest collects itself: press the button, as a player would.
            engine::Button* button = menu->getAutoButton();
            m_harness.tap(button->getParent()->convertToWorldSpace(button->getPosition()));
            waitForNormalState();
            ++moves;
            if (afterMove) {
                afterMove(moves);
            }
            continue;
        }
        // A table seen before: ask for the hint after the one that led back here, so that the
        // play does not go round in a circle.
        const int seen = ++visits[UDManager::getUserStringValue(kPlayCardsKey, std::string())];
        if (seen > kMaxVisits) {
            engine::log("Korrath AutoPlayer: the hints go round in a circle after %d moves", moves);
            break;
        }
        TipManager* tips = TipManager::getInstance();
        tips->setIsNextTip(seen > 1);
        const TipInfo tip = tips->newTip(false);
        if (TipManager::isInvalid(tip)) {
            engine::log("Korrath AutoPlayer: no hint left after %d moves", moves);
            break;
        }
        const bool tapStock = tip.fromArea == CARD_AREA_HAND_CLOSE ||
                              (tip.fromArea == CARD_AREA_HAND_OPEN && tip.toArea == CARD_AREA_HAND_CLOSE);
        if (tapStock) {
            m_harness.tap(m_layer.getHandView()->getCloseAreaCardPosW());
        } else {
            drag(sourcePoint(tip), targetPoint(tip));
        }
        waitForNormalState();
        ++moves;
        if (afterMove) {
            afterMove(moves);
        }
    }
    return moves;
}

engine::Vec2 AutoPlayer::sourcePoint(const TipInfo& tip) const {
    switch (tip.fromArea) {
        case CARD_AREA_COLLECT: return m_layer.getCollectView()->getCardPosW(tip.fromQueIdx);
        case CARD_AREA_PLACE: {
            // The visible strip at the card's top: the cards above cover the rest of it.
            const float strip = CardNode::getCardSize().height / 2.0f - 10.0f;
            return m_layer.getPlaceView()->getCardPosW(tip.fromQueIdx, tip.fromCardIdx) + engine::Vec2(0.0f, strip);
        }
        case CARD_AREA_HAND_OPEN: return m_layer.getHandView()->getOpenAreaLastCardPosW();
        case CARD_AREA_HAND_CLOSE: return m_layer.getHandView()->getCloseAreaCardPosW();
    }
    return engine::Vec2();
}

engine::Vec2 AutoPlayer::targetPoint(const TipInfo& tip) const {
    if (tip.toArea == CARD_AREA_COLLECT) {
        return m_layer.getCollectView()->getCardPosW(tip.toQueIdx);
    }
    if (tip.toArea == CARD_AREA_PLACE) {
        // Where a card put on the pile lies (the pile's origin when it is empty).
        return m_layer.getPlaceView()->getNextCardPosW(tip.toQueIdx);
    }
    return m_layer.getHandView()->getCloseAreaCardPosW();
}

void AutoPlayer::drag(const engine::Vec2& from, const engine::Vec2& to) {
    if (!m_harness.touchBegan(from)) {
        return;
    }
    for (int step = 1; step <= kDragSteps; ++step) {
        const float t = static_cast<float>(step) / static_cast<float>(kDragSteps);
        m_harness.touchMoved(from + (to - from) * t);
        frame();
    }
    m_harness.touchEnded(to);
}

void AutoPlayer::waitForNormalState() {
    for (int i = 0; i < kMaxWaitFrames && m_layer.getState() != NORMAL_STATE; ++i) {
        frame();
    }
    for (int i = 0; i < 6; ++i) {
        frame();
    }
}

void AutoPlayer::frame() {
    if (m_frame) {
        m_frame();
    } else {
        m_harness.stepFrames(1);
    }
}
