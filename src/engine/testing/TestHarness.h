#pragma once

#include "engine/input/KeyCode.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class Director;
class Scene;

/// Drives the engine headless for tests and tools: a fresh Director with the given frame and
/// design resolution, frames stepped with a fixed 1/60 s delta, touches and keys injected in
/// design points. No window and, unless a renderer is set on the Director, no drawing.
///
/// Constructing resets the Director (no scene, no timers, actions or listeners, frame count 0);
/// destroying resets it again, which ends the running scene (exit hooks, cleanup) and drains the
/// autorelease pool. One harness at a time.
///
/// Injected input is dispatched at once (not queued for the next frame), so a test can check
/// the effect of a touch right after the call. Use Director::queueTouch to go through the
/// frame's input phase instead.
class TestHarness {
public:
    static constexpr float kFrameDelta = 1.0f / 60.0f;

    explicit TestHarness(const Size& frameSize = Size(720.0f, 1280.0f), const Size& designSize = Size(720.0f, 1280.0f));
    ~TestHarness();
    TestHarness(const TestHarness&) = delete;
    TestHarness& operator=(const TestHarness&) = delete;

    Director& director() const;

    /// runWithScene, or replaceScene followed by one frame so that the new scene is running.
    void runScene(Scene* scene);

    /// Runs `frames` frames of kFrameDelta each.
    void stepFrames(int frames);
    /// Runs the frames that `seconds` take at 60 fps (rounded to the nearest frame).
    void stepSeconds(float seconds);
    /// Frames run since the harness was created.
    int frameCount() const { return m_frames; }

    /// Touch events at design points; `began` returns whether a listener claimed the touch.
    bool touchBegan(const Vec2& point, int id = 0);
    void touchMoved(const Vec2& point, int id = 0);
    void touchEnded(const Vec2& point, int id = 0);
    void touchCancelled(const Vec2& point, int id = 0);
    /// Began and ended at the same point; returns whether the touch was claimed.
    bool tap(const Vec2& point, int id = 0);

    void pressKey(KeyCode code);
    void releaseKey(KeyCode code);
    /// Press and release of KeyCode::Back.
    void pressBack();

    // [SECTION] Frame capture: rendering a frame off-screen to a PNG file belongs here, next to
    // the stepping (it needs the render backend, which lives in engine/backend/).

private:
    int m_frames = 0;
};

}  // namespace engine
