/*
 * Fixes the target of FadeTo at 0; as the start is read from the node, a half-transparent node
 * fades from there.
 */
#include "engine/action/FadeOut.h"

#include "engine/action/FadeIn.h"

namespace engine {

FadeOut* FadeOut::create(float duration) {
    return createObject<FadeOut>(duration);
}

bool FadeOut::init(float duration) {
    return FadeTo::init(duration, 0);
}

FadeOut* FadeOut::clone() const {
    return create(getDuration());
}

FadeTo* FadeOut::reverse() const {
    return FadeIn::create(getDuration());
}

}  // namespace engine
