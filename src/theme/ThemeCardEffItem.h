#pragma once

#include "theme/ThemeItem.h"

/// A background effect of the themes screen. Item index: the effect id (0 none, 1 snow,
/// 2 rain). A tap on another effect than the current one chooses it and posts
/// "msg_theme_card_effect".
class ThemeCardEffItem : public ThemeItem {
public:
    static constexpr float kWidth = 183.0f;
    static constexpr float kHeight = 267.0f;

    /// Autoreleased; null when init fails.
    static ThemeCardEffItem* create(int effectId);

    void initView() override;
    void onClickItem(WScrollItem* item) override;
};
