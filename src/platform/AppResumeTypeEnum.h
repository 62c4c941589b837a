#pragma once

/// What the app is doing when it comes back to the foreground (SdkTools' resume type).
enum AppResumeTypeEnum : int {
    /// Normal play: an app-open ad may show on return.
    APP_RESUME_NORMAL = 1,
    /// The next return shows no app-open ad and resets the type to APP_RESUME_NORMAL.
    APP_RESUME_SKIP_ONCE = 2,
    /// A rewarded video is on screen.
    APP_RESUME_REWARD_AD = 21,
    /// An interstitial is on screen.
    APP_RESUME_FULL_AD = 31,
    /// An app-open ad is on screen.
    APP_RESUME_OPEN_AD = 41,
};
