#pragma once

#include <jni.h>

#include <string>

/// The host's native callbacks: the static natives of Tools/FunctionLibrary (notch height,
/// photo saved, remote configuration loaded) and of BaseSdk/GameEngineAdapter (ads, consent).
///
/// Each entry point runs on the host's thread: it copies its arguments (jstring to UTF-8
/// std::string) before it returns and hands the work to PlatformFunc or GameEngineAdapter,
/// which move it to the main thread. None keeps a JNI reference.

/// Registers every native of jniNativeEntries on its class under `packageRoot`, one by one, so a
/// host that lacks one native keeps the others; each class or native that cannot be
/// registered is logged once and its exception cleared. Returns the number registered.
int registerJniCallbacks(JNIEnv* env, const std::string& packageRoot);
