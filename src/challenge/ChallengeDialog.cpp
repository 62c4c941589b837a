/*
 * Shows a month calendar of daily games with a cup that fills as days are completed, and starts
 * the game of the selected day. initView picks the date to show, then initDailyView,
 * initTrophyView and refreshTrophyView draw it in that order; showMonth repeats the same three
 * steps for another month. After a won game a crown left in the running scene is claimed:
 * updateView starts its flight, onCrownLanded sends a trail to the cup, and onTrailEnd raises the
 * fill and selects the next game. m_claimRunning blocks month changes while this chain runs,
 * because its callbacks read the shown month and day.
 */
#include "challenge/ChallengeDialog.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "challenge/ChallengeManager.h"
#include "challenge/ChallengeMessages.h"
#include "challenge/ChallengeRewardDialog.h"
#include "challenge/LocalDate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseExponentialIn.h"
#include "engine/action/MoveTo.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClippingNode.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "lang/MultiLangManager.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"
#include "ui/qorUIProgressBar.h"
#include "util/MessageInfo.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "ChallengeLayer.csb";
constexpr const char* kNodeTitleImage = "title_img";
constexpr const char* kNodeMonth = "month_txt";
constexpr const char* kNodePrev = "leftBtn";
constexpr const char* kNodeNext = "rightBtn";
constexpr const char* kNodeCalendar = "calendar";
constexpr const char* kNodeWeekPrefix = "week_";  // 1..7, Monday .. Sunday
constexpr const char* kNodeSelect = "select";
constexpr const char* kNodeCup = "Node_Cup";
constexpr const char* kNodeCupLight = "cup_light";
constexpr const char* kNodeCupAnim = "cupAnim";
constexpr const char* kNodeCupBar = "cup_bar";
constexpr const char* kNodeCupClip = "cup_clip";
constexpr const char* kNodeCupParticle = "cup_particle";
constexpr const char* kNodeCupNum = "cup_num";
constexpr const char* kNodeCupRoom = "cupBtn";
constexpr const char* kNodePlay = "playBtn";
constexpr const char* kNodeRedDot = "red";

constexpr const char* kSheet = "LayerChalleng";
constexpr const char* kArmatureFile = "anim/dc_light";
constexpr const char* kFrameDayBackground = "LayerChalleng/classic_challenge_datebg2.png";
constexpr const char* kFrameCrown = "LayerChalleng/classic_challenge_crown.png";
constexpr const char* kFrameCupPrefix = "LayerChalleng/cup/classic_challenge_cup_2021_";  // + month [+ "_empty"] + ".png"
constexpr const char* kTitlePicture = "classic_challenge_title.png";
constexpr const char* kDayFont = "fonts/arial.ttf";
constexpr const char* kKeyWeekPrefix = "challenge_day_";
constexpr const char* kTrailFile = "particle/crown_tail_1.plist";
constexpr const char* kMovementNormal = "normal";
constexpr const char* kMovementAppear = "appear";

constexpr const char* kEventPlay = "click_Challenge";
constexpr const char* kSoundPrevMonth = "audio/game_window_open.mp3";
constexpr const char* kSoundNextMonth = "audio/game_window_close.mp3";
constexpr const char* kSoundCrownDown = "audio/crown_down.mp3";
constexpr const char* kSoundStarFly = "audio/star_fly.mp3";

// This colour also covers today, since initDailyView picks it by isPlayable, which accepts the
// current day.
const engine::Color4B kPastDayColor(255, 255, 255, 255);
const engine::Color4B kFutureDayColor(9, 47, 10, 255);
/// Above the dialog's layout: the trail flies over the calendar and the cup.
constexpr int kTrailZOrder = 50;

/// The month's cup picture: filled, or the grey background of the cup bar.
std::string cupFrame(int month, bool empty) {
    // The month is not zero-padded: month 3 gives a name ending in "2021_3.png", or
    // "2021_3_empty.png" for the background.
    return kFrameCupPrefix + std::to_string(month) + (empty ? "_empty.png" : ".png");
}

engine::Scene* runningScene() {
    return engine::Director::getInstance()->getRunningScene();
}

// The comparison is strict, so equal months give false in both directions. December 2023 comes
// before January 2024 because the year decides first.
bool monthBefore(int year, int month, int otherYear, int otherMonth) {
    return year < otherYear || (year == otherYear && month < otherMonth);
}

}  // namespace

ChallengeDialog* ChallengeDialog::create() {
    return engine::createObject<ChallengeDialog>();
}

ChallengeDialog::ChallengeDialog() {
    m_openStyle = OPEN_STYLE_LEFT;
}

