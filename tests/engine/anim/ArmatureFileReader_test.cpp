/*
 * Feeds JSON text to ArmatureFileReader::parse and checks which numbers it takes. A table runs
 * values on both sides of the float range through one small armature: refused text must name the
 * reason, and accepted text must come back as the keyframe time and movement duration. A separate
 * test checks the error for keyframes that run backwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/ArmatureFileReader.h"

using engine::ArmatureFile;
using engine::ArmatureFileReader;

namespace {

// One bone whose movement has keyframes at 0 and at `frame`; `extra` is spliced into the bone.
std::string armature(const std::string& frame, const std::string& extra = "") {
    // The first literal stops right after "tip", inside the bone object, so `extra` has to begin
    // with a comma, as in `, "x": 1e300`.
    return R"({"armatures": [{"name": "wand", "bones": [{"name": "tip")" + extra +
           R"(}], "movements": [{"name": "wave", "bones": {"tip": [{"frame": 0}, {"frame": )" + frame + "}]}}]}]}";
}

}  // namespace

TEST(ArmatureFileReader, NumbersAFloatCannotHoldRefuseTheFileAndNumbersJustInsideAreKept) {
    // 1e400 overflows even a double and fails as JSON, while 1e300 and 3.5e38 parse as doubles but
    // exceed the largest float, about 3.4028e38, so the error names the field instead.
    const struct {
        std::string text;
        bool ok;
        const char* reason;  // part of the error when refused
        float lastFrame;
    } cases[] = {
        {armature("NaN"), false, "not JSON", 0.0f},
        {armature("Infinity"), false, "not JSON", 0.0f},
        {armature("-Infinity"), false, "not JSON", 0.0f},
        {armature("1e400"), false, "not JSON", 0.0f},
        {armature("1e300"), false, "\"frame\" is not a number", 0.0f},
        {armature("3.5e38"), false, "\"frame\" is not a number", 0.0f},
        {armature("-1e300"), false, "\"frame\" is not a number", 0.0f},
        {armature("10", R"(, "x": 1e300)"), false, "\"x\" is not a number", 0.0f},
        {armature("10", R"(, "scale": -1e300)"), false, "\"scale\" is not a number", 0.0f},
        {R"({"armatures": [{"name": "wand", "bounds": [0, 0, 1e300, 10], "bones": [{"name": "tip"}]}]})", false,
         "\"bounds\" is not", 0.0f},
        // Frames are floats: 2^31 and the largest float are frame numbers like any other.
        {armature("2147483648"), true, "", 2147483648.0f},
        {armature("3.4e38"), true, "", 3.4e38f},
        {armature("12.5", R"(, "x": -3.4e38)"), true, "", 12.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        ArmatureFile file;
        std::string error;
        ASSERT_EQ(ArmatureFileReader::parse(c.text, file, error), c.ok) << error;
        if (!c.ok) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
            continue;
        }
        const engine::MovementData* wave = file.armatures.at(0).findMovement("wave");
        ASSERT_NE(wave, nullptr);
        // The last keyframe also sets the movement's length, so 12.5 must appear in both places.
        EXPECT_EQ(wave->tracks.at(0).keyframes.back().frame, c.lastFrame);
        EXPECT_EQ(wave->duration, c.lastFrame);
    }
}

// The second frame, 2147483648.5, is smaller than 3e38 and so out of order. Floats near 2^31 are
// 256 apart, so the .5 is lost, and six significant digits print it as 2.14748e+09.
TEST(ArmatureFileReader, AnOutOfOrderHugeFrameIsNamedInTheError) {
    ArmatureFile file;
    std::string error;
    const std::string text =
        R"({"armatures": [{"name": "wand", "bones": [{"name": "tip"}], "movements": [{"name": "wave",
            "bones": {"tip": [{"frame": 3e38}, {"frame": 2147483648.5}]}}]}]})";
    EXPECT_FALSE(ArmatureFileReader::parse(text, file, error));
    EXPECT_NE(error.find("frame 2.14748e+09: keyframes are not in increasing frame order"), std::string::npos)
        << error;
}
