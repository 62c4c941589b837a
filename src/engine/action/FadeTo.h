#pragma once

#include <cstdint>

#include "engine/action/ActionInterval.h"

namespace engine {

/// Changes the node's opacity (0..255) from its value at the start to `opacity`, rounded to the
/// nearest step.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, std::uint8_t opacity);
    bool init(float duration, std::uint8_t opacity);

    FadeTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    std::uint8_t m_from = 255;
    std::uint8_t m_to = 255;
};

}  // namespace engine