const LayoutNodeList& ChallengeDialog::layoutNodes() {
    // The list is built on the first call and shared by all later ones, so it must not depend on
    // the state of one dialog.
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile,
                            {kNodePanel, kNodeClose, kNodeTitleImage, kNodeMonth, kNodePrev, kNodeNext, kNodeCalendar,
                             kNodeCupRoom, kNodePlay, kNodeCupNum}};
        for (int n = 1; n <= kColumnCount; ++n) {
            list.nodePaths.push_back(std::string(kNodeCalendar) + "/" + kNodeWeekPrefix + std::to_string(n));
        }
        list.nodePaths.push_back(std::string(kNodeCalendar) + "/" + kNodeSelect);
        list.nodePaths.push_back(std::string(kNodePlay) + "/" + kNodeRedDot);
        for (const char* name : {kNodeCupLight, kNodeCupAnim, kNodeCupBar, kNodeCupClip}) {
            list.nodePaths.push_back(std::string(kNodeCup) + "/" + name);
        }
        list.nodePaths.push_back(std::string(kNodeCupClip) + "/" + kNodeCupParticle);
        return list;
    }();
    return nodes;
}

void ChallengeDialog::initResource() {
    addResource(kSheet, RESOURCE_PLIST);
    addResource(kArmatureFile, RESOURCE_ARMATURE);
    m_asyncLoad = true;
}

// Drops the node pointers and claim flags so that nothing from an earlier view is reused. The
// shown date and m_states stay as they are; initDailyView overwrites them.
void ChallengeDialog::resetView() {
    m_claimPending = false;
    m_claimRunning = false;
    m_cells.fill(DayCell{});
    m_calendar = nullptr;
    m_select = nullptr;
    m_monthText = nullptr;
    m_prevBtn = nullptr;
    m_nextBtn = nullptr;
    m_cupBtn = nullptr;
    m_playBtn = nullptr;
    m_redDot = nullptr;
    m_cupNode = nullptr;
    m_cupLight = nullptr;
    m_cupAnim = nullptr;
    m_cupBar = nullptr;
    m_cupClip = nullptr;
    m_cupParticle = nullptr;
    m_cupText = nullptr;
}

// [SECTION] View

