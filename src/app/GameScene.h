#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Event;
class KeyboardListener;
class Sprite;
class Touch;
class TouchListener;
}  // namespace engine

class GameLayer;

/// The table scene: the table background behind everything, the play layer "GameLayer" at
/// z-order 30, the dialogs from 400 up, toasts at 600 and the loading layer at 700 (added by
/// the dialog manager). On entry it deals the first game ("msg_game_fixed") unless the game on
/// the table is a resumed one; the back key closes the top dialog or asks to quit; a touch on
/// the lower half of the screen that no layer took shows the menu bar.
///
/// The shared sprite sheets and skeletons must be loaded before it is created. Main thread only.
class GameScene : public engine::Scene {
public:
    static constexpr int kGameLayerZOrder = 30;
    static constexpr const char* kGameLayerName = "GameLayer";

    /// Null when the scene cannot be built (logged).
    static GameScene* createScene();

    GameScene();
    ~GameScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    GameLayer* getGameLayer() const { return m_gameLayer; }

    // [SECTION] Table background
    /// Shows the current table (ThemesManager::getCardTableID): a full picture covering the
    /// screen, or a half picture mirrored into the right half; a missing picture falls back to
    /// table 2.
    void msgChangeCardTable(engine::Ref* sender);

protected:
    void initData();
    void initRes();
    void screenAdaptation();
    void onClickKeyBack(int keyCode, engine::Event* event);
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

private:
    void resetMulBg(int id);
    void resetColorBg(int id);

    GameLayer* m_gameLayer = nullptr;          // child while the scene lives
    engine::Sprite* m_background = nullptr;    // child
    engine::Sprite* m_mirror = nullptr;        // child of m_background, or null
    engine::KeyboardListener* m_keyListener = nullptr;
    engine::TouchListener* m_touchListener = nullptr;
};
