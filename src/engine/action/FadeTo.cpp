/*
 * Fades linearly from the opacity read when the action starts to a stored target, writing an
 * absolute value on each update.
 */
#include "engine/action/FadeTo.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

FadeTo* FadeTo::create(float duration, std::uint8_t opacity) {
    return createObject<FadeTo>(duration, opacity);
}

bool FadeTo::init(float duration, std::uint8_t opacity) {
    setDuration(duration);
    m_to = opacity;
    return true;
}

FadeTo* FadeTo::clone() const {
    return create(getDuration(), m_to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // From 255 to 0, t = 0.5 gives 127.5, which lround turns into 128.
    const float value = static_cast<float>(m_from) + (static_cast<float>(m_to) - static_cast<float>(m_from)) * t;
    // The clamp keeps progress outside 0..1, as an easing can give, from wrapping in the 8-bit
    // cast.
    m_target->setOpacity(static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f))));
}

}  // namespace engine