void ChallengeDialog::initView() {
    engine::NotificationCenter::getInstance()->addObserver(
        this, kMsgDailySelectMonth, [this](engine::Ref* object) { msgDailySelectMonth(object); });
    // Today is read once here and kept while the view is up. Playable days, the next-month button
    // and the choice of day are all measured against this snapshot, even if midnight passes.
    Thisday(m_todayYear, m_todayMonth, m_todayDay);
    m_started = false;

    GameData* data = GameData::getInstance();
    ChallengeManager* calendar = ChallengeManager::getInstance();
    // With parameter 1 the dialog moves to today's game, but only while today's state is below 1.
    // Once today is done, the stored daily date stays selected.
    if (getDialogParam() == 1 && calendar->getDailyDayData(m_todayYear, m_todayMonth, m_todayDay) < 1) {
        data->setGameDailyDate(m_todayYear, m_todayMonth, m_todayDay);
    }
    const std::tm daily = data->getGameDailyDate();
    // The std::tm fields hold plain calendar values here: the full year and a month from 1 to 12,
    // without the usual offsets of 1900 and 1. The same holds for the dates read in onTrailEnd and
    // msgDailySelectMonth.
    int year = daily.tm_year;
    int month = daily.tm_mon;
    int day = daily.tm_mday;
    const bool afterToday = monthBefore(m_todayYear, m_todayMonth, year, month) ||
                            (year == m_todayYear && month == m_todayMonth && day > m_todayDay);
    // A stored date later than today is pulled back to today for parameter 1. Only the local
    // values change; the stored date is left alone.
    if (getDialogParam() == 1 && afterToday) {
        year = m_todayYear;
        month = m_todayMonth;
        day = m_todayDay;
    }
    calendar->getDailyMonthData(year, month, true);
    // A claim needs both parameter 2 and the tagged crown still in the running scene. Without the
    // crown there is nothing to fly, so the cup shows its full count at once.
    m_claimPending = getDialogParam() == 2 && runningScene() != nullptr &&
                     runningScene()->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag) != nullptr;

    if (initCSB(kLayoutFile, "")) {
        engine::Node* panel = m_rootPanel != nullptr ? m_rootPanel : m_csbRoot;
        addMultiLangImage(findImageViewByName(kNodeTitleImage, panel), kTitlePicture);
        m_monthText = findTextByName(kNodeMonth, panel);
        m_prevBtn = findButtonByName(kNodePrev, panel, BUTTON_EFFECT_SHRINK);
        m_nextBtn = findButtonByName(kNodeNext, panel, BUTTON_EFFECT_SHRINK);
        m_cupBtn = findButtonByName(kNodeCupRoom, panel, BUTTON_EFFECT_SHRINK);
        m_playBtn = findButtonByName(kNodePlay, panel, BUTTON_EFFECT_SHRINK);
        const std::pair<engine::Button*, void (ChallengeDialog::*)(engine::Ref*)> buttons[] = {
            {m_prevBtn, &ChallengeDialog::onClickPrevMonth},
            {m_nextBtn, &ChallengeDialog::onClickNextMonth},
            {m_cupBtn, &ChallengeDialog::onClickCupRoom},
            {m_playBtn, &ChallengeDialog::onClickPlay}};
        for (const auto& [button, handler] : buttons) {
            if (button != nullptr) {
                // The init-capture copies the handler under its own name because C++17 does not
                // let a lambda capture a structured binding directly.
                button->addClickEventListener([this, handler = handler](engine::Ref* sender) { (this->*handler)(sender); });
                addButtonManage(button);
            }
        }
        m_redDot = m_playBtn != nullptr ? findChildByName(kNodeRedDot, m_playBtn) : nullptr;
        m_calendar = findChildByName(kNodeCalendar, panel);
        if (m_calendar != nullptr) {
            m_select = findSpriteByName(kNodeSelect, m_calendar);
            for (int n = 1; n <= kColumnCount; ++n) {
                engine::Text* header = findTextByName(kNodeWeekPrefix + std::to_string(n), m_calendar);
                addMultiLangText(header, kKeyWeekPrefix + std::to_string(n));
                // Without its header a column falls back to its place in a Sunday-first row.
                const float fallback = m_calendar->getContentSize().width / (2.0f * kColumnCount) *
                                       static_cast<float>(2 * (n % kColumnCount) + 1);
                // The array is indexed Monday to Sunday, while the fallback places Sunday
                // leftmost. With a width of 700, Sunday (n = 7) falls at 50 and Monday (n = 1) at
                // 150.
                m_columnX[static_cast<std::size_t>(n - 1)] = header != nullptr ? header->getPositionX() : fallback;
            }
            createCells();
        }
        m_cupNode = findChildByName(kNodeCup, panel);
        if (m_cupNode != nullptr) {
            m_cupLight = findSpriteByName(kNodeCupLight, m_cupNode);
            m_cupAnim = findArmatureByName(kNodeCupAnim, m_cupNode);
            m_cupClip = dynamic_cast<engine::ClippingNode*>(findChildByName(kNodeCupClip, m_cupNode));
            if (engine::Node* holder = findChildByName(kNodeCupBar, m_cupNode)) {
                // The January pictures only get the bar created; initTrophyView replaces both with
                // those of the shown month before the first refresh.
                m_cupBar = qorUIProgressBar::create(cupFrame(1, false), cupFrame(1, true));
                m_cupBar->setDirection(PROGRESS_BOTTOM_TO_TOP);
                holder->addChild(m_cupBar);
            }
            m_cupParticle = m_cupClip != nullptr ? findParticleByName(kNodeCupParticle, m_cupClip) : nullptr;
        }
        m_cupText = findTextByName(kNodeCupNum, panel);
    }

    // initDailyView has to come first: it sets m_year, m_month and m_day, which the cup pictures,
    // the count and the claim below read.
    initDailyView(year, month, day);
    initTrophyView();
    const int completed = calendar->getDailyMonthCount(m_year, m_month);
    // While a claim is pending the cup shows one day fewer, for example 4 when 5 are stored, so
    // that the fill can rise when the trail arrives. onTrailEnd then draws the stored count.
    refreshTrophyView(m_claimPending ? std::max(0, completed - 1) : completed, false);
    if (m_claimPending && m_day >= 1 && m_day <= kCellCount) {
        DayCell& cell = m_cells[static_cast<std::size_t>(m_day - 1)];
        // The claimed day is shown as not yet won: its crown is hidden and its number visible,
        // until the flying crown covers the cell.
        if (cell.crown != nullptr) {
            cell.crown->setVisible(false);
        }
        if (cell.number != nullptr) {
            cell.number->setVisible(true);
        }
    }
}

