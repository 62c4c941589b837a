/*
 * Shows stored play statistics for one draw mode at a time, as two columns of six texts. initView
 * finds the layout's nodes once, caches them as plain pointers and wires the tabs and the reset
 * button. A tab click slides the marker first; when it arrives, applyTabLook recolours the
 * captions and initGradeData copies the numbers from GameData through formatColumn into the texts.
 * Both ways of resetting clear GameData before calling initGradeData again, because the dialog
 * keeps no copy of the numbers. m_tab and m_tabMoving are the state that the click, the slide and
 * the refill share.
 */
#include "player/GradeDialog.h"

#include <algorithm>
#include <cstdio>

#include "challenge/LocalDate.h"
#include "engine/action/CallFunc.h"
#include "engine/action/MoveTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "player/GameData.h"
#include "player/PlayerMessages.h"
#include "ui/AlterLayer.h"
#include "ui/LayerHandler.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "GradeLayer.csb";
constexpr const char* kTitleKey = "grade_grade";
constexpr const char* kNodeTop = "Node_Top";
constexpr const char* kNodeTopBg = "Img_TopBg";
constexpr const char* kNodeTabBar = "tab_bg";
constexpr const char* kNodeTabMarker = "tab_marker";
// Index 0 belongs to tab 1 and index 1 to tab 2; kKeyTab, m_tabs and m_tabTexts use the same
// order.
constexpr const char* kNodeTab[] = {"tab_1", "tab_2"};
constexpr const char* kNodeTabText = "txt";
constexpr const char* kNodeResetBtn = "resetBtn";
constexpr const char* kNodeButtonText = "txt";
constexpr const char* kNodeTitleFixed = "txt_title_w";
constexpr const char* kNodeTitleRandom = "txt_title_r";
constexpr const char* kNodeBoxFixed = "box_w";
constexpr const char* kNodeBoxRandom = "box_r";

constexpr const char* kKeyTab[] = {"grade_one_card", "grade_three_card"};
constexpr const char* kKeyReset = "grade_reset";
constexpr const char* kKeyFixed = "grade_winning";
constexpr const char* kKeyRandom = "grade_random";
constexpr const char* kKeyResetQuery = "reset_query";
// The order must match the indexes filled in formatColumn, since caption and value are paired by
// row number alone.
constexpr const char* kRowKeys[GradeDialog::kRowCount] = {"grade_game",      "grade_won",       "grade_percent",
                                                          "grade_best_step", "grade_best_time", "grade_best_score"};

constexpr const char* kEmptyCount = "--";
constexpr const char* kEmptyRate = "0.0%";
constexpr const char* kEmptyTime = "-:-";

/// Points between the top bar and the panel, and under the panel.
constexpr float kPanelMargin = 16.0f;
const engine::Color4B kTabTextOn(255, 255, 255, 255);
const engine::Color4B kTabTextOff(58, 66, 82, 255);

// Builds the node name of one cell: kind "val", fixed true and row 3 give "txt_val_w3"; with fixed
// false it is "txt_val_r3".
std::string rowNode(const char* kind, bool fixed, int row) {
    return std::string("txt_") + kind + "_" + (fixed ? "w" : "r") + std::to_string(row);
}

// Zero and negative values both become "--"; 1 is the first value printed as a number.
std::string countText(int value) {
    return value < 1 ? std::string(kEmptyCount) : std::to_string(value);
}

}  // namespace

// Pure function of its argument: it touches no node and no stored data. The indexes 0 to 5 are
// layout rows 1 to 6, in the order of kRowKeys.
std::array<std::string, GradeDialog::kRowCount> GradeDialog::formatColumn(const GradeValues& values) {
    std::array<std::string, kRowCount> texts;
    texts[0] = countText(values.games);
    texts[1] = countText(values.wins);
    // The test on games keeps the division below from dividing by zero; no wins gives the same
    // "0.0%" without calculating.
    if (values.games < 1 || values.wins < 1) {
        texts[2] = kEmptyRate;
    } else {
        char buffer[32];
        // The casts matter, as dividing the ints would drop the fraction: 1 win in 3 games gives
        // 33.33..., printed as "33.3%".
        const double rate = static_cast<double>(values.wins) / static_cast<double>(values.games) * 100.0;
        std::snprintf(buffer, sizeof buffer, "%.1f%%", rate);
        texts[2] = buffer;
    }
    texts[3] = countText(values.bestStep);
    // Zero seconds means no best time yet, so it takes the empty form instead of being formatted
    // as a time.
    texts[4] = values.bestTime < 1 ? std::string(kEmptyTime) : FormatDate(values.bestTime, false);
    texts[5] = countText(values.bestScore);
    return texts;
}

