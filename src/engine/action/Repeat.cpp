/*
 * Turns the progress of the whole repeat into a count of iterations due plus a fraction of the
 * current one. update() finishes the due iterations one by one, restarting the inner action
 * between them, then advances the running one. The inner action is retained from init() to the
 * destructor, and m_innerRunning records whether it still needs a stop().
 */
#include "engine/action/Repeat.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Fraction of one iteration by which a boundary may be missed and still count as reached: the
// progress handed down is a float, off by about 1e-7 of the whole repeat.
constexpr double kIterationEpsilon = 1e-3;

}  // namespace

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return createObject<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr) {
        log("Repeat::create: null action");
        return false;
    }
    m_inner = action;
    m_inner->retain();
    m_times = times;
    // Multiplied in double, so the product is rounded to float only once.
    setDuration(static_cast<float>(static_cast<double>(action->getDuration()) * times));
    return true;
}

Repeat::~Repeat() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

Repeat* Repeat::clone() const {
    return create(m_inner->clone(), m_times);
}

Repeat* Repeat::reverse() const {
    FiniteTimeAction* r = m_inner->reverse();
    return r != nullptr ? create(r, m_times) : nullptr;
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_completed = 0;
    m_innerRunning = m_times > 0;
    if (m_innerRunning) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (m_innerRunning) {
        // Cleared before the call, so a nested stop() cannot stop the inner action twice.
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double progress = std::clamp(static_cast<double>(t), 0.0, 1.0);
    const double iterations = progress * m_times;
    // All iterations are due at the end, or at once when the inner action takes no time.
    unsigned due = m_times;
    if (progress < 1.0 && m_inner->getDuration() > 0.0f) {
        // With 3 times and t = 0.6666, 1.9998 + 0.001 floors to 2, so the second iteration counts
        // as reached.
        due = std::min(m_times, static_cast<unsigned>(std::floor(iterations + kIterationEpsilon)));
    }
    while (m_target != nullptr && m_completed < due) {
        m_inner->update(1.0f);
        if (m_target == nullptr) {
            return;  // stopped from inside the action
        }
        m_inner->stop();
        m_innerRunning = false;
        ++m_completed;
        if (m_completed < m_times) {
            m_innerRunning = true;
            m_inner->startWithTarget(m_target);
        }
    }
    if (m_target != nullptr && m_completed < m_times) {
        // A boundary counted early makes iterations - m_completed slightly negative, hence the
        // clamp.
        m_inner->update(static_cast<float>(std::clamp(iterations - m_completed, 0.0, 1.0)));
    }
}

}  // namespace engine