// Builds the day cells once, without positions; initDailyView places, shows or hides them for each
// month. The z-orders 1, 2 and 3 keep the number above the background and the crown above both.
void ChallengeDialog::createCells() {
    const float cellSize = m_calendar->getContentSize().height / 6.0f;
    for (int day = 1; day <= kCellCount; ++day) {
        DayCell& cell = m_cells[static_cast<std::size_t>(day - 1)];
        cell.background = engine::ImageView::create(kFrameDayBackground, engine::Widget::TextureResType::Plist);
        // The tag carries the day number to the click handler, which reads it back from the
        // sender.
        cell.background->setTag(day);
        m_calendar->addChild(cell.background, 1);
        addImageViewManage(cell.background, [this](engine::Widget* sender) {
            AudioHandler::getInstance()->playClickSound();
            selectDay(sender->getTag());
        }, BUTTON_EFFECT_SHRINK);
        cell.number = engine::Text::create(std::to_string(day), kDayFont, kDayFontSize);
        cell.number->setTextAreaSize(engine::Size(cellSize, cellSize));
        cell.number->setTextHorizontalAlignment(engine::TextHAlignment::Center);
        cell.number->setTextVerticalAlignment(engine::TextVAlignment::Center);
        m_calendar->addChild(cell.number, 2);
        cell.crown = UIHelper::createSpriteByFrameName(kFrameCrown);
        if (cell.crown == nullptr) {
            engine::log("Korrath ChallengeDialog: no frame %s", kFrameCrown);
            // An empty sprite stands in for a missing frame because initDailyView uses cell.crown
            // without a null check whenever the calendar exists.
            cell.crown = engine::Sprite::create();
        }
        m_calendar->addChild(cell.crown, 3);
    }
}

bool ChallengeDialog::isShownMonthCurrent() const {
    return m_year == m_todayYear && m_month == m_todayMonth;
}

// Judges a day of the shown month, so m_year and m_month must be set before the call. Every day of
// an earlier month passes, the current month passes up to and including today, and later months
// never do.
bool ChallengeDialog::isPlayable(int day) const {
    if (monthBefore(m_year, m_month, m_todayYear, m_todayMonth)) {
        return true;
    }
    return isShownMonthCurrent() && day <= m_todayDay;
}

int ChallengeDialog::stateOf(int day) const {
    // Days count from 1 and the vector from 0. A day outside the loaded month reads as 0, the same
    // as a day that is not completed.
    return day >= 1 && day <= static_cast<int>(m_states.size()) ? m_states[static_cast<std::size_t>(day - 1)] : 0;
}

void ChallengeDialog::initDailyView(int year, int month, int day) {
    m_year = year;
    m_month = month;
    m_states = ChallengeManager::getInstance()->getDailyMonthData(year, month, true);
    const int length = DaysInMonth(year, month);
    // A day below 1 asks for a default. The current month gives today; an earlier month gives its
    // last day for -1 and day 1 for other values; a later month gives day 1. So -1 in a past April
    // selects the 30th.
    if (day < 1) {
        if (isShownMonthCurrent()) {
            day = m_todayDay;
        } else if (day == -1) {
            day = length;
        }
        if (monthBefore(m_todayYear, m_todayMonth, year, month)) {
            day = 0;
        }
        day = std::max(day, 1);
    }
    // Caps a day the month does not have, such as 31 in a 30-day month, so that m_day always names
    // a drawn cell.
    m_day = std::min(day, length);

    if (m_monthText != nullptr) {
        char title[32];
        std::snprintf(title, sizeof title, "%d/%02d", year, month);
        m_monthText->setString(title);
    }
    if (m_prevBtn != nullptr) {
        // Going back ends at January of the start year. The other months of that year keep the
        // button.
        m_prevBtn->setVisible(!(month == 1 && year <= ChallengeManager::getInstance()->getStartYear()));
    }
    if (m_nextBtn != nullptr) {
        // The button shows only for months before the current one, so stepping forward stops at
        // the current month.
        m_nextBtn->setVisible(monthBefore(year, month, m_todayYear, m_todayMonth));
    }

    if (m_calendar != nullptr) {
        const float height = m_calendar->getContentSize().height;
        int row = 0;
        for (int d = 1; d <= kCellCount; ++d) {
            DayCell& cell = m_cells[static_cast<std::size_t>(d - 1)];
            // Cells are reused from month to month, so those past the month's end must be hidden
            // or they would keep the days of a longer month.
            if (d > length) {
                cell.background->setVisible(false);
                cell.number->setVisible(false);
                cell.crown->setVisible(false);
                continue;
            }
            const int weekDay = WeekDay(year, month, d);  // 0 Sunday .. 6 Saturday
            // Sunday comes as 0 but its header is number 7, so it is remapped; Monday to Saturday
            // already match headers 1 to 6.
            const int header = weekDay == 0 ? kColumnCount : weekDay;
            // Rows are a sixth of the height, with the first centred at 11/12. A 31-day month
            // starting on a Saturday reaches row 5 on day 30, centred at 11/12 - 5/6 = 1/12 of the
            // height, so six rows are enough.
            const engine::Vec2 at(m_columnX[static_cast<std::size_t>(header - 1)],
                                  height * 11.0f / 12.0f - static_cast<float>(row) * height / 6.0f);
            // The row advances after Saturday has been placed, so each row runs from Sunday to
            // Saturday.
            if (weekDay == 6) {
                ++row;
            }
            const int state = stateOf(d);
            const bool playable = isPlayable(d);
            cell.background->setPosition(at);
            cell.background->setVisible(playable);
            cell.background->setScale(1.0f);
            cell.number->setPosition(at);
            cell.number->setVisible(state < 1);
            cell.number->setTextColor(playable ? kPastDayColor : kFutureDayColor);
            cell.crown->setPosition(at);
            // The crown depends on the lowest bit of the state, so 1 and 3 both show it, whereas
            // the number is hidden for any state of 1 or more.
            cell.crown->setVisible((state & 1) != 0);
        }
    }
    // This must follow the loop, because selectDay copies the position of the day's background to
    // the selection mark.
    selectDay(m_day);
}

