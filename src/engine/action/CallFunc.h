#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

/// Calls a function once when reached. The function may stop actions, remove the node or run
/// new actions; the enclosing sequence then stops or carries on accordingly.
class CallFunc : public ActionInstant {
public:
    static CallFunc* create(std::function<void()> function);
    bool init(std::function<void()> function);

    CallFunc* clone() const override;

protected:
    void perform() override;

private:
    std::function<void()> m_function;
};

}  // namespace engine
