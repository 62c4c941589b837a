/*
 * Builds the settings list and turns a tap on a row into a changed setting, another dialog or a
 * platform call. The constructor picks one of two row sets, which decides both the layout file and
 * the order of the text keys. resetView sizes the row and switch lists, and layOutRows fills them
 * by index while fitting the rows into the height left under the top bar. Each row carries its
 * index as a tag; onClickItem turns it back into a key and acts on that. The toggles store the new
 * value in GameData before they move the switch.
 */
#include "app/SettingDialog.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"
#include "platform/GDPRSdk.h"
#include "platform/PlatformFunc.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "ui/AlterLayer.h"
#include "ui/LayerHandler.h"
#include "ui/SwitchButton.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "SetLayer.csb";
constexpr const char* kLayoutFileCMP = "SetLayerCMP.csb";
constexpr const char* kTitleKey = "set_set";
constexpr const char* kNodeTop = "Node_Top";
constexpr const char* kNodeTopBg = "Img_TopBg";
constexpr const char* kNodeTabBg = "Img_TabBg";
constexpr const char* kNodeRow = "item";    // + n, 1-based
constexpr const char* kNodeText = "text_";  // + n
constexpr const char* kNodeIcon = "icon";
constexpr const char* kNodeSplit = "split";
constexpr const char* kNodeArrow = "arrow";

// [SECTION] Rows
constexpr const char* kKeySound = "set_sound";
constexpr const char* kKeyAutoHint = "set_auto_hint";
constexpr const char* kKeyLeftHand = "set_left_hand";
constexpr const char* kKeyGrade = "set_grade";
constexpr const char* kKeyThreeCard = "set_3_card";
constexpr const char* kKeyLanguage = "set_language";
constexpr const char* kKeyHow = "set_how";
constexpr const char* kKeyCMP = "set_CMP";
constexpr const char* kKeyPrivate = "set_private";
constexpr const char* kKeyShare = "set_share";
constexpr const char* kKeyQuit = "quit_quit";

constexpr const char* kAlertDaily = "chalelnge_mode";
constexpr const char* kAlertModeTip = "mode_tip";

constexpr const char* kEventLeftOn = "left_on";
constexpr const char* kEventGradeOpen = "sta_open";
constexpr const char* kEventThreeOn = "3card_on";
constexpr const char* kEventShare = "e_btn_share_click";
constexpr const char* kEventManageData = "e_manage_data_click";
constexpr const char* kEventManageDataSelect = "e_manage_data_click_select";
constexpr const char* kParamAdLevel = "AdLevel";

constexpr int kGuideFromSettings = 2;
/// Row indexes that end a section (their split is a gap); the same in both row sets.
constexpr int kSectionEnds[] = {2, 3, 4};
/// Row indexes with a switch; the same in both row sets.
constexpr int kSwitchRows[] = {0, 1, 2, 4};

// The consent row comes after the first seven keys, so indexes 0 to 6 mean the same in both sets,
// and the index tables above rely on that. Without it there are ten rows and "set_private" has
// index 7; with it there are eleven and "set_private" moves to 8. The order must match the
// numbered rows of the layout, index 0 being "item1".
std::vector<std::string> rowKeys(bool cmp) {
    std::vector<std::string> keys = {kKeySound, kKeyAutoHint, kKeyLeftHand, kKeyGrade, kKeyThreeCard, kKeyLanguage,
                                     kKeyHow};
    if (cmp) {
        keys.emplace_back(kKeyCMP);
    }
    for (const char* key : {kKeyPrivate, kKeyShare, kKeyQuit}) {
        keys.emplace_back(key);
    }
    return keys;
}

// The parameter type fixes the length at four, so adding or removing a switch row means changing
// this signature too.
bool contains(const int (&list)[4], int value) {
    return std::find(std::begin(list), std::end(list), value) != std::end(list);
}
bool endsSection(int index) {
    return std::find(std::begin(kSectionEnds), std::end(kSectionEnds), index) != std::end(kSectionEnds);
}

