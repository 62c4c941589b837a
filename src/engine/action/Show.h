#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

/// Makes the node visible. Its reverse is a Hide.
class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }

    Show* clone() const override;
    ActionInstant* reverse() const override;

protected:
    void perform() override;
};

}  // namespace engine
