/*
 * Checks the conversion between the game's UTF-8 strings and Java's UTF-16 strings, both as plain
 * functions and through real Java string objects. Well-formed texts must survive the round trip
 * exactly. Ill-formed input must still give a valid string, with U+FFFD in place of what cannot be
 * converted.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/android/JniStrings.h"
#include "platform/android/JvmEnvironment.h"

namespace {

struct Text {
    const char* name;
    std::string utf8;
    std::u16string utf16;
};

// Scripts the game's languages use, plus the two cases modified UTF-8 gets wrong: a character
// outside the Basic Multilingual Plane (a surrogate pair in Java) and NUL.
const Text kTexts[] = {
    {"Arabic", u8"مرحبا بالعالم", u"مرحبا بالعالم"},
    {"Thai", u8"สวัสดีชาวโลก", u"สวัสดีชาวโลก"},
    {"Chinese", u8"纸牌接龙", u"纸牌接龙"},
    {"emoji", u8"win 🏆🃏!", u"win 🏆🃏!"},
    {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    {"empty", "", u""},
};

}  // namespace

TEST(JniStrings, TextsInEveryScriptCrossToJavaAndBackUnchanged) {
    JNIEnv* env = jvm::env();
    for (const Text& text : kTexts) {
        SCOPED_TRACE(text.name);
        EXPECT_EQ(utf8ToUtf16(text.utf8), text.utf16);
        EXPECT_EQ(utf16ToUtf8(text.utf16), text.utf8);

        jstring made = newJavaString(env, text.utf8);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(jvm::units(made), text.utf16);  // what Java holds, read without our converter
        env->DeleteLocalRef(made);

        // Built straight from UTF-16 units, so the way back is tested independently of
        // newJavaString.
        jstring fromJava = jvm::newString(text.utf16);
        EXPECT_EQ(javaStringToUtf8(env, fromJava), text.utf8);
        env->DeleteLocalRef(fromJava);
    }
    // A null Java reference reads as an empty text.
    EXPECT_EQ(javaStringToUtf8(env, nullptr), "");
    EXPECT_EQ(jvm::takeException(), "");
}

// From UTF-8, each byte that belongs to no valid sequence becomes one U+FFFD: the three bytes F0
// 9F 98 of a cut emoji give three.
TEST(JniStrings, IllFormedTextBecomesReplacementCharactersInsteadOfBreakingTheString) {
    const struct {
        const char* name;
        std::string utf8;
        std::u16string expected;
    } incoming[] = {
        {"stray byte", "a\xff" "b", u"a\uFFFDb"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"cut emoji", "x\xF0\x9F\x98", u"x\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
    };
    for (const auto& item : incoming) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(utf8ToUtf16(item.utf8), item.expected);
    }
    // From UTF-16, each surrogate without its partner becomes one U+FFFD. D83C DFC6 in this order
    // is a valid pair, so the swapped row must give two replacements.
    const struct {
        const char* name;
        std::u16string utf16;
        std::string expected;
    } outgoing[] = {
        {"lone high surrogate", std::u16string(u"a") + char16_t(0xD83C) + u"b", u8"a\uFFFDb"},
        {"lone low surrogate at the end", std::u16string(u"a") + char16_t(0xDFC6), u8"a\uFFFD"},
        {"swapped pair", std::u16string() + char16_t(0xDFC6) + char16_t(0xD83C), u8"\uFFFD\uFFFD"},
    };
    for (const auto& item : outgoing) {
        SCOPED_TRACE(item.name);
        jstring fromJava = jvm::newString(item.utf16);
        EXPECT_EQ(javaStringToUtf8(jvm::env(), fromJava), item.expected);
        jvm::env()->DeleteLocalRef(fromJava);
    }
}