LayoutNodeList makeNodes(const char* file, bool cmp) {
    LayoutNodeList list{file, {BaseLayer::kNodePanel, BaseLayer::kNodeClose, BaseLayer::kNodeTitle, kNodeTop, kNodeTopBg, kNodeTabBg}};
    const int count = static_cast<int>(rowKeys(cmp).size());
    for (int n = 1; n <= count; ++n) {
        const std::string row = std::string(BaseLayer::kNodePanel) + "/" + kNodeRow + std::to_string(n) + "/";
        for (const std::string& child : {std::string(kNodeIcon), std::string(kNodeSplit), std::string(kNodeArrow),
                                         kNodeText + std::to_string(n)}) {
            list.nodePaths.push_back(row + child);
        }
    }
    return list;
}

void post(const char* message) {
    engine::NotificationCenter::getInstance()->postNotification(message);
}

}  // namespace

SettingDialog* SettingDialog::create() {
    return engine::createObject<SettingDialog>();
}

SettingDialog::SettingDialog() {
    m_openStyle = OPEN_STYLE_LEFT;
    m_hideGame = true;
    // Asked once and kept: initView picks the layout file from this value and the keys below come
    // from it too. If the two disagreed, labels and actions would land on the wrong rows.
    m_isCMP = GDPRSdk::isGDPRCountry();
    m_rowKeys = rowKeys(m_isCMP);
    setRegisterMultiLang(true);
}

const LayoutNodeList& SettingDialog::layoutNodes() {
    static const LayoutNodeList nodes = makeNodes(kLayoutFile, false);
    return nodes;
}

const LayoutNodeList& SettingDialog::layoutNodesCMP() {
    static const LayoutNodeList nodes = makeNodes(kLayoutFileCMP, true);
    return nodes;
}

std::string SettingDialog::getRowKey(int index) const {
    return index >= 0 && index < getRowCount() ? m_rowKeys[index] : std::string();
}

engine::Layout* SettingDialog::getRow(int index) const {
    return index >= 0 && index < static_cast<int>(m_rows.size()) ? m_rows[index] : nullptr;
}

SwitchButton* SettingDialog::getSwitch(int index) const {
    return index >= 0 && index < static_cast<int>(m_switches.size()) ? m_switches[index] : nullptr;
}

void SettingDialog::initResource() {}

// Has to run before layOutRows, which writes into both lists by index without a bounds check. The
// entries that stay null stand for rows the layout lacks and for rows with no switch.
void SettingDialog::resetView() {
    m_switches.assign(m_rowKeys.size(), nullptr);
    m_rows.assign(m_rowKeys.size(), nullptr);
    m_shrink = 0.0f;
}

// Hides the game behind the list; willClosing shows it again, so the two calls must stay paired.
void SettingDialog::updateView() {
    LayerHandler::getInstance()->setGameVisible(false);
}

void SettingDialog::willClosing() {
    LayerHandler::getInstance()->setGameVisible(true);
}

// [SECTION] View

void SettingDialog::initView() {
    if (!initFullCSB(m_isCMP ? kLayoutFileCMP : kLayoutFile, kTitleKey)) {
        return;
    }
    const float safeTop = PlatformFunc::getSafeAreaTopHeight();
    const float safeBottom = static_cast<float>(PlatformFunc::getSafeAreaBottomHeight());
    float topBarHeight = 0.0f;
    layOutTopBar(safeTop, safeBottom, topBarHeight);
    if (m_rootPanel == nullptr) {
        return;
    }
    // With a window 1280 high, a safe top of 40, a bar of 100 and a safe bottom of 20, the panel's
    // y is 1140 and the rows get 1120.
    const float winHeight = engine::Director::getInstance()->getVisibleSize().height;
    m_rootPanel->setPositionY(winHeight - (topBarHeight + safeTop));
    layOutRows(winHeight - (topBarHeight + safeTop) - safeBottom);
}

