/*
 * Builds the dialog for a deal with no moves left and turns its buttons into play messages.
 * initView reads the wand count and the game number, fills the layout and logs the opening; each
 * click handler first checks isClosing, so a press during closing does nothing. Revive posts
 * kMsgGameUseMagic at once when a wand is there, or goes through a rewarded ad and comes back in
 * onRewardAdViewed. The widget pointers refer to nodes of the layout and may be null when a node
 * is missing.
 */
#include "app/GameFailDialog.h"

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "platform/SdkTools.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "ui/LayerHandler.h"
#include "ui/UIMessages.h"
#include "util/MessageInfo.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "GameFailLayer.csb";
constexpr const char* kTitleKey = "fail_info";
constexpr const char* kNodeInfo = "fail_info";  // the box inside the panel holding the rest
constexpr const char* kNodeDesc = "txt_desc";
constexpr const char* kNodeReviveBtn = "reviveBtn";
constexpr const char* kNodeAdBadge = "ad";
constexpr const char* kNodeNewBtn = "newBtn";
constexpr const char* kNodeReplayBtn = "replayBtn";
constexpr const char* kNodeButtonText = "txt";
constexpr const char* kNodeUnderline = "line";

constexpr const char* kKeyRevive = "fail_revive";
constexpr const char* kKeyNew = "fail_new";
constexpr const char* kKeyNextChallenge = "challenge_next";
constexpr const char* kKeyQuery = "fail_query";
constexpr const char* kKeyReplay = "fail_replay";

constexpr const char* kSoundNoMove = "audio/no_move.mp3";

constexpr const char* kEventRewardedOpen = "e_rewarded_relive_open";
constexpr const char* kEventFirstShow = "e_first_relive_show";
constexpr const char* kEventShow = "e_relive_show";
constexpr const char* kEventReviveGame = "e_revive_game_";
constexpr const char* kEventFirstMagic = "e_first_relive_magic";
constexpr const char* kEventMagicFree = "e_revive_magic_free_game_";
constexpr const char* kEventRewardedClick = "e_rewarded_relive_click";
constexpr const char* kEventFirstAdMagic = "e_first_relive_ad_magic";
constexpr const char* kEventMagicAd = "e_revive_magic_ad_game_";
constexpr const char* kEventAdViewed = "no_move_ad";
constexpr const char* kEventNewGame = "e_revive_new_game_";
constexpr const char* kEventReplay = "e_revive_replay_game_";
constexpr const char* kEventWindowClose = "fail_window_close";
constexpr const char* kEventCloseGame = "e_revive_close_game_";
constexpr const char* kEventRewardedClose = "e_rewarded_relive_close";

std::string inInfo(const std::string& path) {
    return std::string(BaseLayer::kNodePanel) + "/" + kNodeInfo + "/" + path;
}

// The object goes on as a raw pointer, so the caller has to hold a reference until the call
// returns, as onClickNewGame does.
void post(const char* message, engine::Ref* object = nullptr) {
    engine::NotificationCenter::getInstance()->postNotification(message, object);
}

bool isFirstRound() {
    return UDManager::getInstance()->getIsFirstRound();
}

}  // namespace

GameFailDialog* GameFailDialog::create() {
    return engine::createObject<GameFailDialog>();
}

GameFailDialog::GameFailDialog() {
    m_openStyle = OPEN_STYLE_POP;
}

