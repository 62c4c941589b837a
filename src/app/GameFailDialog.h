#pragma once

#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class Button;
class Layout;
class Node;
class Text;
}  // namespace engine

/// The dead-end dialog (DIALOG_GAME_FAIL): revive with a magic wand (or, with none left, earn one
/// with a rewarded ad and use it at once), start a new game (the next challenge in a daily game),
/// replay the deal, or close and keep looking. It posts the play messages and never spends a
/// wand itself: the play controller does on "msg_game_use_magic".
///
/// Several analytics events carry the game number n = GameData::getGameCountAll() + 1, taken when
/// the view is built, and are sent only for n of kNumberedEventsUpTo or less.
class GameFailDialog : public BaseDialog {
public:
    static constexpr int kNumberedEventsUpTo = 5;
    static constexpr const char* kToastNoAds = "No Ads Now,Please Try Later";

    static GameFailDialog* create();
    GameFailDialog();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    /// Also observes "msg_close_btn_click" (until the observers are removed on closing).
    void addNotificationObserver() override;

    void onClickMagic(engine::Ref* sender);
    /// The reward of the rewarded ad: one wand, announced and used at once.
    void onRewardAdViewed();
    void onClickNewGame(engine::Ref* sender);
    void onClickReplay(engine::Ref* sender);
    void onClickClosed(engine::Ref* sender) override;
    void msgCloseBtnClick(engine::Ref* sender);

    int getGameNumber() const { return m_gameNumber; }
    engine::Button* getReviveButton() const { return m_reviveBtn; }
    engine::Node* getAdBadge() const { return m_adBadge; }
    engine::Layout* getNewButton() const { return m_newBtn; }
    engine::Layout* getReplayButton() const { return m_replayBtn; }

private:
    /// Sends `prefix` followed by the game number when it is kNumberedEventsUpTo or less.
    void logNumberedEvent(const char* prefix) const;
    engine::Layout* initLayoutButton(const char* name, const char* key, WidgetCallback callback);

    int m_gameNumber = 1;
    // Inside the layout while open; forgotten by resetView.
    engine::Button* m_reviveBtn = nullptr;
    engine::Node* m_adBadge = nullptr;
    engine::Layout* m_newBtn = nullptr;
    engine::Layout* m_replayBtn = nullptr;
};
