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
/// Posted on the main thread by PlatformFunc::onImageSaved after the host saved the player's
/// photo (its path is stored as UDManager's custom background path first); heard by the table
/// scene (the photo becomes the table). No object.
inline constexpr const char* kMsgAppCustomThemes = "Msg_App_Custom_Themes";
