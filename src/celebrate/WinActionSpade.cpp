/*
 * Drives the cards through wrapper items instead of the base class's columns. setData builds
 * m_itemColumns without calling the base version, so m_columns stays empty, and playWinAction
 * starts the items with growing delays. The last item's end callback leads to ended(), whose
 * virtual clear() call lands in the override here.
 */
#include "celebrate/WinActionSpade.h"

#include "celebrate/WinActionSpadeItem.h"
#include "engine/core/Log.h"

namespace {

constexpr int kFoundationCount = 4;
constexpr int kCardsPerFoundation = 13;

}  // namespace

WinActionSpade* WinActionSpade::create() {
    return engine::createObject<WinActionSpade>();
}

void WinActionSpade::setData(const std::vector<CardColor>& suits, const std::vector<engine::Vec2>& positions,
                             const engine::Vec2& stock) {
    m_ended = false;
    m_stockPos = convertToNodeSpace(stock);
    m_itemColumns.assign(kFoundationCount, {});
    for (int f = 0; f < kFoundationCount; ++f) {
        const auto index = static_cast<std::size_t>(f);
        if (index >= suits.size() || index >= positions.size()) {
            engine::log("Korrath Error: no suit or position for foundation %d by WinActionSpade::setData", f);
            continue;
        }
        const engine::Vec2 at = convertToNodeSpace(positions[index]);
        for (int v = 1; v <= kCardsPerFoundation; ++v) {
            WinActionSpadeItem* item = WinActionSpadeItem::create(Card(suits[index], v, true));
            if (item == nullptr) {
                continue;
            }
            item->setEndPos(m_stockPos);
            const int tag = 100 * f + (v - 1);
            item->setTag(tag);
            addChild(item, tag);
            item->setPosition(at);
            m_itemColumns[index].push_back(item);
        }
    }
    playWinAction();
}

void WinActionSpade::playWinAction() {
    // Looped, since the running time depends on the length of the loaded path; ended() or onExit()
    // stops it.
    playWinSound(true);
    float delay = 0.0f;
    WinActionSpadeItem* last = nullptr;
    for (std::vector<WinActionSpadeItem*>& column : m_itemColumns) {
        for (WinActionSpadeItem* item : column) {
            item->run(delay);
            last = item;
            delay += kCardInterval;
        }
    }
    // The last card to leave (the King of foundation 3 on a full table) ends the layer.
    if (last != nullptr) {
        // The items share one path and pace, so the last to leave is also the last to arrive. With
        // no path loaded this callback does not come.
        last->setEndCallback([this](engine::Ref*) { ended(this); });
    }
}

void WinActionSpade::ended(engine::Ref* sender) {
    WinActionLayer::ended(sender);
}

void WinActionSpade::clear() {
    for (std::vector<WinActionSpadeItem*>& column : m_itemColumns) {
        for (WinActionSpadeItem* item : column) {
            // The card goes first, since removal from the layer may destroy the item. The item
            // whose callback led here holds itself with retain() until that callback returns.
            item->releaseCard();
            item->removeFromParent();
        }
        column.clear();
    }
    m_itemColumns.clear();
    WinActionLayer::clear();
}
