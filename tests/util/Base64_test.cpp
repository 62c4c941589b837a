#include <gtest/gtest.h>

#include <string>

#include "util/Base64.h"

TEST(Base64, EncodesTheRfcVectorsWithPadding) {
    struct Case {
        const char* plain;
        const char* encoded;
    };
    // Padding of 0, 2 and 1 characters as the length runs through the three remainders.
    const Case cases[] = {
        {"", ""},          {"f", "Zg=="},         {"fo", "Zm8="},     {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(wirkSaveData(test.plain), test.encoded);
        EXPECT_EQ(wirkParseData(test.encoded), test.plain) << test.encoded;
    }
}

TEST(Base64, EveryByteValueRoundTripsAtEveryRemainder) {
    std::string bytes;
    for (int i = 0; i < 256; ++i) {
        bytes += static_cast<char>(i);
    }
    for (std::size_t length : {254u, 255u, 256u}) {
        const std::string part = bytes.substr(0, length);
        const std::string text = wirkSaveData(reinterpret_cast<const unsigned char*>(part.data()), part.size());
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
                  std::string::npos);
        EXPECT_EQ(wirkParseData(text), part) << length;
    }
    // The two characters beyond the letters and digits.
    EXPECT_EQ(wirkSaveData(std::string("\xfb\xff", 2)), "+/8=");
    EXPECT_EQ(wirkParseData("+/8="), std::string("\xfb\xff", 2));
}

TEST(Base64, DecodingStopsAtTheFirstPadOrForeignCharacter) {
    struct Case {
        const char* name;
        std::string text;
        std::string bytes;
    };
    const Case cases[] = {
        {"line break", "Zm9v\nYmFy", "foo"},
        {"carriage return", "Zm9vYmFy\r\n", "foobar"},
        {"pad in the middle", "Zg==Zm9v", "f"},
        {"single pad", "Zm8=Zm9v", "fo"},
        {"foreign character", "Zm9v*YmFy", "foo"},
        {"space", "Zm9v YmFy", "foo"},
        {"url-safe alphabet is foreign", "-_8", ""},
        {"zero byte", std::string("Zm9v\0YmFy", 9), "foo"},
        {"high byte", "Zm9v\xc3YmFy", "foo"},
        {"leading pad", "=Zm9v", ""},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(wirkParseData(test.text), test.bytes) << test.name;
    }
}

TEST(Base64, AShortFinalGroupGivesOneOrTwoBytesAndALoneCharacterNone) {
    EXPECT_EQ(wirkParseData("Zg"), "f");
    EXPECT_EQ(wirkParseData("Zm8"), "fo");
    EXPECT_EQ(wirkParseData("Zm9vY"), "foo");
    EXPECT_EQ(wirkParseData("Z"), "");
    EXPECT_EQ(wirkParseData(""), "");
}
