#pragma once

#include <memory>
#include <string>

#include "engine/math/Size.h"

class DesktopHost;
class GameScene;

/// What the player asked for on the command line.
struct DesktopOptions {
    std::string dealFile;  ///< a deal file or saved layout to play; empty: resume or deal
    int draw = 0;          ///< 1 or 3 stores the draw setting; 0 keeps it
    bool leftHand = false;
    std::string dataDir;   ///< the writable folder; empty: the default
    bool headless = false;
};

/// The desktop build's launch: the writable folder, the resource folder beside the program with
/// its decoding and search paths, the desktop host (analytics, remote configuration, simulated
/// ads and consent), the player's settings from the command line, the shared sheets and
/// skeletons, and the table scene. The design resolution is 720 x 1280 fitted to the frame's
/// aspect (show-all). Main thread only.
class DesktopLaunch {
public:
    DesktopLaunch(const DesktopOptions& options, const char* argv0);
    ~DesktopLaunch();

    /// Everything that can fail before a window opens: folders, the host, the settings and the
    /// deal file. False with the reason in `error`.
    bool prepare(std::string& error);
    /// The window's size: 0.6 of the design size.
    static engine::Size windowSize();
    /// The design resolution for a frame.
    static engine::Size designSize(const engine::Size& frame);
    /// Sets the Director's design resolution for its current frame size.
    void applyDesignResolution() const;
    /// Loads the shared resources (once), puts the --deal table into the model areas and makes
    /// the table scene; null when it cannot be built.
    GameScene* createScene();
    /// The desktop shortcuts on the scene: Ctrl+Z undo, H hint, N new deal, Space the stock.
    void installShortcuts(GameScene* scene);
    /// The simulated ad SDK reports itself ready (a scene must be running).
    void startServices();
    const std::string& writablePath() const { return m_writablePath; }

    static void onEnterBackground();
    static void onEnterForeground();

private:
    bool readDeal(std::string& error);
    void applyDeal();
    void loadResources();

    DesktopOptions m_options;
    std::string m_programPath;
    std::string m_writablePath;
    std::string m_layoutText;  // a --deal layout text; empty for a deal file
    bool m_resourcesLoaded = false;
    bool m_dealApplied = false;
    std::shared_ptr<DesktopHost> m_host;
};
