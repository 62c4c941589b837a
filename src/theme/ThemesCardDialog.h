#pragma once

#include <vector>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

class ThemesCardItem;
class WScrollView;

namespace engine {
class Button;
class LoadingBar;
class Text;
}  // namespace engine

/// The card list of one face (DIALOG_THEMES_CARD; the dialog parameter is the face id): the 52
/// cards in a 4-column grid, row by row value 1..13 and within a row colours 0..3, each drawn
/// with the face; a card still locked is tinted grey, except on cup faces (unlock types 1 and 2),
/// which are never tinted. The count "n/52" with its bar, and the use button:
///
///   in use      grey (101, 101, 101), "theme_using"; does nothing
///   usable      orange (135, 70, 0), "theme_use": chooses the face and closes
///   locked      dark grey (50, 50, 50), "theme_locked"; does nothing
///
/// A face is usable when it is free, a cup face whose cups are held, or a face bought card by
/// card with at least one card unlocked.
class ThemesCardDialog : public BaseDialog {
public:
    enum UseState : int {
        USE_STATE_USING = 0,
        USE_STATE_USABLE = 1,
        USE_STATE_LOCKED = 2,
    };
    static constexpr int kColumns = 4;
    static constexpr float kSpacing = 10.0f;

    static ThemesCardDialog* create();
    ThemesCardDialog();

    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    /// After the pop-in: the grid's touch area follows the panel's final place.
    void updateView() override;
    void onClickUse(engine::Ref* sender);

    /// Whether `faceId` may be chosen now (see the class comment).
    static bool isFaceUsable(int faceId);

    int getFaceId() const { return m_faceId; }
    UseState getUseState() const { return m_useState; }
    WScrollView* getScrollView() const { return m_scrollView; }
    /// The 52 items in grid order (item k shows card index k).
    const std::vector<ThemesCardItem*>& getCardItems() const { return m_items; }
    engine::Text* getCountText() const { return m_countText; }
    engine::LoadingBar* getBar() const { return m_bar; }
    engine::Button* getUseButton() const { return m_useBtn; }
    engine::Text* getUseText() const { return m_useText; }

private:
    void buildGrid(engine::Node* area);
    void refreshUseButton();

    int m_faceId = 0;
    UseState m_useState = USE_STATE_LOCKED;
    // Inside the layout while open; forgotten by resetView.
    WScrollView* m_scrollView = nullptr;
    std::vector<ThemesCardItem*> m_items;
    engine::Text* m_countText = nullptr;
    engine::LoadingBar* m_bar = nullptr;
    engine::Button* m_useBtn = nullptr;
    engine::Text* m_useText = nullptr;
};
