#pragma once

#include <array>
#include <vector>

#include "theme/ThemeEnum.h"
#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

class ThemeItem;
class WScrollView;

namespace engine {
class Button;
class ImageView;
class Node;
class Text;
}  // namespace engine

/// The themes screen (DIALOG_THEMES): full screen, sliding in from the left once the "LayerTheme"
/// sheet has loaded in the background. A title bar (back button, title, the player's gold) over
/// four tabs, each a scrolling grid of ThemeItems rebuilt when its tab is chosen:
///
///   tab  catalogue      columns  spacing  items
///   1    tables         3        15       -1 (photo, when the host supports it), 0 (own photo,
///                                         when its file exists), 1..5, 9..23, 6, 7, 8
///   2    card backs     4        20       1..24, owned first, each group by id
///   3    card faces     1        20       5, 6, 1, 2, 3, 4
///   4    effects        3        20       0, 1, 2
///
/// The items choose and buy; this dialog follows their messages: a choice reselects the visible
/// tab's items (the backs are sorted again), "msg_app_custom_themes_dialog" shows and selects the
/// own-photo item, "msg_game_add_gold" pulses the gold label. The game table is hidden while the
/// dialog shows; closing shows it again and posts "msg_theme_card_table" and
/// "msg_theme_card_back" so that the table redraws with the final choice.
class ThemesDialog : public BaseDialog {
public:
    static constexpr int kTabCount = 4;
    /// Seconds of the selection marker's move; tab taps meanwhile are ignored.
    static constexpr float kTabMoveSeconds = 0.05f;
    /// Height of the title bar with the tabs, in points, below the top safe area.
    static constexpr float kTopBarHeight = 214.0f;
    /// The grid is the screen width less this.
    static constexpr float kGridMargin = 50.0f;
    static constexpr float kGoldPulseScale = 1.2f;
    static constexpr float kGoldPulseSeconds = 0.2f;
    static constexpr int kGoldPulseTag = 8201;

    static ThemesDialog* create();
    ThemesDialog();

    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    /// After the slide-in: the grid's touch area and the gold position follow the final place.
    void updateView() override;
    void willClosing() override;
    void addNotificationObserver() override;

    /// Tab 1..4 (ThemeEnum + 1). Ignored while the marker moves and for the active tab.
    void onClickTab(int tab);
    /// The tab pictures and the grid of `kind` at once (no marker move).
    void selectTab(ThemeEnum kind);

    void msgThemeChanged();
    void msgCustomThemes();
    void msgAddGold();

    ThemeEnum getCurrentTab() const { return m_tab; }
    bool isTabMoving() const { return m_tabMoving; }
    WScrollView* getScrollView() const { return m_scrollView; }
    /// The items of the visible grid in display order.
    std::vector<ThemeItem*> getItems() const;
    /// The item of the visible grid with that item index, or null.
    ThemeItem* findItem(int itemIndex) const;
    engine::Button* getTabButton(int tab) const;
    engine::Node* getTabMarker() const { return m_tabMarker; }
    engine::Text* getGoldText() const { return m_goldText; }

private:
    void rebuildGrid();
    void refreshTabPictures();
    /// Reselects (and for backs re-sorts) the visible grid.
    void refreshItems();
    int currentIdOfTab() const;
    void sortBacks();

    ThemeEnum m_tab = THEME_CARD_TABLE;
    bool m_tabMoving = false;
    // Inside the layout while open; forgotten by resetView.
    engine::Node* m_listArea = nullptr;
    WScrollView* m_scrollView = nullptr;
    std::array<engine::Button*, kTabCount> m_tabs{};
    engine::Node* m_tabMarker = nullptr;
    engine::Text* m_goldText = nullptr;
    engine::ImageView* m_goldIcon = nullptr;
};
