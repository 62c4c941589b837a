#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "util/StringHelper.h"

using Strings = std::vector<std::string>;
using Ints = std::vector<int>;

TEST(StringHelper, Split2StringKeepsEveryEmptyField) {
    struct Case {
        const char* text;
        const char* sep;
        Strings fields;
    };
    const Case cases[] = {
        {"1&2&&3", "&", {"1", "2", "", "3"}},
        {"1&2&", "&", {"1", "2", ""}},
        {"", "&", {""}},
        {"&", "&", {"", ""}},
        {"&1", "&", {"", "1"}},
        {"abc", "&", {"abc"}},
        {"1-2-3,4-5", ",", {"1-2-3", "4-5"}},
        {"a::b:c::", "::", {"a", "b:c", ""}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(Split2String(test.text, test.sep), test.fields) << '"' << test.text << "\" at " << test.sep;
    }
}

TEST(StringHelper, Split2IntDropsEmptyFieldsAndReadsNonNumbersAsZero) {
    struct Case {
        const char* text;
        const char* sep;
        Ints values;
    };
    const Case cases[] = {
        {"&&4&x&&7", "&", {4, 0, 7}},
        {"", "&", {}},
        {"&&&", "&", {}},
        {"12", "&", {12}},
        {"-3&+5&8", "&", {-3, 5, 8}},
        {"3/1/", "/", {3, 1}},
        {"7abc&2", "&", {7, 2}},
        {"1--2", "--", {1, 2}},
        // Leading characters are skipped as a set, so with the sep "-&" the sign of -5 goes too.
        {"-&-5-&6", "-&", {5, 6}},
    };
    for (const Case& test : cases) {
        Ints out;
        Split2Int(test.text, out, test.sep);
        EXPECT_EQ(out, test.values) << '"' << test.text << "\" at " << test.sep;
    }
}

TEST(StringHelper, Split2IntGivesTheNearestIntForNumbersBeyondItsRange) {
    Ints out;
    Split2Int("2147483647&2147483648&-2147483648&-2147483649&99999999999999999999999&1e300", out, "&");
    EXPECT_EQ(out, (Ints{INT_MAX, INT_MAX, INT_MIN, INT_MIN, INT_MAX, 1}));
}

TEST(StringHelper, Split2IntAppendsToTheList) {
    Ints out{9};
    Split2Int("1&2", out, "&");
    EXPECT_EQ(out, (Ints{9, 1, 2}));
}

TEST(StringHelper, EmptySeparatorDoesNotLoop) {
    EXPECT_EQ(Split2String("a&b", ""), Strings{"a&b"});
    Ints out;
    Split2Int("1&2", out, "");
    EXPECT_TRUE(out.empty());
}

TEST(StringHelper, StringVectorAppendJoinsAndSurvivesSplitting) {
    EXPECT_EQ(StringVectorAppend({"a", "b", "c"}, "&"), "a&b&c");
    EXPECT_EQ(StringVectorAppend({"a"}, "&"), "a");
    EXPECT_EQ(StringVectorAppend({}, "&"), "");
    EXPECT_EQ(StringVectorAppend({"", ""}, "&"), "&");
    EXPECT_EQ(StringVectorAppend({"ab", "c"}, ""), "abc");
    const Strings fields{"1-2", "", "3", ""};
    EXPECT_EQ(Split2String(StringVectorAppend(fields, "&"), "&"), fields);
}

TEST(StringHelper, Int2StringIsDecimal) {
    EXPECT_EQ(Int2String(0), "0");
    EXPECT_EQ(Int2String(-42), "-42");
    EXPECT_EQ(Int2String(INT_MAX), "2147483647");
    EXPECT_EQ(Int2String(INT_MIN), "-2147483648");
}

TEST(StringHelper, IntValueInRangeIncludesBothEnds) {
    EXPECT_TRUE(IntValueInRange(5, 5, 5));
    EXPECT_FALSE(IntValueInRange(6, 0, 5));
    EXPECT_TRUE(IntValueInRange(0, 0, 5));
    EXPECT_FALSE(IntValueInRange(-1, 0, 5));
    EXPECT_FALSE(IntValueInRange(3, 5, 1));
}
