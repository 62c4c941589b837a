#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

TEST(Random, SeededDrawsRepeatAndStayInTheClosedRange) {
    engine::Random::seed(1234);
    std::vector<int> first;
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int v = engine::Random::range(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 6);
        first.push_back(v);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);  // both ends are reachable
    engine::Random::seed(1234);
    for (int expected : first) {
        ASSERT_EQ(engine::Random::range(1, 6), expected);
    }
    EXPECT_EQ(engine::Random::range(5, 5), 5);
}
