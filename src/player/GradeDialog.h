#pragma once

#include <array>
#include <string>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Button;
class ImageView;
class Layout;
class Text;
}  // namespace engine

/// The statistics screen (DIALOG_GRADE), full window, opened from the settings, which it hides
/// while it shows (and shows again just below itself when it closes). One draw mode at a time
/// (tab 1 draw one, tab 2 draw three), fixed and random deals side by side, six rows each:
/// games, wins, win rate, fewest moves, best time, best score; values below 1 show their empty
/// form ("--", "0.0%", "-:-"). The reset button asks first ("reset_query") and then clears every
/// group (GameData::resetBest). "msg_set_grade_reset" does the same without asking.
class GradeDialog : public BaseDialog {
public:
    static constexpr int kTabOne = 1;
    static constexpr int kTabThree = 2;
    static constexpr int kRowCount = 6;
    /// Seconds the tab marker takes to slide to a tab.
    static constexpr float kTabMoveSeconds = 0.05f;
    static constexpr const char* kSoundSwitchPage = "audio/switch_page.mp3";

    /// The ten values of one draw mode, fixed deals then random deals.
    struct GradeValues {
        int games = 0;
        int wins = 0;
        int bestStep = 0;
        int bestTime = 0;  // seconds
        int bestScore = 0;
    };
    /// The six texts of a column, rows 1..6 at 0..5.
    static std::array<std::string, kRowCount> formatColumn(const GradeValues& values);

    static GradeDialog* create();
    GradeDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    /// Hides the settings dialog when it is open.
    void updateView() override;
    /// Shows the settings dialog hidden by updateView again just below this one.
    void willClosing() override;
    /// Also observes "msg_set_grade_reset" (until the observers are removed on closing).
    void addNotificationObserver() override;

    /// Ignored while the marker slides or when `tab` is already shown.
    void onClickTab(int tab);
    void onClickReset(engine::Ref* sender);
    void msgSetGradeReset(engine::Ref* sender);
    /// Fills both columns with the statistics of `tab`'s draw mode.
    void initGradeData(int tab);

    int getTab() const { return m_tab; }
    bool isTabMoving() const { return m_tabMoving; }
    engine::Layout* getTabButton(int tab) const;
    engine::Widget* getResetButton() const { return m_resetBtn; }
    /// Row 1..6 of the fixed (`fixed` true) or random column; null outside the range.
    engine::Text* getValueText(bool fixed, int row) const;
    engine::Text* getKeyText(bool fixed, int row) const;

private:
    void applyTabLook();
    /// Moves the top bar under the notch and scales the panel down to the room below it.
    void fitToWindow();

    int m_tab = kTabOne;
    bool m_tabMoving = false;
    /// The settings dialog was open and parked by updateView.
    bool m_hidSetting = false;
    // Inside the layout while open; forgotten by resetView.
    engine::ImageView* m_tabMarker = nullptr;
    std::array<engine::Layout*, 2> m_tabs{};
    std::array<engine::Text*, 2> m_tabTexts{};
    engine::Widget* m_resetBtn = nullptr;
    std::array<engine::Text*, kRowCount> m_fixedValues{};
    std::array<engine::Text*, kRowCount> m_randomValues{};
    std::array<engine::Text*, kRowCount> m_fixedKeys{};
    std::array<engine::Text*, kRowCount> m_randomKeys{};
};
