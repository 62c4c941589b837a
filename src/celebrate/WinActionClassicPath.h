#pragma once

/// The motion of one bouncing card of the classic win animation. Speeds are points per frame
/// (the step runs once per frame whatever the frame time), accelerations points per frame per
/// frame, times seconds.
struct WinActionClassicPath {
    float speedX = 0.0f;          // horizontal step, positive to the right
    float speedY = 0.0f;          // positive moves down: y decreases by speedY each frame
    float maxSpeedY = 0.0f;       // the largest downward speed; also the upward speed of a bounce
    float fallAccel = 0.0f;       // added to speedY while moving down
    float riseDecel = 0.0f;       // added to speedY while moving up; grows by 0.5 at each bounce
    float firstRiseExtra = 0.0f;  // added while moving up before the first bounce
    float delay = 0.0f;           // from the start of the animation to the departure
    float shadowTime = 0.0f;      // how long each trail card stays before it fades
    float maxBounce = 0.0f;       // bounces on the bottom edge; -1 unlimited
};
