/*
 * Moves one card frame by frame and drops a copy of it at each place it passes. run() waits out
 * the delay and then turns on update(), which returns faded copies to the pool, adds a new one and
 * applies the speeds until the card has left the window. After that update() only waits for the
 * trail to empty, then finish() reports the end. The copies are children of the item's parent, so
 * they stay where they were dropped while the item moves on.
 */
#include "celebrate/WinActionClassicItem.h"

#include <algorithm>

#include "engine/action/CallFuncN.h"
#include "engine/action/DelayTime.h"
#include "engine/action/Sequence.h"
#include "engine/scene/Director.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"

WinActionClassicItem* WinActionClassicItem::create(const Card& card) {
    return engine::createObject<WinActionClassicItem>(card);
}

bool WinActionClassicItem::init(const Card& card) {
    if (!engine::Node::init()) {
        return false;
    }
    m_card = CardNodePool::getInstance()->get();
    if (m_card == nullptr) {
        return false;
    }
    m_card->initCard(card);
    m_card->setPosition(engine::Vec2::zero());
    addChild(m_card);
    return true;
}

void WinActionClassicItem::run() {
    scheduleOnce(
        [this](float) {
            // Raised only at departure, so waiting cards keep their order in the column.
            setLocalZOrder(kFlyingZOrder);
            scheduleUpdate();
        },
        m_path.delay, kRunTimerKey);
}

void WinActionClassicItem::update(float) {
    // Comes first so that the empty-trail test below already sees this frame's fades.
    recycleFadedShadows();
    const engine::Size& card = CardNode::getCardSize();
    const float winWidth = engine::Director::getInstance()->getWinSize().width;
    float x = getPositionX();
    float y = getPositionY();
    // The position is the card's centre: with a card 100 wide and a window 640 wide, it is out at
    // x = -50 or x = 690. Above the top edge it keeps flying.
    if (x <= -card.width / 2.0f || x >= winWidth + card.width / 2.0f || y <= -card.height / 2.0f) {
        // Out of the window: wait for the trail to fade (the newest trail card fades last).
        if (m_trail.empty()) {
            finish();
        }
        return;
    }
    // Placed before the move, so the copy marks the spot the card is about to leave.
    createShadow();

    x += m_path.speedX;
    // Uses the speed from the previous frame. With speedY -15, riseDecel 3 and firstRiseExtra 1,
    // the card rises 15, 11, 7 and 3 points, then speedY is 1 and it falls.
    y -= m_path.speedY;
    if (m_path.speedY <= 0.0f && m_bounceCount == 0) {
        m_path.speedY += m_path.firstRiseExtra;
    }
    m_path.speedY += m_path.speedY > 0.0f ? m_path.fallAccel : m_path.riseDecel;
    m_path.speedY = std::min(m_path.speedY, m_path.maxSpeedY);
    // With maxBounce 3 the card bounces at counts 0, 1 and 2; the next time it drops through the
    // edge.
    const bool canBounce = m_path.maxBounce == -1.0f || m_path.maxBounce > static_cast<float>(m_bounceCount);
    if (y <= card.height / 2.0f && canBounce) {
        y = card.height / 2.0f;
        m_path.speedY = -m_path.maxSpeedY;
        // Makes each rebound lower: with maxSpeedY 50 and a starting value of 3, the first climbs
        // 382.5 points (at 3.5) and the second 338 (at 4).
        m_path.riseDecel += 0.5f;
        ++m_bounceCount;
    }
    setPosition(x, y);
}

void WinActionClassicItem::createShadow() {
    engine::Node* parent = getParent();
    if (parent == nullptr || m_card == nullptr) {
        return;
    }
    CardNode* shadow = CardNodePool::getInstance()->get();
    if (shadow == nullptr) {
        return;
    }
    shadow->initCard(m_card);
    parent->addChild(shadow, kTrailZOrder);
    shadow->setPosition(getPosition());
    shadow->runAction(engine::Sequence::create(
        engine::DelayTime::create(m_path.shadowTime),
        engine::CallFuncN::create([](engine::Node* node) { static_cast<CardNode*>(node)->runCardFadeOut(kTrailFadeSeconds); })));
    m_trail.push_back(shadow);
}

void WinActionClassicItem::recycleFadedShadows() {
    // Every trail card lives shadowTime + 0.2 s, so they hide in the order they were made.
    while (!m_trail.empty() && !m_trail.front()->isVisible()) {
        CardNodePool::getInstance()->put(m_trail.front());
        m_trail.pop_front();
    }
}

void WinActionClassicItem::finish() {
    unscheduleUpdate();
    setVisible(false);
    m_finished = true;
    // The callback may end the layer, which removes and releases this item.
    retain();
    // A copy, so the call does not depend on the member if the callback changes or clears it.
    const EndCallback callback = m_endCallback;
    if (callback) {
        callback(this);
    }
    release();
}

void WinActionClassicItem::releaseCards() {
    // Both timers stop first, so neither a pending departure nor another step can add trail cards
    // after the cards have gone back.
    unscheduleUpdate();
    unschedule(kRunTimerKey);
    stopAllActions();
    for (CardNode* shadow : m_trail) {
        CardNodePool::getInstance()->put(shadow);
    }
    m_trail.clear();
    if (m_card != nullptr) {
        CardNodePool::getInstance()->put(m_card);
        m_card = nullptr;
    }
}
