#pragma once

#include <jni.h>

#include <string>
#include <vector>

/// One JVM for the whole test program (a process can create only one): started with
/// -Xcheck:jni and both stub sets on its class path before the first test, never destroyed.
/// The helpers below read and write the stubs with plain JNI calls and raw UTF-16, never
/// through the code under test, so they can judge its string conversions. Main thread only.
namespace jvm {

JavaVM* vm();
/// The main thread's environment (the thread that created the JVM).
JNIEnv* env();

/// A global reference to the class ("Tools/FunctionLibrary"); fails the test when missing.
jclass findClass(const char* name);

/// The characters of a Java string as they are in Java.
std::u16string units(jstring text);
jstring newString(const std::u16string& text);

/// The calls the stubs recorded since the last take ("Class.method|arg|arg"), oldest first.
std::vector<std::u16string> takeCalls();

void setStatic(const char* className, const char* field, const std::u16string& value);
void setStatic(const char* className, const char* field, bool value);
void setStatic(const char* className, const char* field, int value);
void setStatic(const char* className, const char* field, float value);
/// Puts every answer field of the stubs back to its start value and empties the call record.
void resetStubs();

/// Calls a native of the host classes from a new Java thread (testhost.Fire); returns the
/// text of what it threw ("" when nothing). `className` in Java form ("BaseSdk.GameEngineAdapter").
std::string fireNative(const std::string& className, const char* name, const char* signature,
                       const std::vector<jvalue>& args);

/// Describes and clears a pending exception; "" when none was pending.
std::string takeException();

}  // namespace jvm
