#pragma once

#include <functional>
#include <memory>
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace engine {

class SdlRenderer;

/// The desktop window: runs the Director's frame loop, draws through SdlRenderer and feeds
/// input into the Director's queue — the left mouse button as touch 0 (in frame pixels; the
/// Director maps them show-all into design points), Escape, Backspace and the Android back key
/// as KeyCode::Back, plus Enter, Space, the arrows, the letters (without Ctrl, Alt or the
/// system key) and Ctrl+Z as KeyCode::Undo; F11 switches full screen. Minimising calls the background hook,
/// restoring the foreground hook. A file dropped onto the window goes to the drop-file hook with
/// its path (UTF-8), on the main thread, before the next frame. Window size changes update the
/// Director's frame size.
///
/// SDL is initialised (video) by `create` and shut down with the window. Main thread only.
class SdlWindow {
public:
    /// Null (logged) when there is no display or SDL cannot make a renderer.
    static std::unique_ptr<SdlWindow> create(const std::string& title, int width, int height);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Installs this window's renderer and frame size into the Director.
    void attach();
    /// Handles the pending events; false once the window was closed.
    bool pumpEvents();
    /// Frames until the window closes or Director::end() is called: events, Director::mainLoop
    /// with the measured frame time, then a wait to the animation interval (or vsync).
    void run();
    /// Writes the next rendered frame to `path` as PNG once it is drawn.
    void captureNextFrameToPNG(const std::string& path);

    void setBackgroundHook(std::function<void()> hook) { m_onBackground = std::move(hook); }
    void setForegroundHook(std::function<void()> hook) { m_onForeground = std::move(hook); }
    /// Called with the path of each file dropped onto the window; the string is the hook's own.
    void setDropFileHook(std::function<void(const std::string& path)> hook) { m_onDropFile = std::move(hook); }
    SdlRenderer* getRenderer() const { return m_renderer.get(); }
    /// Between the window and the desktop-sized full screen (F11).
    void toggleFullscreen();

private:
    SdlWindow() = default;
    void updateFrameSize();
    void finishCapture();

    SDL_Window* m_window = nullptr;
    SDL_Renderer* m_sdlRenderer = nullptr;
    std::unique_ptr<SdlRenderer> m_renderer;
    bool m_mouseDown = false;
    bool m_closed = false;
    std::string m_capturePath;
    std::function<void()> m_onBackground;
    std::function<void()> m_onForeground;
    std::function<void(const std::string&)> m_onDropFile;
};

}  // namespace engine
