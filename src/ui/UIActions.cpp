/*
 * Builds actions from relative moves and turns, so they work from whatever position or angle the
 * node has when they start.
 */
#include "ui/UIActions.h"

#include "engine/action/MoveBy.h"
#include "engine/action/RepeatForever.h"
#include "engine/action/RotateBy.h"
#include "engine/action/Sequence.h"

engine::Sequence* CardShakeAction() {
    constexpr float kStep = 0.05f;
    // The running offsets are +10, -10, +10, -10, +10 and 0; stopping the action midway leaves the
    // card off its place by up to 10 points.
    return engine::Sequence::create(engine::MoveBy::create(kStep, engine::Vec2(10.0f, 0.0f)),
                                    engine::MoveBy::create(kStep, engine::Vec2(-20.0f, 0.0f)),
                                    engine::MoveBy::create(kStep, engine::Vec2(20.0f, 0.0f)),
                                    engine::MoveBy::create(kStep, engine::Vec2(-20.0f, 0.0f)),
                                    engine::MoveBy::create(kStep, engine::Vec2(20.0f, 0.0f)),
                                    engine::MoveBy::create(kStep, engine::Vec2(-10.0f, 0.0f)));
}

engine::RepeatForever* RotateAction(float duration, float angle) {
    return engine::RepeatForever::create(engine::RotateBy::create(duration, angle));
}
