/*
 * Runs ParticleConfig::fromDictionary on dictionaries that differ from a working one in a single
 * entry, and checks whether each is accepted and what the error says. The values sit around two
 * limits: what a float can hold, and what an int can hold for the entries read as whole numbers. A
 * last test reads an accepted count back out of the config.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "engine/anim/ParticleConfig.h"
#include "engine/render/Value.h"

using engine::ParticleConfig;
using engine::Value;
using engine::ValueMap;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The base that each case changes. It has to be accepted as it stands, otherwise a refusal could
// not be put down to the one entry under test.
ValueMap usable() {
    return ValueMap{{"maxParticles", Value(10)}, {"particleLifespan", Value(1.0)}};
}

}  // namespace

TEST(ParticleConfig, NumbersOutOfRangeRefuseTheFileAndNumbersJustInsideAreKept) {
    // The float check comes before the int check: 1e300 is "not a number", while 2147483648 fits a
    // float but is one above the largest int, so it gets the message of its own key. The lower int
    // limit is inclusive, as -2147483648 is accepted for the blend factor.
    const struct {
        const char* key;
        Value value;
        const char* error;  // empty: accepted
    } cases[] = {
        {"maxParticles", Value(kNaN), "\"maxParticles\" is not a number"},
        {"maxParticles", Value(kInf), "\"maxParticles\" is not a number"},
        {"maxParticles", Value(-kInf), "\"maxParticles\" is not a number"},
        {"maxParticles", Value(1e300), "\"maxParticles\" is not a number"},
        {"maxParticles", Value(-1e300), "\"maxParticles\" is not a number"},
        {"maxParticles", Value("nan"), "\"maxParticles\" is not a number"},
        {"maxParticles", Value(2147483648.0), "\"maxParticles\" is beyond the int range"},
        {"maxParticles", Value(3e38f), "\"maxParticles\" is beyond the int range"},
        {"maxParticles", Value(2147483520.0), ""},  // the largest float below 2^31
        {"blendFuncDestination", Value(kNaN), "\"blendFuncDestination\" is not a number"},
        {"blendFuncDestination", Value(1e300), "\"blendFuncDestination\" is not a number"},
        {"blendFuncDestination", Value(2147483648.0), "\"blendFuncDestination\" is not a blend factor"},
        {"blendFuncDestination", Value(-1e30), "\"blendFuncDestination\" is not a blend factor"},
        {"blendFuncDestination", Value(-2147483648.0), ""},
        {"positionType", Value(1e300), "\"positionType\" is not a number"},
        {"positionType", Value(2147483648.0), "\"positionType\" is not 0"},
        {"speed", Value(-kInf), "\"speed\" is not a number"},
        {"speed", Value("1e300"), "\"speed\" is not a number"},
        {"speed", Value(3.4e38), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value.asString());
        ValueMap dictionary = usable();
        // Replaces the entry when the base already has the key, as with maxParticles, and adds it
        // otherwise.
        dictionary[c.key] = c.value;
        ParticleConfig config;
        std::string error;
        const bool ok = ParticleConfig::fromDictionary(dictionary, config, error);
        EXPECT_EQ(ok, c.error[0] == '\0') << error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST(ParticleConfig, AHugeCountJustInsideTheIntRangeIsKeptAsRead) {
    ValueMap dictionary = usable();
    dictionary["maxParticles"] = Value(2147483520.0);
    dictionary["blendFuncDestination"] = Value(1.0);
    ParticleConfig config;
    std::string error;
    ASSERT_TRUE(ParticleConfig::fromDictionary(dictionary, config, error)) << error;
    // 2147483520 is 2^31 - 128 and exact as a float, so the count can be compared without
    // rounding.
    EXPECT_EQ(config.maxParticles, 2147483520);
    EXPECT_EQ(config.blend, engine::BlendMode::Additive);
}