// Days outside the loaded month are ignored and the old selection stays. Whether the day may be
// played is not checked here; refreshPlayButton disables the button instead.
void ChallengeDialog::selectDay(int day) {
    if (day < 1 || day > static_cast<int>(m_states.size())) {
        return;
    }
    m_day = day;
    if (m_select != nullptr) {
        const DayCell& cell = m_cells[static_cast<std::size_t>(day - 1)];
        if (cell.background != nullptr) {
            m_select->setPosition(cell.background->getPosition());
        }
    }
    refreshPlayButton();
}

void ChallengeDialog::refreshPlayButton() {
    if (m_playBtn != nullptr) {
        // Play is open only for a day that is both uncompleted and not in the future. onClickPlay
        // repeats the same test before it starts a game.
        m_playBtn->setEnabled(stateOf(m_day) < 1 && isPlayable(m_day));
    }
    if (m_redDot != nullptr) {
        m_redDot->setVisible(ChallengeManager::getInstance()->isShowRedPoint());
    }
}

// [SECTION] Cup

void ChallengeDialog::initTrophyView() {
    const std::string full = cupFrame(m_month, false);
    if (m_cupBar != nullptr) {
        m_cupBar->setProgressBg(cupFrame(m_month, true));
        m_cupBar->setProgress(full, true);
    }
    if (m_cupClip != nullptr) {
        // The stencil is the filled cup picture, so what the clip node draws stays inside the
        // cup's outline. If the frame is missing, the present stencil is kept.
        if (engine::Sprite* stencil = UIHelper::createSpriteByFrameName(full)) {
            const engine::Size& size = m_cupClip->getContentSize();
            stencil->setPosition(size.width / 2.0f, size.height / 2.0f);  // centred, as the loader places it
            m_cupClip->setStencil(stencil);
        }
    }
    if (m_cupAnim != nullptr) {
        // The callback is cleared before the stop so that an unfinished appear movement cannot
        // open the win dialog for a month that is no longer shown.
        m_cupAnim->setMovementCompleteCallback(nullptr);
        m_cupAnim->stop();
        m_cupAnim->setVisible(false);
    }
    if (m_cupLight != nullptr) {
        m_cupLight->setVisible(false);
    }
}

// Gives the point on the cup's centre line at the fill level, in the dialog's own coordinates,
// because the trail is a child of the dialog. For a clip 200 high and 25 percent, the local height
// is 50 before conversion. Without a clip the cup node's position serves instead.
engine::Vec2 ChallengeDialog::cupFillPoint(float percent) const {
    if (m_cupClip == nullptr) {
        return m_cupNode != nullptr ? m_cupNode->getPosition() : engine::Vec2();
    }
    const engine::Size& size = m_cupClip->getContentSize();
    const engine::Vec2 world = m_cupClip->convertToWorldSpace(engine::Vec2(size.width / 2.0f, size.height * percent / 100.0f));
    return convertToNodeSpace(world);
}

