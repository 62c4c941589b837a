/*
 * Lays out the foundation cards as pooled child nodes and holds the ending the animations share.
 * setData converts the world points, fills m_columns and calls the virtual playWinAction; cards of
 * the shape animations report to callbackOverElement, and the last one schedules ended(), as a tap
 * does through onClickClosed. ended() stops the sound, empties the columns and closes, in that
 * order. onExit repeats the first two steps for a layer removed directly, and finds nothing left
 * to do after a normal end.
 */
#include "celebrate/WinActionLayer.h"

#include <utility>

#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/FadeOut.h"
#include "engine/action/MoveTo.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/Sequence.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "lang/MultiLangLabelTTF.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "player/GameData.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"

namespace {

constexpr int kFoundationCount = 4;
constexpr int kCardsPerFoundation = 13;
constexpr float kBlinkSeconds = 1.0f;

}  // namespace

WinActionLayer::WinActionLayer() {
    m_closeOnTouchOutside = true;
}

WinActionLayer::~WinActionLayer() = default;

void WinActionLayer::onInit() {
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    setContentSize(win);
    MultiLangLabelTTF* skip = MultiLangLabelTTF::create(kSkipKey, kSkipFontSize);
    if (skip == nullptr) {
        engine::log("Korrath Error: no font for the skip label by WinActionLayer::onInit");
        return;
    }
    skip->setPosition(win.width / 2.0f, GameData::getInstance()->getBottomLayerH() + kSkipLabelLift);
    addChild(skip, kSkipLabelZOrder);
    engine::FadeOut* fade = engine::FadeOut::create(kBlinkSeconds);
    skip->runAction(engine::RepeatForever::create(engine::Sequence::create(fade, fade->reverse())));
}

void WinActionLayer::onExit() {
    // Removed without ended() (back key, a new win, the scene ending): the cards still go back
    // to the pool and a looping sound does not outlive the animation.
    stopWinSound();
    // Virtual, so a subclass with card lists of its own returns those too.
    clear();
    BaseLayer::onExit();
}

void WinActionLayer::setData(const std::vector<CardColor>& suits, const std::vector<engine::Vec2>& positions,
                             const engine::Vec2& stock) {
    m_ended = false;
    // Four columns exist even when a foundation's data is missing, which keeps the column index
    // equal to the foundation number.
    m_columns.assign(kFoundationCount, {});
    for (int f = 0; f < kFoundationCount; ++f) {
        const auto index = static_cast<std::size_t>(f);
        if (index >= suits.size() || index >= positions.size()) {
            engine::log("Korrath Error: no suit or position for foundation %d by WinActionLayer::setData", f);
            continue;
        }
        const engine::Vec2 at = convertToNodeSpace(positions[index]);
        for (int v = 1; v <= kCardsPerFoundation; ++v) {
            CardNode* card = CardNodePool::getInstance()->get();
            if (card == nullptr) {
                continue;
            }
            card->initCard(Card(suits[index], v, true));
            // Doubles as the z-order: foundation 2 has 200 for its Ace up to 212 for its King, so
            // later cards cover earlier ones.
            const int tag = 100 * f + (v - 1);
            card->setTag(tag);
            addChild(card, tag);
            card->setPosition(at);
            m_columns[index].push_back(card);
        }
    }
    m_stockPos = convertToNodeSpace(stock);
    playWinAction();
}

void WinActionLayer::playWinAction() {
    playWinSound(false);
}

void WinActionLayer::callbackOverElement(engine::Node* node) {
    auto* card = dynamic_cast<CardNode*>(node);
    if (card == nullptr) {
        return;
    }
    card->close(false);
    if (m_columns.empty() || m_columns.back().empty()) {
        return;
    }
    // With full columns this is 312 for four of them and 412 with the star's fifth.
    const int lastTag = 100 * (static_cast<int>(m_columns.size()) - 1) + (static_cast<int>(m_columns.back().size()) - 1);
    if (card->getTag() != lastTag) {
        return;
    }
    // Put off by a timer, because ended() hands this card to the pool while its own action
    // sequence is still making this call.
    scheduleOnce(
        [this](float) {
            if (!m_ended) {
                m_ended = true;
                ended(this);
            }
        },
        kEndedDelay, kEndedTimerKey);
}

void WinActionLayer::onClickClosed(engine::Ref*) {
    PlatformFunc::logFBNullParamEvent(kSkipEvent);
    AudioHandler::getInstance()->playClickSound();
    m_isOpening = true;
    scheduleOnce([this](float) { ended(this); }, kEndedDelay, kEndedTimerKey);
}

void WinActionLayer::ended(engine::Ref*) {
    stopWinSound();
    // Before close(), so the callback gets a layer that no longer holds cards.
    clear();
    close();
}

void WinActionLayer::clear() {
    for (std::vector<CardNode*>& column : m_columns) {
        CardNodePool::getInstance()->putAll(column);
        // putAll has taken the cards; dropping the pointers keeps a later clear() from returning
        // them twice.
        column.clear();
    }
    m_columns.clear();
}

void WinActionLayer::close() {
    retain();  // the callback may drop the last outside reference
    // Emptied before the call, so a callback that leads back into close() does not run a second
    // time.
    CloseCallback callback = std::move(m_closeCallback);
    m_closeCallback = nullptr;
    if (callback) {
        callback(this);
    }
    removeFromParent();
    release();
}

void WinActionLayer::playWinSound(bool loop) {
    AudioHandler::getInstance()->playSound(kWinSound, loop, 1.0f, 0.0f, 1.0f);
    m_soundPlaying = true;
}

void WinActionLayer::stopWinSound() {
    // ended() and onExit() both come here; the flag lets the first one stop the sound and the
    // second pass by.
    if (!m_soundPlaying) {
        return;
    }
    m_soundPlaying = false;
    AudioHandler::getInstance()->stopSound(kWinSound);
}

float WinActionLayer::shapeRadius() {
    const float width = engine::Director::getInstance()->getWinSize().width;
    // Keeps the edge of a card centred on the shape 10 points inside the window: width 720 and
    // card width 100 give 300.
    return width / 2.0f - CardNode::getCardSize().width / 2.0f - 10.0f;
}

engine::Vec2 WinActionLayer::windowCentre() {
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    return engine::Vec2(win.width / 2.0f, win.height / 2.0f);
}

void WinActionLayer::runShapeSequence(CardNode* card, float delay, const engine::Vec2& start,
                                      engine::FiniteTimeAction* circuit) {
    // m_stockPos is read here, when the sequence is built, so it has to be set before
    // playWinAction runs.
    card->runAction(engine::Sequence::create(
        engine::DelayTime::create(delay), engine::MoveTo::create(kShapeFlySeconds, start), circuit,
        engine::MoveTo::create(kShapeFlySeconds, m_stockPos),
        engine::CallFuncN::create([this](engine::Node* node) { callbackOverElement(node); })));
}
