#pragma once

#include "theme/ThemeItem.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

/// A card back of the themes screen. Item index: the back id - 1. A locked back carries a price
/// tag (a coin and 1000). A tap on another back than the current one buys it first when it is
/// locked (with too little gold the shop opens instead and nothing changes; else 1000 gold are
/// taken, "msg_game_add_gold" is posted and the unlock notice opens), then chooses it and posts
/// "msg_theme_card_back".
class ThemeCardBackItem : public ThemeItem {
public:
    static constexpr float kWidth = 127.2f;
    static constexpr float kHeight = 192.0f;
    /// The back picture (92 x 146 with its shadow) is drawn at this scale.
    static constexpr float kCardScale = 1.25f;
    /// The shop's entry point when gold is short.
    static constexpr int kShopFromThemes = 2;

    /// Autoreleased; null when init fails.
    static ThemeCardBackItem* create(int backId);

    int getBackId() const { return getItemIndex() + 1; }
    void initView() override;
    using ThemeItem::updateView;
    /// Selected when `currentBack` is this back; the price tag follows the lock.
    void updateView(int currentBack) override;
    void setIsLocked(bool locked) override;
    void onClickItem(WScrollItem* item) override;

    engine::Node* getPriceTag() const { return m_priceTag; }

private:
    engine::Node* m_priceTag = nullptr;  // child
    engine::Sprite* m_lock = nullptr;    // child
};
