#pragma once

#include <cstdint>
#include <vector>

#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

/// How the design area is fitted into the frame. ShowAll: the whole design area is visible,
/// uniformly scaled, centred, with bars on two sides when the aspects differ.
enum class ResolutionPolicy { ShowAll };

/// The frame loop, the running scene and the screen geometry. Created on first use and never
/// destroyed; owns the scheduler, the action manager and the event dispatcher every node uses.
///
/// Geometry: the frame is the window (or device screen) in pixels, origin top-left, y down, as
/// window systems report it. The design resolution is the size in points of the world the game
/// lays out in (origin bottom-left, y up); the window size reported to the game is the design
/// resolution. Touches arrive in frame pixels and are mapped into design points.
///
/// Main thread only (other threads hand work over with Scheduler::performFunctionInMainThread).
///
/// The frame (mainLoop), in this order:
///   1. functions queued for the main thread (Scheduler::performFunctionInMainThread)
///   2. scheduler timers
///   3. per-frame node updates (scheduleUpdate)
///   4. actions
///   5. input: touch and key events queued by the backend since the last frame
///   6. a scene switch requested by replaceScene (exit hooks of the old scene, then entry hooks
///      of the new one)
///   7. render through the renderer, when one is set
///   8. drain of the autorelease pool
class Director {
public:
    /// Created on first use, never destroyed.
    static Director* getInstance();

    /// The fit rule for choosing a design resolution for a frame: with sx = frame.width /
    /// design.width and sy = frame.height / design.height, (frame.width / sy, design.height) when
    /// sx > sy, else (design.width, frame.height / sx). `swapAxes` swaps the result (a landscape
    /// base design that must come out portrait). Empty input gives `design`.
    static Size fitDesignResolution(const Size& frame, const Size& design, bool swapAxes = false);

    // --- Geometry
    /// Window size in pixels (the backend sets it, again on resize).
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return m_frameSize; }
    /// Empty sizes are refused with a log line.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    const Size& getDesignResolutionSize() const { return m_designSize; }
    /// The design resolution in points.
    const Size& getWinSize() const { return m_designSize; }
    /// Equal to the window size under ShowAll.
    const Size& getVisibleSize() const { return m_designSize; }
    Vec2 getVisibleOrigin() const { return Vec2::zero(); }
    /// Pixels per design point in the frame.
    float getViewportScale() const { return m_viewportScale; }
    /// Top-left corner of the design area in the frame, in pixels (the letterbox offset).
    const Vec2& getViewportOffset() const { return m_viewportOffset; }
    /// A frame pixel (top-left origin, y down) → design point (bottom-left origin, y up).
    Vec2 convertFrameToDesign(const Vec2& pixel) const;
    Vec2 convertDesignToFrame(const Vec2& point) const;
    /// The picture set the frame calls for: 2 (the double-size set) when the design area is shown
    /// enlarged more than 1.25 times (a 1080-pixel-wide frame for a 720-point design), else 1.
    static int chooseContentScale(const Size& frame, const Size& design);
    /// Pixels per point of the pictures (1 or 2; others are read as the nearer): also makes the
    /// file lookup prefer the double-size mirror at 2 (FileUtils::setContentScale), and labels
    /// render their text at this many pixels per point. Node sizes stay in points. Set it
    /// before loading pictures.
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return m_contentScaleFactor; }

    // --- Scenes
    /// The scene being shown, or null. Valid while it runs.
    Scene* getRunningScene() const { return m_runningScene; }
    /// With no running scene: makes it the running scene at once (entry hooks run before this
    /// returns). Otherwise the same as replaceScene.
    void runWithScene(Scene* scene);
    /// Switches at step 6 of the next (or the current) frame, without transition: the old scene
    /// gets onExitTransitionDidStart, onExit and cleanup and is released; then the new scene
    /// becomes the running scene and gets onEnter and onEnterTransitionDidFinish. Null is
    /// refused with a log line (the running scene stays). The last request of a frame wins.
    void replaceScene(Scene* scene);
    Scene* getPendingScene() const { return m_nextScene; }

    // --- Frame loop
    /// One frame of `dt` seconds (see the class comment). While stopped only the autorelease
    /// pool is drained. dt is clamped to 0..kMaxFrameDelta so a long stall does not replay
    /// minutes of timers.
    void mainLoop(float dt);
    static constexpr float kMaxFrameDelta = 0.25f;
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return m_animating; }
    /// Seconds per frame the backend aims for (default 1/60).
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return m_animationInterval; }
    /// Frames run by mainLoop since the start (or the last reset).
    std::uint64_t getTotalFrames() const { return m_totalFrames; }
    /// dt of the current (or last) frame, seconds.
    float getDeltaTime() const { return m_deltaTime; }
    void setDisplayStats(bool show) { m_displayStats = show; }
    bool isDisplayStats() const { return m_displayStats; }

    /// Asks the application to end: the next mainLoop ends the running scene (exit hooks,
    /// cleanup) and the backend leaves its loop when isEndRequested() is true.
    void end();
    bool isEndRequested() const { return m_endRequested; }

    /// Back to the state of a fresh start: the running and pending scenes end, every timer,
    /// action, listener and queued input is dropped, counters return to zero, the pool is
    /// drained. For tests and for a restart.
    void reset();

    // --- Rendering
    /// Not owned; must outlive its use (null: frames are not rendered).
    void setRenderer(Renderer* renderer) { m_renderer = renderer; }
    Renderer* getRenderer() const { return m_renderer; }
    void setClearColor(const Color4B& color) { m_clearColor = color; }
    const Color4B& getClearColor() const { return m_clearColor; }
    /// Renders the running scene once (step 7 of the frame).
    void renderScene();

    // --- Input from the backend (queued for step 5)
    /// A touch at a frame pixel.
    void queueTouch(TouchPhase phase, int id, const Vec2& framePixel);
    /// A touch already in design points.
    void queueTouchInDesignPoints(TouchPhase phase, int id, const Vec2& point);
    void queueKey(KeyCode code, bool pressed);
    /// Dispatches the queued input now (step 5).
    void dispatchQueuedInput();

    Scheduler* getScheduler() const { return m_scheduler; }
    ActionManager* getActionManager() const { return m_actionManager; }
    EventDispatcher* getEventDispatcher() const { return m_eventDispatcher; }

private:
    struct InputEvent {
        bool isKey;
        TouchPhase phase;
        int id;
        Vec2 point;
        KeyCode key;
        bool pressed;
    };

    Director();
    ~Director() = delete;
    void updateViewport();
    void switchToPendingScene();
    void endRunningScene();

    Scheduler* m_scheduler;
    ActionManager* m_actionManager;
    EventDispatcher* m_eventDispatcher;

    Size m_frameSize;
    Size m_designSize;
    float m_viewportScale = 1.0f;
    Vec2 m_viewportOffset;
    float m_contentScaleFactor = 1.0f;

    Scene* m_runningScene = nullptr;  // retained
    Scene* m_nextScene = nullptr;     // retained

    bool m_animating = true;
    bool m_endRequested = false;
    bool m_endHandled = false;
    bool m_displayStats = false;
    double m_animationInterval = 1.0 / 60.0;
    std::uint64_t m_totalFrames = 0;
    float m_deltaTime = 0.0f;

    Renderer* m_renderer = nullptr;
    Color4B m_clearColor{0, 0, 0, 255};

    std::vector<InputEvent> m_input;
    std::vector<InputEvent> m_inputDispatching;
};

}  // namespace engine