// Draws the given count instead of reading the stored one, because initView passes a lower number
// during a claim. justCompleted asks for the celebration and counts only when the month is
// complete.
void ChallengeDialog::refreshTrophyView(int completed, bool justCompleted) {
    const int days = DaysInMonth(m_year, m_month);
    // The cast comes before the division, which would otherwise drop the fraction: 15 of 30 days
    // gives 50, not 0. A month length of 0 gives 0 percent.
    const float percent = days > 0 ? static_cast<float>(completed) / static_cast<float>(days) * 100.0f : 0.0f;
    if (m_cupText != nullptr) {
        m_cupText->setString(std::to_string(completed) + "/" + std::to_string(days));
    }
    if (m_cupBar != nullptr) {
        m_cupBar->setPercentage(percent);
    }
    if (m_cupParticle != nullptr && m_cupClip != nullptr) {
        const engine::Size& size = m_cupClip->getContentSize();
        m_cupParticle->setPosition(size.width / 2.0f, size.height * percent / 100.0f);
        // The particles mark the surface of the fill, so they run only strictly between empty and
        // full.
        const bool filling = percent > 0.0f && percent < 100.0f;
        m_cupParticle->setVisible(filling);
        // Checking isActive avoids restarting a running system at each refresh, which would make
        // the effect jump.
        if (filling && !m_cupParticle->isActive()) {
            m_cupParticle->resetSystem();
        } else if (!filling && m_cupParticle->isActive()) {
            m_cupParticle->stopSystem();
        }
    }
    const bool complete = days > 0 && completed >= days;
    if (m_cupLight != nullptr) {
        m_cupLight->setVisible(complete);
    }
    if (m_cupAnim == nullptr) {
        // Without the armature no movement can end and trigger the win dialog, so it is opened
        // directly.
        if (complete && justCompleted) {
            LayerHandler::getInstance()->open(DIALOG_CHALLENGE_WIN, 2);
        }
        return;
    }
    m_cupAnim->setVisible(complete);
    if (!complete) {
        m_cupAnim->stop();
        return;
    }
    // A month that was already complete goes straight to the idle loop and opens no dialog.
    if (!justCompleted) {
        m_cupAnim->play(kMovementNormal, engine::Armature::PlayMode::Loop);
        return;
    }
    // The appear movement plays once, and its end starts the loop and opens the win dialog. The
    // callback removes itself first so that the loop cannot trigger it again. It has to be set
    // before play so that the end is not missed.
    m_cupAnim->setMovementCompleteCallback([](engine::Armature* armature, const std::string&) {
        armature->setMovementCompleteCallback(nullptr);
        armature->play(kMovementNormal, engine::Armature::PlayMode::Loop);
        LayerHandler::getInstance()->open(DIALOG_CHALLENGE_WIN, 2);
    });
    // If the movement cannot start, its end would never come, so the callback is withdrawn and its
    // two steps are done at once.
    if (!m_cupAnim->play(kMovementAppear, engine::Armature::PlayMode::Once)) {
        m_cupAnim->setMovementCompleteCallback(nullptr);
        m_cupAnim->play(kMovementNormal, engine::Armature::PlayMode::Loop);
        LayerHandler::getInstance()->open(DIALOG_CHALLENGE_WIN, 2);
    }
}

// [SECTION] Crown claim

void ChallengeDialog::updateView() {
    // The game stays hidden behind the dialog; willClosing makes it visible again.
    LayerHandler::getInstance()->setGameVisible(false);
    if (!m_claimPending) {
        return;
    }
    // The flag is cleared before anything else is tried, so a repeated call cannot start a second
    // claim.
    m_claimPending = false;
    engine::Scene* scene = runningScene();
    engine::Node* crown = scene != nullptr ? scene->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag) : nullptr;
    if (crown == nullptr || m_day < 1 || m_day > static_cast<int>(m_states.size())) {
        // The crown has gone since initView or the day is not valid, so the cup is raised to the
        // stored count without animation.
        refreshTrophyView(ChallengeManager::getInstance()->getDailyMonthCount(m_year, m_month), false);
        return;
    }
    runCrownClaim(crown);
}

void ChallengeDialog::runCrownClaim(engine::Node* crown) {
    m_claimRunning = true;
    const DayCell& cell = m_cells[static_cast<std::size_t>(m_day - 1)];
    // The crown and the cell have different parents, so the target goes through world space into
    // the coordinates of the crown's parent, which MoveTo works in.
    const engine::Vec2 world = m_calendar->convertToWorldSpace(cell.crown->getPosition());
    const engine::Vec2 target = crown->getParent()->convertToNodeSpace(world);
    const float scale = crown->getScale();
    crown->stopAllActions();
    // The crown flies to the cell, covers the number, swells, holds, shrinks to its old scale and
    // is then handed to onCrownLanded. After the flight this takes three times kCrownPulseSeconds.
    crown->runAction(engine::Sequence::create(
        engine::EaseExponentialIn::create(engine::MoveTo::create(kCrownFlySeconds, target)),
        engine::CallFunc::create([this] {
            if (m_day >= 1 && m_cells[static_cast<std::size_t>(m_day - 1)].number != nullptr) {
                m_cells[static_cast<std::size_t>(m_day - 1)].number->setVisible(false);
            }
            AudioHandler::getInstance()->playSound(kSoundCrownDown);
        }),
        engine::ScaleTo::create(kCrownPulseSeconds, scale * kCrownPulseScale), engine::DelayTime::create(kCrownPulseSeconds),
        engine::ScaleTo::create(kCrownPulseSeconds, scale),
        engine::CallFunc::create([this, crown] { onCrownLanded(crown); })));
}

