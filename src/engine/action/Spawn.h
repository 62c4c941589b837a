#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

/// Runs its actions at the same time; its duration is the longest of theirs. Shorter actions
/// finish (update(1)) when their time is up; the longest ones get the spawn's own progress, so
/// an ease around a spawn can overshoot them.
class Spawn : public ActionInterval {
public:
    /// Null entries are skipped with a log line; no actions at all gives null.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Spawn* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Spawn() override;

    Spawn* clone() const override;
    /// The reversed actions together; null when one of them has no reverse.
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<char> m_finished;
};

}  // namespace engine
