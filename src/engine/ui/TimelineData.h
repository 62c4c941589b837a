#pragma once

#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"

namespace engine {

/// The curve between a keyframe and the next one.
enum class TimelineEasing {
    Linear,
    Constant,  // holds the keyframe's value until the next keyframe
    SineIn,
    SineOut,
    SineInOut,
    QuadIn,
    QuadOut,
    QuadInOut,
    CubicIn,
    CubicOut,
    CubicInOut,
    BackIn,
    BackOut,
    ExpoIn,
    ExpoOut,
};

/// What a track animates.
enum class TimelineProperty { Position, Scale, Rotation, Opacity, Color, Visible, Frame };

/// One keyframe: the value the property has at `frame`.
struct TimelineKeyframe {
    int frame = 0;
    Vec2 vec;            // Position, Scale (x, y); Rotation and Opacity use vec.x
    Color3B color;       // Color
    bool flag = false;   // Visible
    std::string image;   // Frame: a sprite frame name, or an image file when imageIsFile
    bool imageIsFile = false;
    TimelineEasing easing = TimelineEasing::Linear;
};

/// The keyframes of one property of one node, in frame order (frames distinct).
struct TimelineTrack {
    /// A node name (searched breadth-first from the node the timeline runs on, that node
    /// included) or a path "a/b/c": the first part searched so, the rest child by child.
    std::string node;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKeyframe> keyframes;
};

/// A named part of a timeline, frames start..end inclusive.
struct TimelineAnimation {
    std::string name;
    int start = 0;
    int end = 0;
};

/// The timeline of a layout file: immutable once loaded, shared by the ActionTimelines made
/// from it.
class TimelineData : public Ref {
public:
    static TimelineData* create();
    bool init() { return true; }

    /// The largest frame number a layout may use (about 4.6 hours at 60 fps) and the largest
    /// frame rate: the layout reader refuses files beyond them.
    static constexpr int kMaxFrame = 1000000;
    static constexpr float kMaxFps = 1000.0f;

    /// Frames per second (> 0).
    float fps = 60.0f;
    /// The last frame of the whole timeline.
    int duration = 0;
    std::vector<TimelineTrack> tracks;
    std::vector<TimelineAnimation> animations;

    /// Null when there is no animation of that name.
    const TimelineAnimation* findAnimation(const std::string& name) const;
    /// The eased progress for a linear progress t in 0..1.
    static float ease(TimelineEasing easing, float t);
};

}  // namespace engine
