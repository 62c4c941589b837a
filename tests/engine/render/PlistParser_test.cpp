#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/PlistParser.h"
#include "engine/render/Value.h"

using engine::PlistParser;
using engine::Value;
using engine::ValueMap;
using engine::ValueVector;

namespace {

class PlistParserTest : public rendertest::ResourceFolder {};

}  // namespace

TEST_F(PlistParserTest, ReadsEveryValueTypeIntoNestedContainers) {
    writeText("Configs.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>SearchPaths</key>
  <array><string>hd</string><string>res/common</string></array>
  <key>count</key><integer>-42</integer>
  <key>ratio</key><real>0.25</real>
  <key>on</key><true/>
  <key>off</key><false/>
  <key>nested</key><dict><key>name</key><string>Brambleton</string><key>empty</key><string/></dict>
</dict>
</plist>)");
    const ValueMap root = PlistParser::getValueMapFromFile("Configs.plist");
    ASSERT_EQ(root.size(), 6u);
    const ValueVector& paths = root.at("SearchPaths").asValueVector();
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[1].asString(), "res/common");
    EXPECT_EQ(root.at("count").getType(), Value::Type::Integer);
    EXPECT_EQ(root.at("count").asInt(), -42);
    EXPECT_DOUBLE_EQ(root.at("ratio").asDouble(), 0.25);
    EXPECT_TRUE(root.at("on").asBool());
    EXPECT_FALSE(root.at("off").asBool());
    EXPECT_EQ(root.at("nested").asValueMap().at("name").asString(), "Brambleton");
    EXPECT_EQ(root.at("nested").asValueMap().at("empty").asString(), "");
    EXPECT_TRUE(PlistParser::getValueVectorFromFile("Configs.plist").empty());  // root is a dict
}

TEST_F(PlistParserTest, BrokenInputGivesNullWithOneReason) {
    const struct {
        const char* what;
        const char* text;
        const char* logged;
    } cases[] = {
        {"unclosed", "<plist><dict><key>a</key>", "not well-formed XML"},
        {"empty plist", "<plist></plist>", "<plist> is empty"},
        {"unknown root", "<plist><thing/></plist>", "unknown element <thing>"},
        {"value where a key belongs", "<plist><dict><string>a</string></dict></plist>", "where a <key> belongs"},
    };
    for (const auto& c : cases) {
        engine::LogCapture log;
        EXPECT_TRUE(PlistParser::parseString(c.text, c.what).isNull()) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what;
    }
    engine::LogCapture log;
    EXPECT_TRUE(PlistParser::getValueMapFromFile("missing.plist").empty());
    EXPECT_TRUE(log.contains("missing.plist not found"));
}

TEST_F(PlistParserTest, UnknownElementsInsideArraysAreSkipped) {
    engine::LogCapture log;
    const Value v = PlistParser::parseString("<plist><array><integer>1</integer><blob/><integer>2</integer></array></plist>");
    ASSERT_EQ(v.asValueVector().size(), 2u);
    EXPECT_EQ(v.asValueVector()[1].asInt(), 2);
    EXPECT_TRUE(log.contains("unknown element <blob> skipped"));
}

