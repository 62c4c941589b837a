#pragma once

#include <string>

#include "theme/ThemeItem.h"

namespace engine {
class ClippingNode;
class Sprite;
}  // namespace engine

/// A table background of the themes screen. Item index: the table id; 0 is the player's own
/// photo (shown clipped by the table mask at 165 x 249), -1 the item that asks the host for a
/// photo. A tap on another table than the current one chooses it and posts
/// "msg_theme_card_table"; a tap on -1 opens the host's photo picker (the photo comes back
/// through the table scene, which posts "msg_app_custom_themes_dialog").
class ThemeCardTableItem : public ThemeItem {
public:
    static constexpr float kWidth = 183.0f;
    static constexpr float kHeight = 267.0f;
    static constexpr float kPhotoWidth = 165.0f;
    static constexpr float kPhotoHeight = 249.0f;
    static constexpr int kPhotoItem = -1;
    static constexpr int kCustomItem = 0;
    static constexpr const char* kPhotoMask = "LayerTheme/table/classic_themes_mask.png";

    /// Autoreleased; null when init fails.
    static ThemeCardTableItem* create(int tableId);

    void initView() override;
    void onClickItem(WScrollItem* item) override;

    /// Item 0: shows the photo at the custom background path again (a new photo under the same
    /// name is read anew). False when there is no such file, and (logged) when it cannot be
    /// loaded; the item then keeps no photo.
    bool updateCustomBg();
    /// The photo sprite of item 0 (null before a photo was loaded).
    engine::Sprite* getPhoto() const { return m_photo; }

    static std::string pictureName(int tableId);

private:
    engine::ClippingNode* m_clip = nullptr;  // child of item 0
    engine::Sprite* m_photo = nullptr;       // child of m_clip
};
