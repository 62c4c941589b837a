/*
 * Shows the cards of one face with their progress and lets the player switch to that face.
 * initView takes the face id from the dialog parameter, completes a cup face if it is due, loads
 * the layout and then fills the grid, the count and the bar. It ends with refreshUseButton, which
 * derives m_useState from the catalogue. onClickUse relies on that stored state instead of testing
 * the face again, so a change that affects usability while the dialog is open needs another
 * refreshUseButton.
 */
#include "theme/ThemesCardDialog.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "theme/ThemeCardFaceItem.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesCardItem.h"
#include "theme/ThemesManager.h"
#include "ui/WScrollItem.h"
#include "ui/WScrollView.h"
#include "view/ViewMessages.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "ThemeFrontLayer.csb";
constexpr const char* kTitleKey = "theme_face";
constexpr const char* kNodeList = "list";
constexpr const char* kNodeBar = "bar";
constexpr const char* kNodeCount = "txt_num";
constexpr const char* kNodeUseBtn = "useBtn";
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kKeyUsing = "theme_using";
constexpr const char* kKeyUse = "theme_use";
constexpr const char* kKeyLocked = "theme_locked";
constexpr engine::Color3B kColorUsing(101, 101, 101);
constexpr engine::Color3B kColorUse(135, 70, 0);
constexpr engine::Color3B kColorLocked(50, 50, 50);
constexpr const char* kEventChoosePrefix = "e_card_face_click_";

std::string inRoot(const std::string& path) {
    return std::string(BaseLayer::kNodePanel) + "/" + path;
}

bool isCupFace(int faceId) {
    const int type = ThemesManager::getInstance()->getCardFaceUnlockType(faceId);
    return type == 1 || type == 2;
}

}  // namespace

ThemesCardDialog* ThemesCardDialog::create() {
    return engine::createObject<ThemesCardDialog>();
}

ThemesCardDialog::ThemesCardDialog() {
    m_openStyle = OPEN_STYLE_POP;
}

const LayoutNodeList& ThemesCardDialog::layoutNodes() {
    // Built once, on the first call. The paths are written from the layout root, so the button's
    // label is the panel name followed by "/useBtn/txt", while initView searches by short names
    // from the panel down.
    static const LayoutNodeList nodes{kLayoutFile,
                                      {kNodePanel, kNodeTitle, inRoot(kNodeClose), inRoot(kNodeList),
                                       inRoot(kNodeBar), inRoot(kNodeCount), inRoot(kNodeUseBtn),
                                       inRoot(std::string(kNodeUseBtn) + "/" + kNodeButtonText)}};
    return nodes;
}

bool ThemesCardDialog::isFaceUsable(int faceId) {
    ThemesManager* themes = ThemesManager::getInstance();
    // The range is tested first so that the catalogue is not asked about an id outside
    // 1..kCardFaceCount.
    if (faceId < 1 || faceId > ThemesManager::kCardFaceCount) {
        return false;
    }
    // Cup faces are decided by the cups alone; their unlocked card count plays no part here.
    if (isCupFace(faceId)) {
        return ThemeCardFaceItem::isCupConditionMet(faceId);
    }
    return themes->getCardFaceUnlockType(faceId) == 0 || themes->getCardFaceDescNum(faceId) > 0;
}

void ThemesCardDialog::initResource() {}

void ThemesCardDialog::resetView() {
    // Forgets the pointers without removing the nodes. m_faceId and m_useState keep their values
    // until initView sets them again.
    m_scrollView = nullptr;
    m_items.clear();
    m_countText = nullptr;
    m_bar = nullptr;
    m_useBtn = nullptr;
    m_useText = nullptr;
}