TEST_F(PlistParserTest, NumbersOutOfRangeAreSkippedWithALogLineAndNumbersJustInsideAreKept) {
    const struct {
        const char* element;
        bool kept;
        double value;
    } cases[] = {
        {"<real>nan</real>", false, 0.0},
        {"<real>-nan</real>", false, 0.0},
        {"<real>inf</real>", false, 0.0},
        {"<real>-inf</real>", false, 0.0},
        {"<real>1e400</real>", false, 0.0},
        {"<real>0.5x</real>", false, 0.0},
        {"<integer>2147483648</integer>", false, 0.0},
        {"<integer>-2147483649</integer>", false, 0.0},
        {"<integer>1e300</integer>", false, 0.0},
        {"<integer>nan</integer>", false, 0.0},
        {"<integer>12px</integer>", false, 0.0},
        {"<real>1e300</real>", true, 1e300},
        {"<real>-1e300</real>", true, -1e300},
        {"<integer>2147483647</integer>", true, 2147483647.0},
        {"<integer> -2147483648 </integer>", true, -2147483648.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element);
        engine::LogCapture log;
        const Value v = PlistParser::parseString(std::string("<plist><dict><key>n</key>") + c.element +
                                                 "<key>after</key><integer>1</integer></dict></plist>",
                                                 "numbers.plist");
        const ValueMap& map = v.asValueMap();
        EXPECT_EQ(map.count("after"), 1u);  // the rest of the file still reads
        ASSERT_EQ(map.count("n"), c.kept ? 1u : 0u);
        if (c.kept) {
            EXPECT_EQ(map.at("n").asDouble(), c.value);
            EXPECT_TRUE(log.lines().empty());
        } else {
            EXPECT_TRUE(log.contains("numbers.plist: <")) << (log.lines().empty() ? "" : log.lines()[0]);
            EXPECT_TRUE(log.contains("skipped (line 1)"));
        }
    }
}

TEST(Value, NumbersAnIntCannotHoldGiveTheNearestIntAndNaNGivesZero) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    constexpr double kInf = std::numeric_limits<double>::infinity();
    const struct {
        Value value;
        int asInt;
    } cases[] = {
        {Value(kNaN), 0},
        {Value(kInf), INT_MAX},
        {Value(-kInf), INT_MIN},
        {Value(1e300), INT_MAX},
        {Value(-1e300), INT_MIN},
        {Value(2147483648.0), INT_MAX},
        {Value(std::numeric_limits<float>::quiet_NaN()), 0},
        {Value(-3e38f), INT_MIN},
        {Value(2147483647.5), INT_MAX},
        {Value(-2147483648.5), INT_MIN},
        {Value("99999999999"), INT_MAX},
        {Value("-99999999999"), INT_MIN},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.value.asString();
    }
    EXPECT_TRUE(std::isinf(Value(1e300).asFloat()));
    EXPECT_LT(Value(-1e300).asFloat(), 0.0f);
    EXPECT_TRUE(std::isnan(Value(kNaN).asFloat()));
    EXPECT_EQ(Value(3.0e38).asFloat(), 3.0e38f);
}

TEST(Value, ConvertsBetweenTypesTheWayTheCLibraryDoes) {
    const struct {
        Value value;
        int asInt;
        std::string asString;
        bool asBool;
    } cases[] = {
        {Value("12abc"), 12, "12abc", true},
        {Value("abc"), 0, "abc", true},
        {Value("0"), 0, "0", false},
        {Value(""), 0, "", false},
        {Value(3.75), 3, "3.75", true},
        {Value(0.1f), 0, "0.1", true},
        {Value(true), 1, "true", true},
        {Value(-7), -7, "-7", true},
        {Value(), 0, "", false},
        {Value(ValueVector{Value(1)}), 0, "", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.value.asInt(), c.asInt) << c.asString;
        EXPECT_EQ(c.value.asString(), c.asString) << c.asString;
        EXPECT_EQ(c.value.asBool(), c.asBool) << c.asString;
    }
    EXPECT_TRUE(Value(5).asValueMap().empty());
    EXPECT_TRUE(Value("x").asValueVector().empty());
}

TEST(Value, CopiesAreDeep) {
    Value original(ValueMap{{"list", Value(ValueVector{Value(1), Value("two")})}});
    Value copy = original;
    copy.asValueMap()["list"].asValueVector().push_back(Value(3));
    EXPECT_EQ(original.asValueMap().at("list").asValueVector().size(), 2u);
    EXPECT_EQ(copy.asValueMap().at("list").asValueVector().size(), 3u);
    EXPECT_NE(original, copy);
    Value moved = std::move(copy);
    EXPECT_EQ(moved.asValueMap().at("list").asValueVector()[1].asString(), "two");
}
