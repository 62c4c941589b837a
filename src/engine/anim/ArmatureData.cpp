/*
 * Holds the calculations behind armature poses. BoneTrack::sample finds the keyframes around a
 * frame, shapes the progress between them with applyTween and blends their poses; toTransform and
 * skinTransform turn such values into matrices. The find functions look up bones and movements by
 * name. Nothing here changes the data, so it can be shared between armatures.
 */
#include "engine/anim/ArmatureData.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

namespace {

AffineTransform makeTransform(float x, float y, float rotation, float scaleX, float scaleY) {
    // Scale, then turn clockwise (y up), then move: the order Node uses.
    const float radians = degreesToRadians(rotation);
    const float c = rotation == 0.0f ? 1.0f : std::cos(radians);
    const float s = rotation == 0.0f ? 0.0f : std::sin(radians);
    AffineTransform t;
    t.a = c * scaleX;
    // The minus sign makes positive angles clockwise: at 90 degrees with scale 1, the x axis (1,
    // 0) maps to (0, -1).
    t.b = -s * scaleX;
    t.c = s * scaleY;
    t.d = c * scaleY;
    t.tx = x;
    t.ty = y;
    return t;
}

}  // namespace

float applyTween(TweenType type, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    switch (type) {
        case TweenType::Linear:
            return t;
        case TweenType::Hold:
            // Keeps the earlier pose until the next keyframe is reached.
            return t >= 1.0f ? 1.0f : 0.0f;
        case TweenType::EaseIn:
            return t * t;
        case TweenType::EaseOut:
            return t * (2.0f - t);
        case TweenType::EaseInOut:
            // Two parabolas meeting at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.0f * t * t : 1.0f - 2.0f * (1.0f - t) * (1.0f - t);
    }
    return t;
}

BonePose BonePose::interpolate(const BonePose& from, const BonePose& to, float t) {
    // Fields not blended below, such as z, keep the earlier keyframe's value and so change in
    // steps.
    BonePose p = from;
    p.x = lerp(from.x, to.x, t);
    p.y = lerp(from.y, to.y, t);
    // Angles are blended as plain numbers, not by the shorter way: 350 to 10 passes through 180.
    p.rotation = lerp(from.rotation, to.rotation, t);
    p.scaleX = lerp(from.scaleX, to.scaleX, t);
    p.scaleY = lerp(from.scaleY, to.scaleY, t);
    p.opacity = lerp(from.opacity, to.opacity, t);
    p.red = lerp(from.red, to.red, t);
    p.green = lerp(from.green, to.green, t);
    p.blue = lerp(from.blue, to.blue, t);
    return p;
}

AffineTransform BonePose::toTransform() const {
    return makeTransform(x, y, rotation, scaleX, scaleY);
}

AffineTransform DisplayData::skinTransform() const {
    return makeTransform(x, y, rotation, scaleX, scaleY);
}

// Needs keyframes sorted by frame. Frames before the first or after the last keyframe hold that
// end pose, and an empty track gives a default pose.
BonePose BoneTrack::sample(float frame) const {
    if (keyframes.empty()) {
        return BonePose();
    }
    if (frame <= keyframes.front().frame) {
        return keyframes.front().pose;
    }
    // The last keyframe at or before `frame`.
    const auto next = std::upper_bound(keyframes.begin(), keyframes.end(), frame,
                                       [](float f, const BoneKeyframe& k) { return f < k.frame; });
    // The early return above ensures that frame lies after the first keyframe, so next is not
    // begin(). With keys at 0, 10 and 20, frame 15 selects 10 and 20 and t = 0.5.
    const BoneKeyframe& from = *(next - 1);
    if (next == keyframes.end()) {
        return from.pose;
    }
    const float span = next->frame - from.frame;
    const float t = span > 0.0f ? (frame - from.frame) / span : 1.0f;
    return BonePose::interpolate(from.pose, next->pose, applyTween(from.tween, t));
}

// Returns the index in bones, the first match if names repeat, or -1. Armature uses the same index
// for its own bone list.
int ArmatureData::findBone(const std::string& boneName) const {
    for (std::size_t i = 0; i < bones.size(); ++i) {
        if (bones[i].name == boneName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const MovementData* ArmatureData::findMovement(const std::string& movementName) const {
    for (const MovementData& m : movements) {
        if (m.name == movementName) {
            // The pointer refers into movements, so it holds only while that vector is left
            // unchanged.
            return &m;
        }
    }
    return nullptr;
}

}  // namespace engine