void ThemesCardDialog::initView() {
    m_faceId = getDialogParam();
    ThemesManager* themes = ThemesManager::getInstance();
    // A wrong id is logged and the build goes on; isFaceUsable refuses such an id.
    if (m_faceId < 1 || m_faceId > ThemesManager::kCardFaceCount) {
        engine::log("Korrath ThemesCardDialog: no face %d", m_faceId);
    }
    // A cup face whose cups are held is complete, as in the face list.
    if (isCupFace(m_faceId) && ThemeCardFaceItem::isCupConditionMet(m_faceId)) {
        // Has to come before the grid, the count and the bar read the catalogue, so that all three
        // show the completed face.
        themes->unlockCardFaceDesc(m_faceId);
    }
    if (!initCSB(kLayoutFile, kTitleKey)) {
        return;
    }
    engine::Node* panel = m_rootPanel != nullptr ? m_rootPanel : m_csbRoot;
    if (engine::Node* area = findChildByName(kNodeList, panel)) {
        buildGrid(area);
    }
    const int unlocked = themes->getCardFaceDescNum(m_faceId);
    m_countText = findTextByName(kNodeCount, panel);
    if (m_countText != nullptr) {
        m_countText->setString(std::to_string(unlocked) + "/" + std::to_string(ThemesManager::kCardsPerFace));
    }
    m_bar = findLoadingBarByName(kNodeBar, panel);
    if (m_bar != nullptr) {
        // 13 unlocked cards of 52 give 25 percent.
        m_bar->setPercent(100.0f * static_cast<float>(unlocked) / static_cast<float>(ThemesManager::kCardsPerFace));
    }
    m_useBtn = findButtonByName(kNodeUseBtn, panel, BUTTON_EFFECT_SHRINK);
    if (m_useBtn != nullptr) {
        m_useText = findTextByName(kNodeButtonText, m_useBtn);
        m_useBtn->addClickEventListener([this](engine::Ref* sender) { onClickUse(sender); });
        addButtonManage(m_useBtn);
    }
    // Comes last because it colours and labels the button and text found just above.
    refreshUseButton();
}

void ThemesCardDialog::buildGrid(engine::Node* area) {
    ThemesManager* themes = ThemesManager::getInstance();
    const engine::Size size = area->getContentSize();
    m_scrollView = WScrollView::create(size, engine::Size(ThemesCardItem::kWidth, ThemesCardItem::kHeight));
    if (m_scrollView == nullptr) {
        return;
    }
    m_scrollView->setPosition(engine::Vec2());
    area->addChild(m_scrollView);
    // 52 cells in 4 columns make 13 rows, one for each card value.
    m_scrollView->setViewData(engine::ScrollView::Direction::Vertical, kColumns, kSpacing, ThemesManager::kCardsPerFace);
    const std::vector<int> states = themes->getCardFaceDesc(m_faceId);
    const bool tint = !isCupFace(m_faceId);
    for (int index = 0; index < ThemesManager::kCardsPerFace; ++index) {
        ThemesCardItem* item = ThemesCardItem::create(m_faceId, index);
        if (item == nullptr) {
            continue;
        }
        // Only the state 1 counts as unlocked; a card beyond the end of the list is treated as
        // locked.
        const bool locked = static_cast<std::size_t>(index) >= states.size() || states[static_cast<std::size_t>(index)] != 1;
        // On a cup face this passes false for each card, so isLocked() of the item says nothing
        // about the catalogue's state there.
        item->setLocked(tint && locked);
        m_scrollView->addItem(item);
        m_items.push_back(item);
    }
    m_scrollView->jumpToTop();
}

void ThemesCardDialog::updateView() {
    // There is no grid when the layout failed to load or has no list node.
    if (m_scrollView == nullptr) {
        return;
    }
    for (WScrollItem* item : m_scrollView->getItems()) {
        item->setDataByView(m_scrollView);
    }
}

void ThemesCardDialog::refreshUseButton() {
    ThemesManager* themes = ThemesManager::getInstance();
    const char* key = kKeyLocked;
    engine::Color3B color = kColorLocked;
    // The current face is tested first, so it reads as in use even if isFaceUsable would refuse
    // it. The locked look is the starting value and stays when neither branch applies.
    if (m_faceId == themes->getCardFaceID()) {
        m_useState = USE_STATE_USING;
        key = kKeyUsing;
        color = kColorUsing;
    } else if (isFaceUsable(m_faceId)) {
        m_useState = USE_STATE_USABLE;
        key = kKeyUse;
        color = kColorUse;
    } else {
        m_useState = USE_STATE_LOCKED;
    }
    if (m_useBtn != nullptr) {
        m_useBtn->setColor(color);
    }
    if (m_useText != nullptr) {
        addMultiLangText(m_useText, key);
    }
}

void ThemesCardDialog::onClickUse(engine::Ref*) {
    // The closing test stops a second tap from choosing and logging again while the dialog is on
    // its way out.
    if (isClosing() || m_useState != USE_STATE_USABLE) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    // Stored before the messages go out, so that a listener redrawing its cards reads the new face
    // id.
    ThemesManager::getInstance()->setCardFaceID(m_faceId);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    center->postNotification(kMsgThemeCardFace);
    center->postNotification(kMsgRefreshCardQueue);
    PlatformFunc::logFBParamsEvent(kEventChoosePrefix + std::to_string(m_faceId), "position", "1");
    toCloseLayer(true);
}
