#pragma once

// Broadcast messages posted by the platform services (ads, consent, app lifecycle).

/// Posted by GameEngineAdapter when the host has shown the banner; heard by the menu bar (moves
/// up above it). No object.
inline constexpr const char* kMsgBannerShown = "Msg_Banner_Shown";
/// Posted by SdkTools::onAppEnterBackground before the frame loop stops; no listener in the game
/// yet. No object.
inline constexpr const char* kMsgAppEnterBackground = "msg_app_enter_background";
/// Posted by SdkTools 0.1 s after the app returned to the foreground; no listener in the game
/// yet. No object.
inline constexpr const char* kMsgAppEnterForeground = "msg_app_enter_foreground";