void ChallengeDialog::onCrownLanded(engine::Node* crown) {
    crown->removeFromParent();
    if (m_calendar == nullptr || m_day < 1) {
        m_claimRunning = false;
        return;
    }
    const DayCell& cell = m_cells[static_cast<std::size_t>(m_day - 1)];
    // The cell's own crown takes the place of the flying one just removed, at the same spot.
    cell.crown->setVisible(true);
    AudioHandler::getInstance()->playSound(kSoundStarFly);
    const engine::Vec2 from = convertToNodeSpace(m_calendar->convertToWorldSpace(cell.crown->getPosition()));
    const int days = DaysInMonth(m_year, m_month);
    const int completed = ChallengeManager::getInstance()->getDailyMonthCount(m_year, m_month);
    // The trail aims at the level for the full stored count, while the bar still shows one day
    // fewer. With 15 of 30 days stored it ends at 50 percent.
    const engine::Vec2 to = cupFillPoint(days > 0 ? static_cast<float>(completed) * 100.0f / static_cast<float>(days) : 0.0f);
    engine::ParticleSystem* trail = engine::ParticleSystem::create(kTrailFile);
    if (trail == nullptr) {
        engine::log("Korrath ChallengeDialog: no particle %s", kTrailFile);
        // Without the trail the claim still has to finish, or m_claimRunning would stay set and
        // keep the month buttons blocked.
        onTrailEnd(nullptr);
        return;
    }
    trail->setPosition(from);
    addChild(trail, kTrailZOrder);
    trail->runAction(engine::Sequence::create(engine::MoveTo::create(kTrailSeconds, to),
                                              engine::CallFunc::create([this, trail] { onTrailEnd(trail); })));
}

void ChallengeDialog::onTrailEnd(engine::ParticleSystem* trail) {
    if (trail != nullptr) {
        // The trail stops emitting but is not removed at once, so particles already in the air can
        // fade before the node goes.
        trail->stopSystem();
        trail->setAutoRemoveOnFinish(true);
    }
    m_claimRunning = false;
    ChallengeManager* calendar = ChallengeManager::getInstance();
    const int completed = calendar->getDailyMonthCount(m_year, m_month);
    // Reaching the month's length passes justCompleted as true, so completing the last missing day
    // starts the celebration and the win dialog.
    refreshTrophyView(completed, completed >= DaysInMonth(m_year, m_month));
    std::unique_ptr<std::tm> next = calendar->getNextDailyGame2(m_year, m_month, m_day);
    // No further game comes back as null or as day 0; the stored date and the selection then stay
    // as they are.
    if (next != nullptr && next->tm_mday > 0) {
        GameData::getInstance()->setGameDailyDate(next->tm_year, next->tm_mon, next->tm_mday);
        selectDay(next->tm_mday);
    }
}

// The crown belongs to the scene and not to this dialog, so closing the dialog would not end its
// actions. They are stopped here because their callbacks hold a pointer to the dialog.
void ChallengeDialog::removeFlyingCrown() {
    engine::Scene* scene = runningScene();
    if (engine::Node* crown = scene != nullptr ? scene->getChildByTag(ChallengeRewardDialog::kFlyingCrownTag) : nullptr) {
        crown->stopAllActions();
        crown->removeFromParent();
    }
}

// [SECTION] Navigation and buttons

bool ChallengeDialog::showMonth(int year, int month, MonthStep step) {
    ChallengeManager* calendar = ChallengeManager::getInstance();
    const std::vector<int> states = calendar->getDailyMonthData(year, month, false);
    // An empty result means the month cannot be shown. It is tested before anything changes, so
    // the present month stays intact and the caller gets false.
    if (states.empty()) {
        return false;
    }
    const int length = static_cast<int>(states.size());
    const bool current = year == m_todayYear && month == m_todayMonth;
    // Searches backwards for the latest uncompleted day and returns 0 if there is none. With
    // states 0, 1, 1 and upTo 3 the result is 1. upTo must not exceed the month's length, hence
    // the min at the call below.
    auto lastOpen = [&states](int upTo) {
        for (int d = upTo; d >= 1; --d) {
            if (states[static_cast<std::size_t>(d - 1)] < 1) {
                return d;
            }
        }
        return 0;
    };
    int day = 0;
    // Stepping forward into the current month searches only up to today, since later days are
    // uncompleted too and would be found first. If today is the 10th and done but the 9th is open,
    // the 9th is chosen.
    if (step == MonthStep::Next && current) {
        day = lastOpen(std::min(m_todayDay, length));
        if (day == 0) {
            day = m_todayDay;
        }
    } else {
        // In other cases the whole month is searched, a finished month falls back to its last day,
        // and the current month is capped at today.
        day = lastOpen(length);
        if (day == 0) {
            day = length;
        }
        if (current) {
            day = std::min(day, m_todayDay);
        }
    }
    // A jump from the cup room plays neither sound.
    if (step == MonthStep::Previous) {
        AudioHandler::getInstance()->playSound(kSoundPrevMonth);
    } else if (step == MonthStep::Next) {
        AudioHandler::getInstance()->playSound(kSoundNextMonth);
    }
    initDailyView(year, month, day);
    initTrophyView();
    refreshTrophyView(calendar->getDailyMonthCount(year, month), false);
    return true;
}