void SettingDialog::layOutTopBar(float safeTop, float safeBottom, float& topBarHeight) {
    const engine::Size win = engine::Director::getInstance()->getVisibleSize();
    engine::Node* top = findChildByName(kNodeTop);
    if (top != nullptr) {
        top->setPositionY(win.height - safeTop);
    }
    if (m_closeBtn != nullptr) {
        m_closeBtn->setPositionX(55.0f - win.width / 2.0f);
    }
    if (engine::ImageView* topBg = findImageViewByName(kNodeTopBg, top)) {
        topBarHeight = topBg->getContentSize().height;
        // The background grows to fill the safe area above the bar, while topBarHeight keeps the
        // height without it, because initView adds safeTop itself.
        topBg->setContentSize(engine::Size(win.width, topBarHeight + safeTop));
    }
    if (engine::ImageView* tabBg = findImageViewByName(kNodeTabBg)) {
        tabBg->setContentSize(engine::Size(win.width, safeBottom));
    }
}

void SettingDialog::layOutRows(float freeHeight) {
    const float panelHeight = m_rootPanel->getContentSize().height;
    const float divisor = static_cast<float>(getRowCount() + 3);
    // The rows and the three section gaps share the missing height equally, hence the row count
    // plus 3. With ten rows, a panel 1300 high and 1170 free, each of the 13 parts gives up 10. A
    // panel that already fits is not stretched.
    m_shrink = freeHeight < panelHeight ? (panelHeight - freeHeight) / divisor : 0.0f;
    GameData* data = GameData::getInstance();
    // Indexed by row, so the order must follow rowKeys. The false at index 3 only holds the place
    // of the grade row, which has no switch.
    const bool switchStates[] = {data->getSoundEnable(), data->getIsAutoTip(), data->getIsLeftHand(), false,
                                 data->getIsThreeCard()};
    float sum = 0.0f;
    for (int index = 0; index < getRowCount(); ++index) {
        const int n = index + 1;
        engine::Layout* row = findLayoutByName(kNodeRow + std::to_string(n), m_rootPanel);
        if (row == nullptr) {
            // A missing row adds nothing to sum, so the rows after it close up.
            continue;
        }
        m_rows[index] = row;
        const float height = row->getContentSize().height - m_shrink;
        // sum is the height used so far, counted down from the panel's top: with rows 90 high, the
        // first three get panelHeight, panelHeight - 90 and panelHeight - 180.
        row->setPositionY(panelHeight - sum);
        row->setContentSize(engine::Size(row->getContentSize().width, height));
        for (const char* name : {kNodeIcon, kNodeArrow}) {
            if (engine::Node* node = findChildByName(name, row)) {
                node->setPositionY(height / 2.0f);
            }
        }
        engine::Text* text = findTextByName(kNodeText + std::to_string(n), row);
        if (text != nullptr) {
            text->setPositionY(height / 2.0f);
            text->setLocalZOrder(kTextZOrder);
            addMultiLangText(text, m_rowKeys[index]);
        }
        sum += height;
        if (engine::ImageView* split = findImageViewByName(kNodeSplit, row)) {
            split->setPositionY(0.0f);
            // Only at a section end does the split take height of its own; elsewhere it sits at y
            // 0 of its row and does not move the next one. The max keeps a split thinner than the
            // shrink from getting a negative height.
            if (endsSection(index)) {
                const engine::Size& size = split->getContentSize();
                split->setContentSize(engine::Size(size.width, std::max(0.0f, size.height - m_shrink)));
                sum += split->getContentSize().height;
            }
        }
        if (contains(kSwitchRows, index)) {
            if (SwitchButton* button = SwitchButton::create(switchStates[index])) {
                const float width = button->getContentSize().width;
                button->setPosition(row->getContentSize().width - width / 2.0f - kSwitchRightMargin, height / 2.0f);
                row->addChild(button, kSwitchZOrder);
                m_switches[index] = button;
            }
        }
        // The tag is what leads a tapped row back to its key, so it must be the 0-based index and
        // not the n used in the node names.
        row->setTag(index);
        addLayoutManage(row, [this](engine::Widget* sender) { onClickItem(sender); }, BUTTON_EFFECT_NONE);
    }
}

// [SECTION] Rows

