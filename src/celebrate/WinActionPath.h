#pragma once

/// One point of a pre-loaded win animation path: window coordinates in points (y up) and the
/// point's time from the file, seconds.
struct WinActionPath {
    float x = 0.0f;
    float y = 0.0f;
    double time = 0.0;
};
