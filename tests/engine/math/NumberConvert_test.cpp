#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/math/NumberConvert.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kTwo31 = 2147483648.0;

}  // namespace

TEST(NumberConvert, ToIntRefusesWhatAnIntCannotHoldAndTruncatesTheRest) {
    const struct {
        double value;
        bool ok;
        int expected;
    } cases[] = {
        {kNaN, false, 0},          {kInf, false, 0},          {-kInf, false, 0},
        {1e300, false, 0},         {-1e300, false, 0},        {kTwo31, false, 0},
        {-kTwo31 - 1.0, false, 0}, {2147483647.9, true, INT_MAX}, {-2147483648.9, true, INT_MIN},
        {-kTwo31, true, INT_MIN},  {12.75, true, 12},         {-12.75, true, -12},
        {-0.5, true, 0},
    };
    for (const auto& c : cases) {
        int out = 77;
        EXPECT_EQ(engine::toInt(c.value, out), c.ok) << c.value;
        EXPECT_EQ(out, c.ok ? c.expected : 77) << c.value;  // untouched when refused
    }
}

TEST(NumberConvert, ClampToIntSaturatesAndGivesTheFallbackForNaN) {
    const struct {
        double value;
        int expected;
    } cases[] = {
        {kNaN, -5},      {kInf, INT_MAX},      {-kInf, INT_MIN},          {1e300, INT_MAX},
        {-1e300, INT_MIN}, {kTwo31, INT_MAX},  {2147483647.5, INT_MAX},   {-2147483648.5, INT_MIN},
        {3.9, 3},        {-3.9, -3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(engine::clampToInt(c.value, -5), c.expected) << c.value;
    }
}

TEST(NumberConvert, FloatsMustBeFiniteAndWithinFloatRange) {
    const struct {
        double value;
        bool ok;
    } cases[] = {
        {kNaN, false},  {kInf, false},  {-kInf, false},  {1e300, false},        {-1e300, false},
        {3.5e38, false}, {kTwo31, true}, {static_cast<double>(FLT_MAX), true}, {-static_cast<double>(FLT_MAX), true},
        {1e-300, true},  {0.25, true},
    };
    for (const auto& c : cases) {
        float out = 7.0f;
        EXPECT_EQ(engine::isFiniteFloat(c.value), c.ok) << c.value;
        EXPECT_EQ(engine::toFloat(c.value, out), c.ok) << c.value;
        if (c.ok) {
            EXPECT_EQ(out, static_cast<float>(c.value)) << c.value;
        } else {
            EXPECT_EQ(out, 7.0f) << c.value;
        }
    }
}

TEST(NumberConvert, TextsAreReadWholeAndWithinRange) {
    const struct {
        const char* text;
        bool intOk;
        int asInt;
        bool doubleOk;
        double asDouble;
        int atoiLike;
    } cases[] = {
        {"12", true, 12, true, 12.0, 12},
        {" -3 ", true, -3, true, -3.0, -3},
        {"2147483647", true, INT_MAX, true, 2147483647.0, INT_MAX},
        {"-2147483648", true, INT_MIN, true, -kTwo31, INT_MIN},
        {"2147483648", false, 0, true, kTwo31, INT_MAX},
        {"-2147483649", false, 0, true, -kTwo31 - 1.0, INT_MIN},
        {"99999999999999999999999", false, 0, true, 1e23, INT_MAX},
        {"1.5", false, 0, true, 1.5, 1},
        {"12px", false, 0, false, 0.0, 12},
        {"nan", false, 0, false, 0.0, 0},
        {"inf", false, 0, false, 0.0, 0},
        {"-infinity", false, 0, false, 0.0, 0},
        {"1e400", false, 0, false, 0.0, 1},
        {"", false, 0, false, 0.0, 0},
    };
    for (const auto& c : cases) {
        int i = 0;
        double d = 0.0;
        EXPECT_EQ(engine::parseInt(c.text, i), c.intOk) << c.text;
        EXPECT_EQ(i, c.asInt) << c.text;
        EXPECT_EQ(engine::parseFiniteDouble(c.text, d), c.doubleOk) << c.text;
        EXPECT_DOUBLE_EQ(d, c.asDouble) << c.text;
        EXPECT_EQ(engine::textToIntClamped(c.text), c.atoiLike) << c.text;
    }
}
