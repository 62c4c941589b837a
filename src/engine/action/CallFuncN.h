#pragma once

#include <functional>

#include "engine/action/ActionInstant.h"

namespace engine {

/// Calls a function with the action's node once when reached.
class CallFuncN : public ActionInstant {
public:
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(std::function<void(Node*)> function);

    CallFuncN* clone() const override;

protected:
    void perform() override;

private:
    std::function<void(Node*)> m_function;
};

}  // namespace engine
