#pragma once

#include "engine/action/ActionInterval.h"

namespace engine {
class RepeatForever;
class Sequence;
}  // namespace engine

/// The refusal shake of a card: six horizontal moves of 0.05 s by +10, -20, +20, -20, +20 and
/// -10 points (0.3 s in all); it ends where it started. Autoreleased; run it on the card sprite.
engine::Sequence* CardShakeAction();

/// An endless rotation by `angle` degrees every `duration` seconds (spinners). Autoreleased.
engine::RepeatForever* RotateAction(float duration, float angle);
