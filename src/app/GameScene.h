#pragma once

#include <string>

#include "app/BasicScene.h"

namespace engine {
class Event;
class Ref;
class Sprite;
class Touch;
class TouchListener;
}  // namespace engine

class EffectLayer;
class GameLayer;

/// The table scene. Children by z-order: the table background (default z), the background
/// effect at 10, the play layer "GameLayer" at 30, the developer hot spot at 99 in debug mode,
/// the dialogs from 400 up, the reward effects "EffectAniLayer" (hidden) and the toasts at 600,
/// the loading layer at 700 (the last three by name, found by the dialog manager).
///
/// On entry it deals the first game ("msg_game_fixed") unless the game on the table is a resumed
/// one; the back key removes a running win animation, else closes the top dialog or asks to
/// quit; a touch on the lower half of the screen that no layer took shows the menu bar.
///
/// Table background: the table of ThemesManager::getCardTableID, a full picture covering the
/// screen, a half picture mirrored into the right half, or the player's photo (table 0, the file
/// at UDManager::getCustomBgPath, read as a plain image). A photo that cannot be read shows the
/// toast "Image cannot be loaded!" and leaves the table as it was.
///
/// The shared sprite sheets and skeletons must be loaded before it is created. Main thread only.
class GameScene : public BasicScene {
public:
    static constexpr int kEffectLayerZOrder = 10;
    static constexpr int kGameLayerZOrder = 30;
    static constexpr int kDebugHotSpotZOrder = 99;
    static constexpr int kEffectAniLayerZOrder = 600;
    static constexpr const char* kGameLayerName = "GameLayer";
    static constexpr const char* kEffectAniLayerName = "EffectAniLayer";
    static constexpr const char* kDebugHotSpotName = "DebugHotSpot";
    static constexpr const char* kImageLoadFailed = "Image cannot be loaded!";

    /// Null when the scene cannot be built (logged).
    static GameScene* createScene();

    GameScene() = default;
    ~GameScene() override;
    bool init() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

    GameLayer* getGameLayer() const { return m_gameLayer; }
    engine::Sprite* getBackground() const { return m_background; }
    /// The mirrored right half of a half-picture table, or null.
    engine::Sprite* getMirror() const { return m_mirror; }
    EffectLayer* getEffectLayer() const { return m_effectLayer; }

    // [SECTION] Table background and effect
    /// "msg_theme_card_table": shows the current table (a missing built-in picture falls back
    /// to table 2; a photo that cannot be read keeps what is shown, or shows table 2 when
    /// nothing is shown yet).
    void msgChangeCardTable(engine::Ref* sender);
    /// "Msg_App_Custom_Themes": the photo at the custom path becomes the table (table id 0) and
    /// "msg_app_custom_themes_dialog" is posted; on failure the table, the table id and the
    /// stored photo path stay as they were.
    void msgCustomCardTable(engine::Ref* sender);
    /// "msg_theme_card_effect": swaps the effect layer for the current effect (none for an id
    /// without one).
    void msgChangeCardEffect(engine::Ref* sender);
    /// Shows the photo; false (toast, logged) when the file is missing or not a readable image.
    bool resetCustomBg();

protected:
    void initData() override;
    void initRes() override;
    void screenAdaptation() override;
    void onClickKeyBack(int keyCode, engine::Event* event) override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event);

private:
    void resetMulBg(int id);
    void resetColorBg(int id);
    /// The picture covers the screen, centred; the mirror goes.
    void fitFullPicture();
    void removeMirror();
    void scheduleUnloadThemeTable();
    void addDebugHotSpot();

    GameLayer* m_gameLayer = nullptr;        // child while the scene lives
    engine::Sprite* m_background = nullptr;  // child
    engine::Sprite* m_mirror = nullptr;      // child of m_background, or null
    EffectLayer* m_effectLayer = nullptr;    // child, or null
    engine::TouchListener* m_touchListener = nullptr;
    // The photo path last shown (or stored when the scene was made): a photo that fails to load
    // must not leave the store pointing at it.
    std::string m_goodCustomPath;
};
