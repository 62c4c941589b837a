/*
 * Shows the game menu as a sheet and turns its buttons into messages or dialog calls. initView
 * finds the widgets in the layout and wires each to a click handler, which ignores presses once
 * the menu is closing. A new deal or a replay goes through closeThen, which stores an action,
 * starts the close and leaves it to onLayerClosed to run the action. The challenge and cancel
 * buttons store none and just close.
 */
#include "app/GameCtrlLayer.h"

#include <string>
#include <utility>

#include "challenge/ChallengeManager.h"
#include "engine/action/CallFunc.h"
#include "engine/action/DelayTime.h"
#include "engine/action/EaseBackIn.h"
#include "engine/action/EaseBackOut.h"
#include "engine/action/ScaleTo.h"
#include "engine/action/Sequence.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"
#include "platform/AudioHandler.h"
#include "platform/PlatformFunc.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "ui/LayerHandler.h"

namespace {

// [SECTION] Layout nodes
constexpr const char* kLayoutFile = "MenuLayer.csb";
constexpr const char* kNodeDealBtn = "dealBtn";
constexpr const char* kNodeRandomBtn = "randomBtn";
constexpr const char* kNodeChallengeBtn = "challengeBtn";
constexpr const char* kNodeReplayBtn = "replayBtn";
constexpr const char* kNodeCancelBtn = "cancelBtn";
constexpr const char* kNodeChallengeRed = "challengeRed";  // inside challengeBtn
constexpr const char* kNodeButtonText = "txt";

constexpr const char* kKeyWinning = "game_winning";
constexpr const char* kKeyRandom = "game_random";
constexpr const char* kKeyDaily = "daily_challenge";
constexpr const char* kKeyReplay = "game_replay";
constexpr const char* kKeyCancel = "game_cancel";

constexpr const char* kEventWinning = "e_menu_winning_click";
constexpr const char* kEventRandom = "e_menu_random_click";
constexpr const char* kEventChallenge = "e_menu_challenge_click";
constexpr const char* kEventReplay = "e_menu_replay_click";
constexpr const char* kEventCancel = "e_menu_cancel_click";
constexpr const char* kSoundClose = "audio/game_window_close.mp3";

/// The challenge calendar opened from the menu.
constexpr int kChallengeFromMenu = 1;

std::string inPanel(const std::string& path) {
    return std::string(BaseLayer::kNodePanel) + "/" + path;
}

void post(const char* message) {
    engine::NotificationCenter::getInstance()->postNotification(message);
}

}  // namespace

GameCtrlLayer* GameCtrlLayer::create() {
    return engine::createObject<GameCtrlLayer>();
}

GameCtrlLayer::GameCtrlLayer() {
    m_openStyle = OPEN_STYLE_POP;
    m_closeOnTouchOutside = true;
}

// Built once, on the first call, and shared afterwards. Each of the five buttons adds two paths,
// itself and its text, and the red dot adds one more below the challenge button. A node newly
// looked up in initView belongs in this list too.
const LayoutNodeList& GameCtrlLayer::layoutNodes() {
    static const LayoutNodeList nodes = [] {
        LayoutNodeList list{kLayoutFile, {kNodePanel}};
        for (const char* button : {kNodeDealBtn, kNodeRandomBtn, kNodeChallengeBtn, kNodeReplayBtn, kNodeCancelBtn}) {
            list.nodePaths.push_back(inPanel(button));
            list.nodePaths.push_back(inPanel(std::string(button) + "/" + kNodeButtonText));
        }
        list.nodePaths.push_back(inPanel(std::string(kNodeChallengeBtn) + "/" + kNodeChallengeRed));
        return list;
    }();
    return nodes;
}

void GameCtrlLayer::initResource() {}

void GameCtrlLayer::resetView() {
    m_dealBtn = nullptr;
    m_randomBtn = nullptr;
    m_challengeBtn = nullptr;
    m_replayBtn = nullptr;
    m_cancelBtn = nullptr;
    m_challengeRed = nullptr;
}

void GameCtrlLayer::initView() {
    // Drops an action left from an earlier use, so that a plain cancel cannot start a deal.
    m_afterClose = nullptr;
    if (!initCSB(kLayoutFile, "")) {
        return;
    }
    if (m_rootPanel != nullptr) {
        const engine::Size& win = engine::Director::getInstance()->getWinSize();
        // Centred across the window and measured up from the bottom bar: with a window 720 wide
        // and a bar 100 high the point is (360, 160). It is a world point, while setPosition
        // expects the parent's space, hence the conversion.
        const engine::Vec2 world(win.width / 2.0f, GameData::getInstance()->getBottomLayerH() + kPanelAboveBar);
        m_rootPanel->setPosition(m_rootPanel->getParent()->convertToNodeSpace(world));
    }
    m_dealBtn = initLayoutButton(kNodeDealBtn, kKeyWinning, [this](engine::Widget* w) { onClickDrawGame(w); });
    m_randomBtn = initLayoutButton(kNodeRandomBtn, kKeyRandom, [this](engine::Widget* w) { onClickNewGame(w); });
    m_challengeBtn =
        initLayoutButton(kNodeChallengeBtn, kKeyDaily, [this](engine::Widget* w) { onClickStatistics(w); });
    m_replayBtn = initLayoutButton(kNodeReplayBtn, kKeyReplay, [this](engine::Widget* w) { onClickReplay(w); });
    // The cancel button is an image view and not a layout, so it cannot go through
    // initLayoutButton and is wired by hand.
    m_cancelBtn = findImageViewByName(kNodeCancelBtn, m_rootPanel);
    if (m_cancelBtn != nullptr) {
        addMultiLangText(findTextByName(kNodeButtonText, m_cancelBtn), kKeyCancel);
        addImageViewManage(m_cancelBtn, [this](engine::Widget* w) { onClickClosed(w); }, BUTTON_EFFECT_SHRINK);
    }
    if (m_challengeBtn != nullptr) {
        m_challengeRed = findChildByName(kNodeChallengeRed, m_challengeBtn);
        if (m_challengeRed != nullptr) {
            // Decided when the view is built; nothing here updates the dot while the menu stays
            // open.
            m_challengeRed->setVisible(ChallengeManager::getInstance()->isShowRedPoint());
        }
    }
}