GradeDialog* GradeDialog::create() {
    return engine::createObject<GradeDialog>();
}

GradeDialog::GradeDialog() {
    m_openStyle = OPEN_STYLE_RIGHT;
}

// The list is built by the lambda on the first call and the same object is returned afterwards. It
// repeats by hand the nodes that initView and fitToWindow look up, so a node renamed or added
// there has to be changed here as well.
const LayoutNodeList& GradeDialog::layoutNodes() {
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodePanel, kNodeClose, kNodeTitle, kNodeTop, kNodeTopBg}};
        const std::string panel = std::string(kNodePanel) + "/";
        list.nodePaths.push_back(panel + kNodeTabBar + "/" + kNodeTabMarker);
        for (const char* tab : kNodeTab) {
            list.nodePaths.push_back(panel + kNodeTabBar + "/" + tab + "/" + kNodeTabText);
        }
        list.nodePaths.push_back(panel + kNodeResetBtn + "/" + kNodeButtonText);
        list.nodePaths.push_back(panel + kNodeBoxFixed + "/" + kNodeTitleFixed);
        list.nodePaths.push_back(panel + kNodeBoxRandom + "/" + kNodeTitleRandom);
        // Adds a caption and a value for both columns of each row, 6 x 2 x 2 = 24 paths; row 1
        // starts with the panel's "box_w/txt_key_w1" and "box_w/txt_val_w1".
        for (int row = 1; row <= kRowCount; ++row) {
            for (bool fixed : {true, false}) {
                const std::string box = panel + (fixed ? kNodeBoxFixed : kNodeBoxRandom) + "/";
                list.nodePaths.push_back(box + rowNode("key", fixed, row));
                list.nodePaths.push_back(box + rowNode("val", fixed, row));
            }
        }
        return list;
    }();
    return nodes;
}

void GradeDialog::initResource() {}

// Forgets the nodes without releasing them, since the pointers hold no reference. It also returns
// to tab 1 and clears m_tabMoving, so a slide that never finished cannot leave the tabs locked.
void GradeDialog::resetView() {
    m_tab = kTabOne;
    m_tabMoving = false;
    m_hidSetting = false;
    m_tabMarker = nullptr;
    m_tabs.fill(nullptr);
    m_tabTexts.fill(nullptr);
    m_resetBtn = nullptr;
    m_fixedValues.fill(nullptr);
    m_randomValues.fill(nullptr);
    m_fixedKeys.fill(nullptr);
    m_randomKeys.fill(nullptr);
}

void GradeDialog::addNotificationObserver() {
    BaseDialog::addNotificationObserver();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Removing first keeps a single registration when this runs more than once; otherwise one
    // message would run the reset twice.
    center->removeObserver(this, kMsgSetGradeReset);
    center->addObserver(this, kMsgSetGradeReset, [this](engine::Ref* object) { msgSetGradeReset(object); });
}

void GradeDialog::initView() {
    // Without the layout there is nothing to look up, so the node pointers stay as they were.
    if (!initFullCSB(kLayoutFile, kTitleKey)) {
        return;
    }
    fitToWindow();
    engine::Node* tabBar = findChildByName(kNodeTabBar, m_rootPanel);
    m_tabMarker = findImageViewByName(kNodeTabMarker, tabBar);
    for (int i = 0; i < 2; ++i) {
        m_tabs[i] = findLayoutByName(kNodeTab[i], tabBar);
        // A missing tab leaves its slot null and gets no click handler; the rest of the dialog is
        // still set up.
        if (m_tabs[i] == nullptr) {
            continue;
        }
        m_tabTexts[i] = findTextByName(kNodeTabText, m_tabs[i]);
        addMultiLangText(m_tabTexts[i], kKeyTab[i]);
        // Handlers are given the 1-based tab number, not the array index: i = 0 calls
        // onClickTab(1).
        const int tab = i + 1;
        addLayoutManage(m_tabs[i], [this, tab](engine::Widget*) { onClickTab(tab); }, BUTTON_EFFECT_NONE);
    }
    m_resetBtn = findButtonByName(kNodeResetBtn, m_rootPanel, BUTTON_EFFECT_SHRINK);
    if (m_resetBtn != nullptr) {
        addMultiLangText(findTextByName(kNodeButtonText, m_resetBtn), kKeyReset);
        m_resetBtn->addClickEventListener([this](engine::Ref* sender) { onClickReset(sender); });
        addButtonManage(m_resetBtn);
    }
    engine::Node* boxFixed = findChildByName(kNodeBoxFixed, m_rootPanel);
    engine::Node* boxRandom = findChildByName(kNodeBoxRandom, m_rootPanel);
    addMultiLangText(findTextByName(kNodeTitleFixed, boxFixed), kKeyFixed);
    addMultiLangText(findTextByName(kNodeTitleRandom, boxRandom), kKeyRandom);
    for (int row = 1; row <= kRowCount; ++row) {
        // Node names count rows from 1 and the arrays from 0, so "txt_key_w3" is kept at index 2.
        m_fixedKeys[row - 1] = findTextByName(rowNode("key", true, row), boxFixed);
        m_randomKeys[row - 1] = findTextByName(rowNode("key", false, row), boxRandom);
        m_fixedValues[row - 1] = findTextByName(rowNode("val", true, row), boxFixed);
        m_randomValues[row - 1] = findTextByName(rowNode("val", false, row), boxRandom);
        addMultiLangText(m_fixedKeys[row - 1], kRowKeys[row - 1]);
        addMultiLangText(m_randomKeys[row - 1], kRowKeys[row - 1]);
    }
    // m_tab must be set before the next two calls: applyTabLook reads it to pick the lit caption
    // and to put the marker straight on its tab, without a slide.
    m_tab = kTabOne;
    applyTabLook();
    initGradeData(m_tab);
}

