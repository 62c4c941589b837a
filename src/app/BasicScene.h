#pragma once

#include "engine/scene/Scene.h"

namespace engine {
class Event;
class KeyboardListener;
}  // namespace engine

/// The base of the game's scenes. When the entry transition has finished it calls initData,
/// initRes and screenAdaptation in this order, installs a keyboard listener whose key releases go
/// to onClickKeyBack (every key code; the scene picks the back key) and logs the texture cache;
/// the listener is removed when the exit transition starts. The base hooks only log.
/// Main thread only.
class BasicScene : public engine::Scene {
public:
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;

protected:
    BasicScene() = default;

    virtual void initData();
    virtual void initRes();
    virtual void screenAdaptation();
    /// `keyCode` is an engine::KeyCode value (6 is the back key).
    virtual void onClickKeyBack(int keyCode, engine::Event* event);

private:
    engine::KeyboardListener* m_keyListener = nullptr;  // owned by the dispatcher while installed
};
