#include "engine/ui/TimelineData.h"

#include <cmath>

#include "engine/math/MathUtil.h"

namespace engine {

TimelineData* TimelineData::create() {
    return createObject<TimelineData>();
}

const TimelineAnimation* TimelineData::findAnimation(const std::string& name) const {
    for (const TimelineAnimation& animation : animations) {
        if (animation.name == name) {
            return &animation;
        }
    }
    return nullptr;
}

float TimelineData::ease(TimelineEasing easing, float t) {
    constexpr float kBack = 1.70158f;
    switch (easing) {
        case TimelineEasing::Linear: return t;
        case TimelineEasing::Constant: return 0.0f;
        case TimelineEasing::SineIn: return 1.0f - std::cos(t * kPi * 0.5f);
        case TimelineEasing::SineOut: return std::sin(t * kPi * 0.5f);
        case TimelineEasing::SineInOut: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case TimelineEasing::QuadIn: return t * t;
        case TimelineEasing::QuadOut: return t * (2.0f - t);
        case TimelineEasing::QuadInOut: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case TimelineEasing::CubicIn: return t * t * t;
        case TimelineEasing::CubicOut: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case TimelineEasing::CubicInOut:
            return t < 0.5f ? 4.0f * t * t * t : (t - 1.0f) * (2.0f * t - 2.0f) * (2.0f * t - 2.0f) + 1.0f;
        case TimelineEasing::BackIn: return t * t * ((kBack + 1.0f) * t - kBack);
        case TimelineEasing::BackOut: {
            const float u = t - 1.0f;
            return u * u * ((kBack + 1.0f) * u + kBack) + 1.0f;
        }
        case TimelineEasing::ExpoIn: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case TimelineEasing::ExpoOut: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    }
    return t;
}

}  // namespace engine
