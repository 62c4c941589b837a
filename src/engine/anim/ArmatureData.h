// The data of skeletal animations ("armatures") as read from ".ExportJson" files
// (format: assets/ARMATURE_FORMAT.md). Plain values: the reader fills them, ArmatureDataManager
// keeps them, every Armature node shares its armature's data read-only.
#pragma once

#include <string>
#include <vector>

#include "engine/math/AffineTransform.h"
#include "engine/math/Rect.h"

namespace engine {

/// How the values between a keyframe and the next one are reached. The tween of the earlier
/// keyframe applies.
enum class TweenType { Linear, Hold, EaseIn, EaseOut, EaseInOut };

/// The eased fraction of `type` for t in 0..1 (Hold: 0 until t reaches 1).
float applyTween(TweenType type, float t);

/// A bone's transform and look, in its parent bone's space (the armature's space for a root).
/// Units: points, degrees clockwise (as Node::setRotation), opacity and colour 0..255.
/// `displayIndex` picks one of the bone's displays, -1 shows none; `z` orders the bones' displays
/// (lower first; equal z in bone order).
struct BonePose {
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    float opacity = 255.0f;
    float red = 255.0f;
    float green = 255.0f;
    float blue = 255.0f;
    int displayIndex = 0;
    int z = 0;

    /// Numbers tween from `from` at t = 0 to `to` at t = 1; display index and z are taken from
    /// `from` (they change on the keyframe itself).
    static BonePose interpolate(const BonePose& from, const BonePose& to, float t);
    /// Position, rotation and scale as a transform of the bone's space into its parent's.
    AffineTransform toTransform() const;
};

/// One picture a bone can show: a sprite frame placed relative to the bone (the "skin").
struct DisplayData {
    std::string frameName;
    float x = 0.0f;
    float y = 0.0f;
    float rotation = 0.0f;
    float scaleX = 1.0f;
    float scaleY = 1.0f;

    AffineTransform skinTransform() const;
};

struct BoneData {
    std::string name;
    /// Index into ArmatureData::bones, -1 for a root. Always lower than the bone's own index, so
    /// walking the bones in order visits every parent before its children.
    int parent = -1;
    /// The pose outside any movement (and of keys a movement's first keyframe leaves out).
    BonePose setup;
    std::vector<DisplayData> displays;
};

struct BoneKeyframe {
    float frame = 0.0f;
    /// Complete: keys a keyframe of the file leaves out were filled in when it was read.
    BonePose pose;
    TweenType tween = TweenType::Linear;
};

/// The keyframes of one bone in one movement, in increasing frame order (at least one).
struct BoneTrack {
    int bone = -1;
    std::vector<BoneKeyframe> keyframes;

    /// The pose at `frame`: the first keyframe's before it, the last one's after the last.
    BonePose sample(float frame) const;
};

/// A named animation of an armature. `duration` is in frames of `frameRate` frames per second;
/// a once-played movement ends `duration / frameRate` seconds after it started.
struct MovementData {
    std::string name;
    float frameRate = 60.0f;
    float duration = 0.0f;
    bool loop = false;
    std::vector<BoneTrack> tracks;
    /// Per bone of the armature: index into `tracks`, -1 when the movement leaves the bone alone.
    std::vector<int> trackOfBone;
};

struct ArmatureData {
    std::string name;
    /// Parents first (see BoneData::parent).
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;
    /// The content rectangle in the armature's space; when the file gives none, the box around
    /// the displays of the setup pose (computed when an Armature is created).
    bool hasBounds = false;
    Rect bounds;

    /// -1 when there is no bone of that name.
    int findBone(const std::string& name) const;
    /// Null when there is no movement of that name.
    const MovementData* findMovement(const std::string& name) const;
};

}  // namespace engine
