#pragma once

#include <cstddef>
#include <vector>

#include "engine/action/ActionInterval.h"

namespace engine {

/// Runs its actions one after the other; its duration is the sum of theirs. When a frame's time
/// crosses the end of an action, that action finishes (update(1)) and the next one starts with
/// the time left, so instant actions inside run in order within the frame that reaches them.
/// Time never runs backwards inside a sequence: progress outside 0..1 (an ease around a
/// sequence) is clamped.
class Sequence : public ActionInterval {
public:
    /// Null entries are skipped with a log line; no actions at all gives null.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);
    ~Sequence() override;

    Sequence* clone() const override;
    /// The reversed actions in reverse order; null when one of them has no reverse.
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    std::size_t getActionCount() const { return m_actions.size(); }

private:
    std::vector<FiniteTimeAction*> m_actions;  // retained
    std::vector<double> m_starts;              // start time of each action, seconds
    std::size_t m_next = 0;                    // first action not finished
    bool m_nextStarted = false;
};

}  // namespace engine
