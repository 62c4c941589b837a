/*
 * Fixes the target of FadeTo at full opacity and leaves the start and the stepping to that base
 * class.
 */
#include "engine/action/FadeIn.h"

#include "engine/action/FadeOut.h"

namespace engine {

FadeIn* FadeIn::create(float duration) {
    return createObject<FadeIn>(duration);
}

bool FadeIn::init(float duration) {
    return FadeTo::init(duration, 255);
}

FadeIn* FadeIn::clone() const {
    return create(getDuration());
}

FadeTo* FadeIn::reverse() const {
    return FadeOut::create(getDuration());
}

}  // namespace engine
