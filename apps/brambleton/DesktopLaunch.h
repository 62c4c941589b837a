#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "engine/math/Size.h"

class DesktopHost;
class GameScene;

/// What the player asked for on the command line.
struct DesktopOptions {
    std::string dealFile;  ///< a deal file or saved layout to play; empty: resume or deal
    int draw = 0;          ///< 1 or 3 stores the draw setting; 0 keeps it
    bool leftHand = false;
    std::string dataDir;   ///< the writable folder; empty: the default
    std::string photo;     ///< a picture to make the table; empty: none
    bool headless = false;
};

/// The desktop build around the app's launch: the writable folder and its log, the resource
/// folder beside the program, the desktop host (analytics, remote configuration watched on disk,
/// simulated ads and consent, the photo import), the player's settings and the --deal table from
/// the command line; then the application delegate's launch (splash, loading, table), the desktop
/// shortcuts, and the photos dropped or given on the command line, handed over once the table
/// runs. Main thread only.
class DesktopLaunch {
public:
    DesktopLaunch(const DesktopOptions& options, const char* argv0);
    ~DesktopLaunch();

    /// Everything that can fail before a window opens: folders, the host, the settings and the
    /// deal file. False with the reason in `error`.
    bool prepare(std::string& error);
    /// The window's size: 0.6 of the design size.
    static engine::Size windowSize() { return AppDelegate::windowSize(); }
    /// The --deal table into the model areas, the delegate's launch (the loading scene runs),
    /// the shortcuts, the remote configuration watch, the simulated ad SDK and the photo queue.
    /// The Director's frame size must be set (the window attached, or the harness made).
    void launch();
    /// Queues a picture for the table; it is imported once the table scene runs.
    void dropPhoto(const std::string& path);
    /// The running table scene, or null while the splash shows.
    static GameScene* tableScene();
    const std::string& writablePath() const { return m_writablePath; }
    AppDelegate& delegate() { return m_delegate; }

private:
    bool readDeal(std::string& error);
    void applyDeal();
    void installShortcuts();
    void importPendingPhotos();

    DesktopOptions m_options;
    std::string m_programPath;
    std::string m_writablePath;
    std::string m_layoutText;  // a --deal layout text; empty for a deal file
    std::vector<std::string> m_pendingPhotos;
    AppDelegate m_delegate;
    std::shared_ptr<DesktopHost> m_host;
};