const LayoutNodeList& GameFailDialog::layoutNodes() {
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodePanel, kNodeClose, kNodeTitle}};
        list.nodePaths.push_back(std::string(kNodePanel) + "/" + kNodeInfo);
        list.nodePaths.push_back(inInfo(kNodeDesc));
        list.nodePaths.push_back(inInfo(kNodeReviveBtn));
        list.nodePaths.push_back(inInfo(std::string(kNodeReviveBtn) + "/" + kNodeButtonText));
        list.nodePaths.push_back(inInfo(std::string(kNodeReviveBtn) + "/" + kNodeAdBadge));
        // These two share one shape, button, label and underline, which are the nodes
        // initLayoutButton looks up; the revive button has an ad badge instead of an underline and
        // is listed by itself above.
        for (const char* button : {kNodeNewBtn, kNodeReplayBtn}) {
            list.nodePaths.push_back(inInfo(button));
            list.nodePaths.push_back(inInfo(std::string(button) + "/" + kNodeButtonText));
            list.nodePaths.push_back(inInfo(std::string(button) + "/" + kNodeUnderline));
        }
        return list;
    }();
    return nodes;
}

void GameFailDialog::initResource() {}

void GameFailDialog::resetView() {
    m_reviveBtn = nullptr;
    m_adBadge = nullptr;
    m_newBtn = nullptr;
    m_replayBtn = nullptr;
}

void GameFailDialog::addNotificationObserver() {
    BaseDialog::addNotificationObserver();
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    // Removed before it is added, so a repeated call leaves one observer and the close event is
    // logged once per message.
    center->removeObserver(this, kMsgCloseBtnClick);
    center->addObserver(this, kMsgCloseBtnClick, [this](engine::Ref* object) { msgCloseBtnClick(object); });
}

void GameFailDialog::initView() {
    GameData* data = GameData::getInstance();
    // Counts the current deal as well: with 4 games counted, this is game 5, the last one whose
    // numbered events are sent.
    m_gameNumber = data->getGameCountAll() + 1;
    const bool hasMagic = data->getMagicNum() >= 1;
    // When the layout fails to load, the pointers stay null, but the sound and the events below
    // still go out.
    if (initCSB(kLayoutFile, kTitleKey)) {
        engine::Node* info = findChildByName(kNodeInfo, m_rootPanel);
        addMultiLangText(findTextByName(kNodeDesc, info), kKeyQuery);
        m_reviveBtn = findButtonByName(kNodeReviveBtn, info, BUTTON_EFFECT_SHRINK);
        if (m_reviveBtn != nullptr) {
            addMultiLangText(findTextByName(kNodeButtonText, m_reviveBtn), kKeyRevive);
            m_adBadge = findChildByName(kNodeAdBadge, m_reviveBtn);
            if (m_adBadge != nullptr) {
                m_adBadge->setVisible(!hasMagic);
            }
            m_reviveBtn->addClickEventListener([this](engine::Ref* sender) { onClickMagic(sender); });
            addButtonManage(m_reviveBtn);
        }
        m_newBtn = initLayoutButton(kNodeNewBtn, data->isDailyGame() ? kKeyNextChallenge : kKeyNew,
                                    [this](engine::Widget* w) { onClickNewGame(w); });
        m_replayBtn = initLayoutButton(kNodeReplayBtn, kKeyReplay, [this](engine::Widget* w) { onClickReplay(w); });
    }
    AudioHandler::getInstance()->playSound(kSoundNoMove);
    if (!hasMagic) {
        PlatformFunc::logFBNullParamEvent(kEventRewardedOpen);
    }
    if (isFirstRound()) {
        PlatformFunc::logFBNullParamEvent(kEventFirstShow);
    }
    PlatformFunc::logFBNullParamEvent(kEventShow);
    logNumberedEvent(kEventReviveGame);
}

// Prepares one text button of the box: label, underline, then the click callback. Returns null
// when the node is missing, and the caller stores that null as it is.
engine::Layout* GameFailDialog::initLayoutButton(const char* name, const char* key, WidgetCallback callback) {
    engine::Layout* button = findLayoutByName(name, findChildByName(kNodeInfo, m_rootPanel));
    if (button == nullptr) {
        return nullptr;
    }
    engine::Text* text = findTextByName(kNodeButtonText, button);
    addMultiLangText(text, key);
    // The underline spans the label, centred under it.
    engine::Node* line = findChildByName(kNodeUnderline, button);
    if (text != nullptr && line != nullptr) {
        const engine::Size& textSize = text->getContentSize();
        line->setContentSize(engine::Size(textSize.width * text->getScaleX(), line->getContentSize().height));
        line->setPositionX(text->getPositionX());
    }
    addLayoutManage(button, std::move(callback), BUTTON_EFFECT_SHRINK);
    return button;
}