void SettingDialog::onClickItem(engine::Ref* sender) {
    auto* row = dynamic_cast<engine::Node*>(sender);
    if (row == nullptr || isClosing()) {
        return;
    }
    const int index = row->getTag();
    const std::string key = getRowKey(index);
    LayerHandler* handler = LayerHandler::getInstance();
    // Leaves before the shared click at the end: toggleSound plays its own, and only when the
    // sound has just been turned on.
    if (key == kKeySound) {
        toggleSound(index);
        return;  // its own click rule
    }
    if (key == kKeyAutoHint) {
        toggleAutoHint(index);
    } else if (key == kKeyLeftHand) {
        toggleLeftHand(index);
    } else if (key == kKeyGrade) {
        PlatformFunc::logFBNullParamEvent(kEventGradeOpen);
        handler->open(DIALOG_GRADE);
    } else if (key == kKeyThreeCard) {
        toggleThreeCard(index);
    } else if (key == kKeyLanguage) {
        handler->open(DIALOG_LANGUAGE);
    } else if (key == kKeyHow) {
        handler->open(DIALOG_GUIDE, kGuideFromSettings);
    } else if (key == kKeyCMP) {
        openConsentForm();
    } else if (key == kKeyPrivate) {
        engine::UrlOpener::openURL(kPrivacyUrl);
    } else if (key == kKeyShare) {
        PlatformFunc::logFBNullParamEvent(kEventShare);
        PlatformFunc::shareText(kShareText);
    } else if (key == kKeyQuit) {
        handler->open(DIALOG_QUIT_GAME);
    } else {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
}

void SettingDialog::setSwitch(int index, bool on) {
    if (SwitchButton* button = getSwitch(index)) {
        button->setSwitch(on, true);
    }
}

void SettingDialog::toggleSound(int index) {
    GameData* data = GameData::getInstance();
    const bool on = !data->getSoundEnable();
    data->setSoundEnable(on);
    setSwitch(index, on);
    if (on) {
        AudioHandler::getInstance()->playClickSound();
    }
}

void SettingDialog::toggleAutoHint(int index) {
    GameData* data = GameData::getInstance();
    const bool on = !data->getIsAutoTip();
    data->setIsAutoTip(on);
    setSwitch(index, on);
    if (!on) {
        post(kMsgSetAutoHint);
    }
}

void SettingDialog::toggleLeftHand(int index) {
    GameData* data = GameData::getInstance();
    const bool on = !data->getIsLeftHand();
    data->setIsLeftHand(on);
    setSwitch(index, on);
    if (on) {
        PlatformFunc::logFBNullParamEvent(kEventLeftOn);
    }
    // Posted for both directions and after the store, so an observer that reads the setting on
    // this message finds the new value.
    post(kMsgSetLeftHand);
}

void SettingDialog::toggleThreeCard(int index) {
    GameData* data = GameData::getInstance();
    LayerHandler* handler = LayerHandler::getInstance();
    // In a daily game the setting and its switch stay as they were and only the alert appears; the
    // click sound still follows in onClickItem.
    if (data->isDailyGame()) {
        handler->showAlter(kAlertDaily, ALTER_ONE_BUTTON, nullptr);
        return;
    }
    const bool on = !data->getIsThreeCard();
    data->setIsThreeCard(on);
    setSwitch(index, on);
    if (on) {
        PlatformFunc::logFBNullParamEvent(kEventThreeOn);
    }
    handler->showAlter(kAlertModeTip, ALTER_ONE_BUTTON, nullptr);
}

void SettingDialog::openConsentForm() {
    // The callback captures nothing and touches no member, so it does not depend on the dialog
    // still being open when it runs. It ignores both arguments and reads the ad level at that
    // moment, to log what holds after the form.
    GDPRSdk::updateGDPR([](bool, int) {
        const int level = GDPRSdk::getAdLevels();
        engine::log("Korrath AdLevel: %d", level);
        PlatformFunc::logFBParamsEvent(kEventManageDataSelect, kParamAdLevel, std::to_string(level));
    });
    PlatformFunc::logFBNullParamEvent(kEventManageData);
}
