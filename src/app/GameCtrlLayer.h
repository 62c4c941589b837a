#pragma once

#include <functional>

#include "deal/EnterGameType.h"
#include "ui/BaseDialog.h"
#include "ui/LayoutNodeList.h"

namespace engine {
class ImageView;
class Layout;
}  // namespace engine

/// The game menu (DIALOG_GAME_CTRL), opened by the menu bar's play button: a winnable deal, a
/// random deal, the daily challenges, a replay of the current deal, or cancel. A sheet above the
/// bottom bar that pops from 0.8 to full size; a tap outside it closes it.
///
/// The deal and replay choices post their message only once the close animation has ended (so
/// the new deal is not dealt under a closing menu). Choosing a new deal of the same kind and draw
/// as the game in progress counts that game as played and lost first; a replay counts nothing.
class GameCtrlLayer : public BaseDialog {
public:
    /// Above the bottom bar's top edge, in points.
    static constexpr float kPanelAboveBar = 60.0f;

    static GameCtrlLayer* create();
    GameCtrlLayer();

    /// The layout file and the nodes this class looks up in it.
    static const LayoutNodeList& layoutNodes();

    void initResource() override;
    void initView() override;
    void resetView() override;
    void runOpenAction() override;
    void runCloseAction() override;
    void onLayerClosed() override;

    void onClickDrawGame(engine::Ref* sender);
    void onClickNewGame(engine::Ref* sender);
    void onClickStatistics(engine::Ref* sender);
    void onClickReplay(engine::Ref* sender);
    /// The cancel button and a tap outside the sheet.
    void onClickClosed(engine::Ref* sender) override;

    engine::Layout* getDealButton() const { return m_dealBtn; }
    engine::Layout* getRandomButton() const { return m_randomBtn; }
    engine::Layout* getChallengeButton() const { return m_challengeBtn; }
    engine::Layout* getReplayButton() const { return m_replayBtn; }
    engine::ImageView* getCancelButton() const { return m_cancelBtn; }
    engine::Node* getChallengeRedDot() const { return m_challengeRed; }

private:
    /// The shared part of the two deal choices: clears the new-player flags, then closes; once
    /// closed, counts an abandoned game of `mode` and posts `message`.
    void startNewDeal(EnterGameType mode, const char* message);
    /// Closes with the animation and runs `then` once the menu has closed.
    void closeThen(std::function<void()> then);
    engine::Layout* initLayoutButton(const char* name, const char* key, WidgetCallback callback);

    std::function<void()> m_afterClose;  // run once by onLayerClosed
    // Inside the layout while open; forgotten by resetView.
    engine::Layout* m_dealBtn = nullptr;
    engine::Layout* m_randomBtn = nullptr;
    engine::Layout* m_challengeBtn = nullptr;
    engine::Layout* m_replayBtn = nullptr;
    engine::ImageView* m_cancelBtn = nullptr;
    engine::Node* m_challengeRed = nullptr;
};
