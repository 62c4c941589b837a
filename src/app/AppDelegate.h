#pragma once

#include "engine/math/Size.h"

/// The application delegate: the engine's launch, background and foreground hooks.
///
/// Launch, in this order: the data-file decode hook and the picture decryption of "png" and
/// "jpg"; a frame of 0.6 x the design size when no view exists yet (the desktop program opens its
/// window first, an off-screen run has none); the frame statistics in debug mode and a frame
/// interval of 1/60 s; the design resolution fitted to the frame, show-all; the search paths of
/// "Configs/Configs.plist" appended; the window size passed to the host; the once-a-day launch
/// statistics; then the loading scene becomes the running scene.
///
/// The host (PlatformFunc::setHost), the resource root and the writable folder must be set
/// before the launch. Main thread only.
class AppDelegate {
public:
    static constexpr float kWindowScale = 0.6f;
    static constexpr const char* kConfigsFile = "Configs/Configs.plist";

    /// Always true (a loading scene that cannot be made is logged and leaves no running scene).
    bool applicationDidFinishLaunching();
    /// Backs up the settings store, then SdkTools::onAppEnterBackground (the frame loop stops).
    void applicationDidEnterBackground();
    /// SdkTools::onAppEnterForeground (the frame loop restarts); nothing else.
    void applicationWillEnterForeground();

    /// The window's size in pixels: 0.6 x the design size.
    static engine::Size windowSize();
    /// The design resolution for a frame: the design size fitted to the frame's aspect, portrait
    /// also on a Chromebook.
    static engine::Size designResolution(const engine::Size& frame);
};
