#include "engine/core/Random.h"

namespace engine {

std::mt19937& Random::generator() {
    static std::mt19937 engine{std::random_device{}()};
    return engine;
}

int Random::range(int low, int high) {
    if (high <= low) {
        return low;
    }
    std::uniform_int_distribution<int> distribution(low, high);
    return distribution(generator());
}

void Random::seed(std::uint32_t value) { generator().seed(value); }

}  // namespace engine