void GameFailDialog::logNumberedEvent(const char* prefix) const {
    // For game 3 the prefix "e_revive_game_" is sent as "e_revive_game_3"; from game 6 on nothing
    // is sent.
    if (m_gameNumber > kNumberedEventsUpTo) {
        return;
    }
    PlatformFunc::logFBNullParamEvent(prefix + std::to_string(m_gameNumber));
}

// [SECTION] Buttons

void GameFailDialog::onClickMagic(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    AudioHandler::getInstance()->playClickSound();
    if (GameData::getInstance()->getMagicNum() >= 1) {
        if (isFirstRound()) {
            PlatformFunc::logFBNullParamEvent(kEventFirstMagic);
        }
        logNumberedEvent(kEventMagicFree);
        post(kMsgGameUseMagic);
        toCloseLayer(true);
        return;
    }
    PlatformFunc::logFBNullParamEvent(kEventRewardedClick);
    if (isFirstRound()) {
        PlatformFunc::logFBNullParamEvent(kEventFirstAdMagic);
    }
    logNumberedEvent(kEventMagicAd);
    SdkTools* ads = SdkTools::getInstance();
    // Without a loaded ad the dialog stays open, so the player can still pick another button. The
    // click events above have been logged by then.
    if (!ads->isRewardAdLoaded()) {
        LayerHandler::getInstance()->showToast(kToastNoAds);
        return;
    }
    // The answer comes a moment after the ad closes; the dialog is kept alive until then.
    engine::RefPtr<GameFailDialog> self(this);
    // Each callback holds its own reference. The second does nothing, so when it is the one
    // called, the dialog stays open as it was.
    ads->showRewardAd([self] { self->onRewardAdViewed(); }, [self] {});
}

void GameFailDialog::onRewardAdViewed() {
    PlatformFunc::logFBNullParamEvent(kEventAdViewed);
    // The wand has to be in GameData before the messages go out, because the use message leads to
    // one being spent. The gain is announced first, and after that the wand is used.
    GameData::getInstance()->updateMagic(1);
    post(kMsgGameGetMagic);
    post(kMsgGameUseMagic);
    toCloseLayer(true);
}

void GameFailDialog::onClickNewGame(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    logNumberedEvent(kEventNewGame);
    AudioHandler::getInstance()->playClickSound();
    GameData* data = GameData::getInstance();
    // updateFail concerns the game being left, so it comes before the message that starts the next
    // one.
    data->updateFail();
    if (data->isDailyGame()) {
        engine::RefPtr<MessageInfo> info(MessageInfo::create(ENTER_DAILY));
        post(kMsgGameDaily, info.get());
    } else {
        post(kMsgGameNew);
    }
    toCloseLayer(true);
}

// Differs from onClickNewGame in that updateFail is not called and daily and normal games take the
// same message.
void GameFailDialog::onClickReplay(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    logNumberedEvent(kEventReplay);
    AudioHandler::getInstance()->playClickSound();
    post(kMsgGameReplay);
    toCloseLayer(true);
}

// Posts no play message, so the table is left as it is; the events are logged first and the base
// class then does the closing.
void GameFailDialog::onClickClosed(engine::Ref* sender) {
    if (isClosing()) {
        return;
    }
    PlatformFunc::logFBNullParamEvent(kEventWindowClose);
    logNumberedEvent(kEventCloseGame);
    BaseDialog::onClickClosed(sender);
}

void GameFailDialog::msgCloseBtnClick(engine::Ref*) {
    engine::log("QQQ GameFailDialog::msgCloseBtnClick");
    PlatformFunc::logFBNullParamEvent(kEventRewardedClose);
}
