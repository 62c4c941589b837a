#pragma once

#include <string>

/// The built resource folder of a program in build/apps/<name>/: build/resources.
std::string defaultResourceFolder(const char* argv0);

/// Makes `folder` the resource root the way the game reads it: no other search path, the data
/// and picture decoding on. False when it is not a folder (nothing changed then).
bool useResourceFolder(const std::string& folder);