// Worked example: window height 1000, top inset 40, bar 60, bottom inset 20. The panel's top lands
// at 1000 - 40 - 60 - 16 = 884 and the room is 884 - 20 - 16 = 848, so a panel 1060 high is scaled
// by 848 / 1060 = 0.8.
void GradeDialog::fitToWindow() {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    const float safeTop = PlatformFunc::getSafeAreaTopHeight();
    const float safeBottom = static_cast<float>(PlatformFunc::getSafeAreaBottomHeight());
    float topBarHeight = 0.0f;
    if (engine::Node* top = findChildByName(kNodeTop)) {
        top->setPositionY(win.height - safeTop);
        if (engine::ImageView* topBg = findImageViewByName(kNodeTopBg, top)) {
            // The bar's height is read before the background is stretched over the inset, because
            // the inset is subtracted separately below. Run this once per loaded layout: a second
            // pass would read the stretched height and add the inset again.
            topBarHeight = topBg->getContentSize().height;
            topBg->setContentSize(engine::Size(win.width, topBarHeight + safeTop));
        }
    }
    if (m_rootPanel == nullptr) {
        return;
    }
    // The panel hangs from its top edge; on a short window it is scaled down to the room left.
    const float top = win.height - safeTop - topBarHeight - kPanelMargin;
    m_rootPanel->setPositionY(top);
    const float room = top - safeBottom - kPanelMargin;
    const float height = m_rootPanel->getContentSize().height;
    // A panel that fits keeps its scale. The test for positive room prevents a zero or negative
    // scale, which would hide or flip the panel.
    if (height > room && room > 0.0f) {
        m_rootPanel->setScale(room / height);
    }
}

void GradeDialog::updateView() {
    LayerHandler* handler = LayerHandler::getInstance();
    // Remembers whether the settings were open, so that willClosing brings them back only if they
    // were hidden here.
    m_hidSetting = handler->isOpen(DIALOG_SETTING);
    if (m_hidSetting) {
        handler->hide(DIALOG_SETTING);
    }
}

void GradeDialog::willClosing() {
    if (m_hidSetting) {
        // Cleared before showing, so a second call does not show the settings again.
        m_hidSetting = false;
        LayerHandler::getInstance()->show(DIALOG_SETTING, getLocalZOrder() - 1);
    }
}

engine::Layout* GradeDialog::getTabButton(int tab) const {
    // Tab numbers 1 and 2 map to indexes 0 and 1; any other number gives null rather than an index
    // outside the array.
    return tab == kTabOne || tab == kTabThree ? m_tabs[tab - 1] : nullptr;
}

engine::Text* GradeDialog::getValueText(bool fixed, int row) const {
    // Rows are 1-based, so 0 and 7 are both refused. Inside the range the result can still be null
    // if the layout lacks that text.
    if (row < 1 || row > kRowCount) {
        return nullptr;
    }
    return fixed ? m_fixedValues[row - 1] : m_randomValues[row - 1];
}

engine::Text* GradeDialog::getKeyText(bool fixed, int row) const {
    if (row < 1 || row > kRowCount) {
        return nullptr;
    }
    return fixed ? m_fixedKeys[row - 1] : m_randomKeys[row - 1];
}

// [SECTION] Tabs and values

