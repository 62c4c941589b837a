#pragma once

#include <array>
#include <vector>

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Armature;
class Button;
class ClippingNode;
class ImageView;
class Node;
class ParticleSystem;
class Sprite;
class Text;
}  // namespace engine
class qorUIProgressBar;

/// The daily challenge calendar (DIALOG_CHALLENGE). The dialog parameter is 1 when the game menu
/// opens it and 2 after a won daily game.
///
/// Shows one month of ChallengeManager's calendar: 31 day cells (a tappable background up to
/// today, the day number while the day is open, a crown once it is completed) in the columns of
/// the weekday headers, the selection ring, the play button (enabled while the selected day is
/// open; its red dot while today's challenge is open), the month's cup filling from the bottom
/// with its completed count, the month arrows and the cup-room button. Only months present in the
/// calendar are ever shown.
///
/// With parameter 2 and the daily result's flying crown in the running scene, the crown flies
/// into the day's cell and a trail carries it on to the cup, which fills up (and, when that
/// completed the month, plays "appear" and opens DIALOG_CHALLENGE_WIN). Closing after parameter 2
/// without starting a day posts "msg_game_random" (last normal type 3) or "msg_game_fixed".
///
/// The table layer is hidden while the dialog is up. Main thread only.
class ChallengeDialog : public BaseDialog {
public:
    static constexpr int kCellCount = 31;
    static constexpr int kColumnCount = 7;
    static constexpr float kDayFontSize = 42.0f;
    /// Seconds of the crown's flight into its cell, of its pulse steps and of the trail to the cup.
    static constexpr float kCrownFlySeconds = 0.5f;
    static constexpr float kCrownPulseSeconds = 0.25f;
    static constexpr float kCrownPulseScale = 1.5f;
    static constexpr float kTrailSeconds = 1.0f;

    enum class MonthStep { Previous, Next, CupRoom };

    static ChallengeDialog* create();
    ChallengeDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    /// Hides the table and, after a daily win, runs the crown claim.
    void updateView() override;
    void willClosing() override;

    /// Shows the month with `day` selected; a day below 1 is chosen as the calendar's rules say.
    void initDailyView(int year, int month, int day);
    /// The cup pictures of the shown month.
    void initTrophyView();
    /// The count, the fill and the complete decoration for `completed` days; `justCompleted`
    /// plays "appear" and then opens the month-complete dialog when the month is full.
    void refreshTrophyView(int completed, bool justCompleted);
    /// Selects a day of the shown month (1..length; outside: nothing).
    void selectDay(int day);
    /// Shows another month of the calendar; false (nothing changes) when it is not in the calendar.
    bool showMonth(int year, int month, MonthStep step);

    void onClickPlay(engine::Ref* sender);
    void onClickPrevMonth(engine::Ref* sender);
    void onClickNextMonth(engine::Ref* sender);
    void onClickCupRoom(engine::Ref* sender);
    void msgDailySelectMonth(engine::Ref* object);

    // [SECTION] State, for the screens that follow and for tests
    int getShownYear() const { return m_year; }
    int getShownMonth() const { return m_month; }
    int getSelectedDay() const { return m_day; }
    /// The cell's tappable background / number / crown of day 1..31 (null outside or before the view).
    engine::ImageView* getDayBackground(int day) const;
    engine::Text* getDayText(int day) const;
    engine::Sprite* getDayCrown(int day) const;
    float getColumnX(int header) const;
    engine::Sprite* getSelectMarker() const { return m_select; }
    engine::Button* getPlayButton() const { return m_playBtn; }
    engine::Node* getRedDot() const { return m_redDot; }
    engine::Button* getPrevButton() const { return m_prevBtn; }
    engine::Button* getNextButton() const { return m_nextBtn; }
    engine::Button* getCupRoomButton() const { return m_cupBtn; }
    engine::Text* getMonthText() const { return m_monthText; }
    engine::Text* getCupText() const { return m_cupText; }
    qorUIProgressBar* getCupBar() const { return m_cupBar; }
    engine::ParticleSystem* getCupParticle() const { return m_cupParticle; }
    engine::Armature* getCupAnim() const { return m_cupAnim; }
    engine::Node* getCalendar() const { return m_calendar; }
    /// The crown claim is under way (from the crown's flight to the trail's end).
    bool isClaimRunning() const { return m_claimRunning; }

private:
    struct DayCell {
        engine::ImageView* background = nullptr;
        engine::Text* number = nullptr;
        engine::Sprite* crown = nullptr;
    };

    void createCells();
    void refreshPlayButton();
    bool isShownMonthCurrent() const;
    /// The day is today or before (in any month of the calendar).
    bool isPlayable(int day) const;
    int stateOf(int day) const;
    /// The point of the cup's fill level in the panel's space.
    engine::Vec2 cupFillPoint(float percent) const;
    void runCrownClaim(engine::Node* crown);
    void onCrownLanded(engine::Node* crown);
    void onTrailEnd(engine::ParticleSystem* trail);
    void removeFlyingCrown();

    int m_todayYear = 0;
    int m_todayMonth = 0;
    int m_todayDay = 0;
    int m_year = 0;
    int m_month = 0;
    int m_day = 0;
    std::vector<int> m_states;
    bool m_claimPending = false;
    bool m_claimRunning = false;
    bool m_started = false;
    std::array<float, kColumnCount> m_columnX{};
    // Inside the layout while open; forgotten by resetView.
    std::array<DayCell, kCellCount> m_cells{};
    engine::Node* m_calendar = nullptr;
    engine::Sprite* m_select = nullptr;
    engine::Text* m_monthText = nullptr;
    engine::Button* m_prevBtn = nullptr;
    engine::Button* m_nextBtn = nullptr;
    engine::Button* m_cupBtn = nullptr;
    engine::Button* m_playBtn = nullptr;
    engine::Node* m_redDot = nullptr;
    engine::Node* m_cupNode = nullptr;
    engine::Sprite* m_cupLight = nullptr;
    engine::Armature* m_cupAnim = nullptr;
    qorUIProgressBar* m_cupBar = nullptr;
    engine::ClippingNode* m_cupClip = nullptr;
    engine::ParticleSystem* m_cupParticle = nullptr;
    engine::Text* m_cupText = nullptr;
};
