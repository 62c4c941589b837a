#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

/// Makes the node invisible. Its reverse is a Show.
class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }

    Hide* clone() const override;
    ActionInstant* reverse() const override;

protected:
    void perform() override;
};

}  // namespace engine
