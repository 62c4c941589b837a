#pragma once

#include <string>

#include "ui/WScrollItem.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

/// The common base of the themes screen's grid items: the item index (what it means is the
/// kind's: a table id, a back id - 1, ...), a selection frame with its check badge drawn over the
/// cell, and a locked flag. Kinds build their picture in initView (calling this one first) and act
/// on a tap in onClickItem; they read ThemesManager and GameData when built and in updateView.
///
/// Children are owned by the item; the item is owned by its WScrollView. Sizes in points.
class ThemeItem : public WScrollItem {
public:
    static constexpr const char* kSelectFrame = "LayerTheme/classic_themes_select.png";
    static constexpr const char* kSelectedBadge = "LayerTheme/classic_themes_selected.png";
    static constexpr const char* kLockMark = "LayerTheme/classic_themes_lock.png";
    /// Points the frame reaches beyond the cell on each side.
    static constexpr float kSelectOutset = 4.0f;

    /// The selection frame and badge (hidden).
    void initView() override;
    using WScrollItem::updateView;
    /// Refreshes the item against the catalogue's current choice `currentId` (selected when it
    /// is this item's choice). The base shows the frame when `currentId` is the item index.
    virtual void updateView(int currentId);
    virtual bool getIsLocked() const { return m_isLocked; }
    virtual void setIsLocked(bool locked) { m_isLocked = locked; }

    void setSelectVisible(bool visible);
    bool isSelectVisible() const;
    engine::Scale9Sprite* getSelectFrame() const { return m_selectFrame; }

    /// prefix, n in decimal, suffix: ("card_", 3, "_0.png") gives "card_3_0.png".
    static std::string numbered(const char* prefix, int n, const char* suffix = "");

protected:
    /// A sprite of the frame at the cell's centre (an empty one, logged, when the frame is missing).
    engine::Sprite* addPicture(const std::string& frame, int zOrder);

    bool m_isLocked = false;
    engine::Scale9Sprite* m_selectFrame = nullptr;  // child
    engine::Sprite* m_selectedBadge = nullptr;      // child
};
