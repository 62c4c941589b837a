/*
 * Builds one item per card, makes sure the pool holds enough nodes for the trails, then gives each
 * item its path and its departure time. setData() either starts playWinAction() directly or leaves
 * that to update(), which fills the pool first. The items then move on their own and report back
 * through onItemFinished(), which compares the finished count with the launched count to end the
 * layer. clear() returns the cards to the pool and drops the items.
 */
#include "celebrate/WinActionClassic.h"

#include <algorithm>

#include "celebrate/WinActionClassicItem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"

namespace {

constexpr int kFoundationCount = 4;
constexpr int kCardsPerFoundation = 13;
constexpr float kFirstDelay = 0.01f;     // seconds before the first card leaves
constexpr float kFirstStep = 2.0f;       // the gap before the first decrement, seconds
constexpr float kStepDecrement = 0.1625f;
constexpr float kMinStep = 0.3f;

}  // namespace

WinActionClassic* WinActionClassic::create() {
    return engine::createObject<WinActionClassic>();
}

void WinActionClassic::setData(const std::vector<CardColor>& suits, const std::vector<engine::Vec2>& positions,
                               const engine::Vec2& stock) {
    m_ended = false;
    m_itemColumns.assign(kFoundationCount, {});
    for (int f = 0; f < kFoundationCount; ++f) {
        const auto index = static_cast<std::size_t>(f);
        if (index >= suits.size() || index >= positions.size()) {
            engine::log("Korrath Error: no suit or position for foundation %d by WinActionClassic::setData", f);
            continue;
        }
        // The positions come in world coordinates, while the items are children of this layer.
        const engine::Vec2 at = convertToNodeSpace(positions[index]);
        for (int v = 1; v <= kCardsPerFoundation; ++v) {
            WinActionClassicItem* item = WinActionClassicItem::create(Card(suits[index], v, true));
            if (item == nullptr) {
                // A card that gets no item is left out, so a column can be shorter than 13;
                // playWinAction() checks each column's size for this reason.
                continue;
            }
            // Also the z-order, so higher cards lie over lower ones: the King of foundation 2 gets
            // 212, its Ace 200.
            const int tag = 100 * f + (v - 1);
            item->setTag(tag);
            addChild(item, tag);
            item->setPosition(at);
            m_itemColumns[index].push_back(item);
        }
    }
    m_stockPos = convertToNodeSpace(stock);
    // Read after the items have taken their own nodes. With 200 idle, 1300 more are made, which
    // takes 26 frames.
    const int idle = static_cast<int>(CardNodePool::getInstance()->size());
    engine::log("Korrath WinActionClassic card pool size = %d", idle);
    if (idle < kPoolTarget) {
        m_poolTarget = kPoolTarget - idle;
        m_poolFilled = 0;
        scheduleUpdate();
    } else {
        m_poolTarget = 0;
        m_poolFilled = 0;
        playWinAction();
    }
}

void WinActionClassic::update(float) {
    const int remaining = m_poolTarget - m_poolFilled;
    const int n = std::min(remaining, kPoolFillPerFrame);
    if (remaining > 0) {
        for (int i = 0; i < std::max(n, 1); ++i) {
            CardNodePool::getInstance()->put(CardNode::create());
        }
        m_poolFilled += n;
    }
    if (m_poolFilled >= m_poolTarget) {
        engine::log("Korrath WinActionClassic card pool size = %d", static_cast<int>(CardNodePool::getInstance()->size()));
        // Stops the filling before the start, so that playWinAction() runs once.
        unscheduleUpdate();
        playWinAction();
    }
}

void WinActionClassic::playWinAction() {
    playWinSound(true);
    float delay = kFirstDelay;
    float step = kFirstStep;
    m_launched = 0;
    m_finished = 0;
    // One rank at a time across the four foundations: all Kings, then all Queens, down to the
    // Aces.
    for (int i = kCardsPerFoundation - 1; i >= 0; --i) {
        for (int j = 0; j < kFoundationCount; ++j) {
            const auto column = static_cast<std::size_t>(j);
            if (column >= m_itemColumns.size() || static_cast<std::size_t>(i) >= m_itemColumns[column].size()) {
                continue;
            }
            WinActionClassicItem* item = m_itemColumns[column][static_cast<std::size_t>(i)];
            if (item == nullptr) {
                continue;
            }
            // Cards of foundation 0 always fly right; the others fly left when the roll is 1.
            const bool flip = j != 0 && engine::Random::range(1, 3) == 1;
            const auto c = static_cast<float>(engine::Random::range(3, 6));
            const auto d = static_cast<float>(engine::Random::range(2, 5));
            WinActionClassicPath path;
            path.speedX = flip ? -c : c;
            // Negative is upward, so each card hops up before it falls.
            path.speedY = -15.0f;
            path.maxSpeedY = 50.0f;
            path.fallAccel = 4.0f;
            path.riseDecel = d;
            path.firstRiseExtra = 1.0f;
            path.delay = delay;
            path.shadowTime = 2.0f;
            path.maxBounce = 3.0f;
            item->setSelfPath(path);
            item->setEndCallback([this](engine::Ref*) { onItemFinished(); });
            // Only schedules the departure, so m_launched has its full value before any item can
            // finish.
            item->run();
            ++m_launched;
            // The gap shrinks before it is used: cards leave at 0.01, 1.8475 and 3.5225 s. From
            // the eleventh gap on it stays at 0.3 s, and the last of 52 cards leaves at about 23.4
            // s.
            step = std::max(step - kStepDecrement, kMinStep);
            delay += step;
        }
    }
}

void WinActionClassic::onItemFinished() {
    // The Ace of foundation 3 leaves last and is normally the last to finish; a card that left
    // just before it on a longer flight still gets to leave the window before the layer ends.
    if (++m_finished == m_launched) {
        ended(this);
    }
}

void WinActionClassic::ended(engine::Ref* sender) {
    WinActionLayer::ended(sender);
}

void WinActionClassic::clear() {
    for (std::vector<WinActionClassicItem*>& column : m_itemColumns) {
        for (WinActionClassicItem* item : column) {
            // Must precede the removal, which may destroy the item and with it the list of its
            // trail cards.
            item->releaseCards();
            item->removeFromParent();
        }
        column.clear();
    }
    m_itemColumns.clear();
    m_poolTarget = 0;
    m_poolFilled = 0;
    WinActionLayer::clear();
}
