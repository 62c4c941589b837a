#pragma once

#include <jni.h>

#include <string>

/// Strings between the game (UTF-8) and Java (UTF-16).
///
/// JNI's own UTF functions speak "modified UTF-8": NUL as two bytes and every character outside
/// the Basic Multilingual Plane as two 3-byte surrogate halves, so an emoji from NewStringUTF
/// arrives broken. These helpers go through UTF-16 (NewString, GetStringChars) instead.
/// Ill-formed input becomes U+FFFD: a byte that starts no valid UTF-8 sequence, an overlong
/// form, an encoded surrogate or a value past U+10FFFF on the way in; an unpaired surrogate on
/// the way out.

std::u16string utf8ToUtf16(const std::string& text);
std::string utf16ToUtf8(const std::u16string& text);

/// A new local reference, or null with the Java exception pending (out of memory).
jstring newJavaString(JNIEnv* env, const std::string& text);
/// "" for a null reference, or when the characters cannot be had (exception then pending).
std::string javaStringToUtf8(JNIEnv* env, jstring text);
