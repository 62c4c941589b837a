#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The one process-wide MT19937 generator. It seeds itself once, on first use, from the system's
/// random device; tests call `seed` to make draws repeatable. Main thread only.
class Random {
public:
    /// An integer drawn uniformly from the closed range [low, high]; low when high < low.
    static int range(int low, int high);
    static void seed(std::uint32_t value);
    static std::mt19937& generator();
};

}  // namespace engine
