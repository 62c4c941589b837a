#pragma once

#include "engine/action/ActionInstant.h"

namespace engine {

/// Removes the node from its parent (with cleanup by default, which stops its actions).
class RemoveSelf : public ActionInstant {
public:
    static RemoveSelf* create(bool cleanup = true);
    bool init(bool cleanup);

    RemoveSelf* clone() const override;

protected:
    void perform() override;

private:
    bool m_cleanup = true;
};

}  // namespace engine