void GradeDialog::onClickTab(int tab) {
    // Clicks during a slide are dropped, not queued, and unknown tab numbers are refused before
    // they can reach m_tab.
    if (m_tabMoving || tab == m_tab || (tab != kTabOne && tab != kTabThree)) {
        return;
    }
    AudioHandler::getInstance()->playSound(kSoundSwitchPage);
    // Changes before the marker moves, so during the slide getTab already reports the new tab
    // while the texts still show the old one.
    m_tab = tab;
    engine::Layout* target = getTabButton(tab);
    // With nothing to slide, the switch is completed at once. m_tabMoving stays false here,
    // because no callback would follow to clear it.
    if (m_tabMarker == nullptr || target == nullptr) {
        applyTabLook();
        initGradeData(m_tab);
        return;
    }
    m_tabMoving = true;
    m_tabMarker->stopAllActions();
    // The target's position can be used directly because the marker and the tabs are siblings
    // under the tab bar and share its coordinates.
    m_tabMarker->runAction(engine::Sequence::create(engine::MoveTo::create(kTabMoveSeconds, target->getPosition()),
                                                    engine::CallFunc::create([this] {
                                                        // Must be cleared before applyTabLook, which leaves
                                                        // the marker alone while the flag is set.
                                                        m_tabMoving = false;
                                                        applyTabLook();
                                                        initGradeData(m_tab);
                                                    })));
}

void GradeDialog::applyTabLook() {
    for (int i = 0; i < 2; ++i) {
        if (m_tabTexts[i] != nullptr) {
            m_tabTexts[i]->setTextColor(i + 1 == m_tab ? kTabTextOn : kTabTextOff);
        }
    }
    // Snaps the marker onto the shown tab, but not during a slide, where it would disturb the
    // running move.
    if (m_tabMarker != nullptr && !m_tabMoving) {
        if (engine::Layout* target = getTabButton(m_tab)) {
            m_tabMarker->setPosition(target->getPosition());
        }
    }
}

// The braces fill GradeValues by position: games, wins, best step, best time, best score. As all
// five are ints, swapping two getters would still compile and show values in the wrong rows.
void GradeDialog::initGradeData(int tab) {
    const GameData* data = GameData::getInstance();
    GradeValues fixed;
    GradeValues random;
    // Any tab other than kTabThree reads the draw-one statistics.
    if (tab == kTabThree) {
        fixed = {data->getGameCountOfThree(), data->getWinCountOfThree(), data->getBestStepOfThree(),
                 data->getBestTimeOfThree(), data->getBestScoreOfThree()};
        random = {data->getGameCountOfThreeR(), data->getWinCountOfThreeR(), data->getBestStepOfThreeR(),
                  data->getBestTimeOfThreeR(), data->getBestScoreOfThreeR()};
    } else {
        fixed = {data->getGameCount(), data->getWinCount(), data->getBestStep(), data->getBestTime(),
                 data->getBestScore()};
        random = {data->getGameCountR(), data->getWinCountR(), data->getBestStepR(), data->getBestTimeR(),
                  data->getBestScoreR()};
    }
    const auto fixedTexts = formatColumn(fixed);
    const auto randomTexts = formatColumn(random);
    for (int i = 0; i < kRowCount; ++i) {
        if (m_fixedValues[i] != nullptr) {
            m_fixedValues[i]->setString(fixedTexts[i]);
        }
        if (m_randomValues[i] != nullptr) {
            m_randomValues[i]->setString(randomTexts[i]);
        }
    }
}

// [SECTION] Reset

void GradeDialog::onClickReset(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    // The click itself changes no data; the clearing waits in the callback set below. A null alert
    // ends the attempt with the statistics untouched.
    AlterLayer* alter = LayerHandler::getInstance()->showAlter(kKeyResetQuery, ALTER_TWO_BUTTONS, nullptr);
    if (alter == nullptr) {
        return;
    }
    // The alert may outlive this dialog's view: keep the dialog, and refill only while it is open.
    engine::RefPtr<GradeDialog> self(this);
    alter->setSureCallback([self] {
        // The statistics are cleared even if the dialog is closing by then; only the refill
        // depends on it. m_tab is read at that moment, so the refill follows the tab shown when
        // the player confirms.
        GameData::getInstance()->resetBest();
        if (!self->isClosing()) {
            self->initGradeData(self->m_tab);
        }
    });
}

void GradeDialog::msgSetGradeReset(engine::Ref*) {
    // Clear first, then refill: initGradeData reads GameData afresh, so the other order would
    // leave the old numbers on screen.
    GameData::getInstance()->resetBest();
    initGradeData(m_tab);
}