void ChallengeDialog::onClickPrevMonth(engine::Ref*) {
    if (m_claimRunning) {
        return;
    }
    // January steps back to December of the year before. showMonth itself refuses a month that has
    // no data.
    showMonth(m_month == 1 ? m_year - 1 : m_year, m_month == 1 ? 12 : m_month - 1, MonthStep::Previous);
}

void ChallengeDialog::onClickNextMonth(engine::Ref*) {
    if (m_claimRunning) {
        return;
    }
    showMonth(m_month == 12 ? m_year + 1 : m_year, m_month == 12 ? 1 : m_month + 1, MonthStep::Next);
}

void ChallengeDialog::onClickCupRoom(engine::Ref*) {
    if (isClosing() || m_claimRunning) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    LayerHandler::getInstance()->open(DIALOG_CHALLENGE_EXHIBIT, -1);
}

void ChallengeDialog::msgDailySelectMonth(engine::Ref* object) {
    // The message is dropped when it has another type, carries no date, or arrives during a claim,
    // whose callbacks still need the shown month.
    auto* info = dynamic_cast<MessageInfo*>(object);
    if (info == nullptr || !info->hasDate() || m_claimRunning) {
        return;
    }
    showMonth(info->getDate().tm_year, info->getDate().tm_mon, MonthStep::CupRoom);
}

void ChallengeDialog::onClickPlay(engine::Ref*) {
    if (isClosing() || stateOf(m_day) >= 1 || !isPlayable(m_day)) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    PlatformFunc::logFBNullParamEvent(kEventPlay);
    GameData* data = GameData::getInstance();
    // The date is stored before the notification goes out, so whoever handles kMsgGameDaily can
    // read the chosen day.
    data->setGameDailyDate(m_year, m_month, m_day);
    const EnterGameType mode = data->getGameMode();
    // Only these two modes are remembered, so a daily game never replaces the mode that
    // willClosing returns to.
    if (mode == ENTER_WINNING || mode == ENTER_RANDOM) {
        data->setLastNormalMode(mode);
    }
    if (data->getIsFixedIdFrontGame()) {
        data->setIsFixedIdFrontGame(false);
    }
    // This is set before the close begins; otherwise willClosing could post a normal game
    // alongside the daily one.
    m_started = true;
    toCloseLayer(true);
    engine::NotificationCenter::getInstance()->postNotification(kMsgGameDaily, MessageInfo::create(ENTER_DAILY));
}

void ChallengeDialog::willClosing() {
    removeFlyingCrown();
    m_claimRunning = false;
    LayerHandler::getInstance()->setGameVisible(true);
    // After parameter 2, closing without choosing a daily game starts a normal one: random if that
    // was the last normal mode, fixed in every other case.
    if (getDialogParam() == 2 && !m_started) {
        const bool random = GameData::getInstance()->getLastNormalMode() == ENTER_RANDOM;
        engine::NotificationCenter::getInstance()->postNotification(random ? kMsgGameRandom : kMsgGameFixed);
    }
}

// [SECTION] Getters

engine::ImageView* ChallengeDialog::getDayBackground(int day) const {
    // Days count from 1. A day past the end of the shown month but within kCellCount still returns
    // its hidden node; outside that range the result is null.
    return day >= 1 && day <= kCellCount ? m_cells[static_cast<std::size_t>(day - 1)].background : nullptr;
}

engine::Text* ChallengeDialog::getDayText(int day) const {
    return day >= 1 && day <= kCellCount ? m_cells[static_cast<std::size_t>(day - 1)].number : nullptr;
}

engine::Sprite* ChallengeDialog::getDayCrown(int day) const {
    return day >= 1 && day <= kCellCount ? m_cells[static_cast<std::size_t>(day - 1)].crown : nullptr;
}

float ChallengeDialog::getColumnX(int header) const {
    // Header 1 is Monday and 7 is Sunday. An invalid header gives 0, which by itself cannot be
    // told from a column placed at 0.
    return header >= 1 && header <= kColumnCount ? m_columnX[static_cast<std::size_t>(header - 1)] : 0.0f;
}