// Finds a layout button in the panel, gives it its translated text and attaches the callback. A
// missing node yields null and the callback is dropped, so callers must check the result before
// using it, as initView does for the challenge button.
engine::Layout* GameCtrlLayer::initLayoutButton(const char* name, const char* key, WidgetCallback callback) {
    engine::Layout* button = findLayoutByName(name, m_rootPanel);
    if (button == nullptr) {
        return nullptr;
    }
    addMultiLangText(findTextByName(kNodeButtonText, button), key);
    addLayoutManage(button, std::move(callback), BUTTON_EFFECT_SHRINK);
    return button;
}

// [SECTION] Open and close: the sheet scales about its own anchor

void GameCtrlLayer::runOpenAction() {
    if (m_rootPanel == nullptr) {
        BaseDialog::runOpenAction();
        return;
    }
    // Set here because the base method, called only when there is no panel, is bypassed.
    m_isOpening = true;
    // Stops a scale animation still running on the panel, which would otherwise compete with the
    // new one over the scale.
    m_rootPanel->stopAllActions();
    m_rootPanel->setScale(kPopStartScale);
    // The callback comes last in the sequence, so onLayerOpened runs only after the sheet has
    // reached full size and the settling delay has passed.
    m_rootPanel->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::ScaleTo::create(m_popDuration, 1.0f)),
        engine::DelayTime::create(kSettleSeconds), engine::CallFunc::create([this] { onLayerOpened(); })));
}

void GameCtrlLayer::runCloseAction() {
    if (m_rootPanel == nullptr) {
        BaseDialog::runCloseAction();
        return;
    }
    // Also cancels an opening sequence that has not finished, together with its pending
    // onLayerOpened call. The sheet then shrinks from whatever scale it has reached.
    m_rootPanel->stopAllActions();
    m_rootPanel->runAction(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(m_popDuration, kPopStartScale)),
        engine::DelayTime::create(kSettleSeconds), engine::CallFunc::create([this] { onLayerClosed(); })));
}

void GameCtrlLayer::onLayerClosed() {
    // Moved into a local before the base class closes the dialog, so the action no longer depends
    // on this object's members. It runs last, when the base close is done, and since the member is
    // already empty it cannot run a second time.
    std::function<void()> then = std::move(m_afterClose);
    m_afterClose = nullptr;
    BaseDialog::onLayerClosed();
    if (then) {
        then();
    }
}

void GameCtrlLayer::closeThen(std::function<void()> then) {
    // Stored before the close starts, since onLayerClosed picks it up from the member.
    m_afterClose = std::move(then);
    toCloseLayer(true);
}

// [SECTION] Buttons

void GameCtrlLayer::startNewDeal(EnterGameType mode, const char* message) {
    // The new-player flags change at the press, while the lost game is counted only after the
    // close.
    GameData* data = GameData::getInstance();
    if (data->getIsFirstGame()) {
        data->updateIsFirstGame();
    }
    if (data->getIsFixedIdFrontGame()) {
        data->setIsFixedIdFrontGame(false);
    }
    // Captures no `this`, so it does not need the menu once that has closed. `message` is kept as
    // a bare pointer and must outlive the animation, which a string constant does.
    closeThen([mode, message] {
        GameData* gameData = GameData::getInstance();
        // Checked before the message is posted, because the judgement concerns the game still on
        // the table and the message asks for a new one.
        if (gameData->isUpdateGrade(mode)) {
            gameData->updateFail();
        }
        post(message);
    });
}

void GameCtrlLayer::onClickDrawGame(engine::Ref*) {
    // Without this guard a second tap during the close animation would log the event again and
    // could replace the action already stored, for instance a winnable deal by a random one.
    if (isClosing()) {
        return;
    }
    PlatformFunc::logFBNullParamEvent(kEventWinning);
    startNewDeal(ENTER_WINNING, kMsgGameFixed);
}

void GameCtrlLayer::onClickNewGame(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    PlatformFunc::logFBNullParamEvent(kEventRandom);
    startNewDeal(ENTER_RANDOM, kMsgGameRandom);
}

void GameCtrlLayer::onClickStatistics(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    PlatformFunc::logFBNullParamEvent(kEventChallenge);
    AudioHandler::getInstance()->playClickSound();
    // Opened straight away instead of through closeThen, so the calendar is requested while the
    // menu is still on screen and closes behind it.
    LayerHandler::getInstance()->open(DIALOG_CHALLENGE, kChallengeFromMenu);
    toCloseLayer(true);
}

void GameCtrlLayer::onClickReplay(engine::Ref*) {
    if (isClosing()) {
        return;
    }
    PlatformFunc::logFBNullParamEvent(kEventReplay);
    // Bypasses startNewDeal, so the new-player flags stay as they are and no loss is counted.
    closeThen([] { post(kMsgGameReplay); });
}

void GameCtrlLayer::onClickClosed(engine::Ref*) {
    // A tap outside the sheet can arrive while a chosen deal is already closing the menu; it is
    // ignored, and the stored action still runs.
    if (isClosing()) {
        return;
    }
    PlatformFunc::logFBNullParamEvent(kEventCancel);
    AudioHandler::getInstance()->playSound(kSoundClose);
    toCloseLayer(true);
}
