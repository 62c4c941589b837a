/*
 * Moves one pooled card along the loaded spade path, first with actions, then frame by frame, then
 * with actions again. run() flies to the first point and schedules update(), which steps an index
 * through the points; after the second lap runEnd() takes over and finally calls the end callback.
 * releaseCard() can cut the journey short.
 */
#include "celebrate/WinActionSpadeItem.h"

#include <vector>

#include "celebrate/WinActionFactory.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/action/Spawn.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"

WinActionSpadeItem* WinActionSpadeItem::create(const Card& card) {
    return engine::createObject<WinActionSpadeItem>(card);
}

bool WinActionSpadeItem::init(const Card& card) {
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

void WinActionSpadeItem::run(float delay) {
    m_pathIdx = 0;
    m_lapCount = 0;
    const std::vector<WinActionPath>& points = WinActionFactory::getInstance()->getPath(WIN_ACTION_SPADE);
    if (points.empty()) {
        // Nothing is scheduled, so the end callback does not come either.
        return;
    }
    const engine::Vec2 first(points.front().x, points.front().y);
    runAction(engine::Sequence::create(
        engine::DelayTime::create(delay),
        engine::Spawn::create(engine::MoveTo::create(kFlySeconds, first), engine::ScaleTo::create(kFlySeconds, kPathScale)),
        engine::CallFunc::create([this] { scheduleUpdate(); })));
}

void WinActionSpadeItem::update(float) {
    // Fetched anew each frame, since loading the path again replaces its points.
    const std::vector<WinActionPath>& points = WinActionFactory::getInstance()->getPath(WIN_ACTION_SPADE);
    if (points.empty()) {
        unscheduleUpdate();
        return;
    }
    // The frame time is not used, so the pace follows the frame rate. With 10 points the index
    // runs 3, 6, 9 and then 12, which wraps to 0 rather than 2; a lap takes 4 frames.
    m_pathIdx += kPointsPerFrame;
    if (m_pathIdx >= static_cast<int>(points.size())) {
        m_pathIdx = 0;
        if (++m_lapCount >= kLaps) {
            runEnd();
        }
    }
    const WinActionPath& point = points[static_cast<std::size_t>(m_pathIdx)];
    setPosition(point.x, point.y);
}

void WinActionSpadeItem::runEnd() {
    // update() would otherwise keep setting the position against the MoveTo.
    unscheduleUpdate();
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveTo::create(kFlySeconds, m_endPos), engine::ScaleTo::create(kFlySeconds, 1.0f)),
        engine::CallFunc::create([this] {
            // The callback may end the layer, which removes and releases this item.
            retain();
            const EndCallback callback = m_endCallback;
            if (callback) {
                callback(this);
            }
            release();
        })));
}

void WinActionSpadeItem::releaseCard() {
    // Done with stopAllActions() before the card leaves: a pending step could otherwise schedule
    // update() again or fire the end callback.
    unscheduleUpdate();
    stopAllActions();
    if (m_card != nullptr) {
        CardNodePool::getInstance()->put(m_card);
        m_card = nullptr;
    }
}
