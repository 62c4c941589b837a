#pragma once

#include <initializer_list>
#include <map>
#include <string>

/// The built resource folder of a program in build/apps/<name>/: build/resources.
std::string defaultResourceFolder(const char* argv0);

/// Makes `folder` the resource root the way the game reads it: no other search path, the data
/// and picture decoding on. False when it is not a folder (nothing changed then).
bool useResourceFolder(const std::string& folder);

/// The command line of a tool that draws pictures: [--resources DIR] [--NAME VALUE ...] OUT_DIR.
struct ShotsArguments {
    std::string resources;  // defaultResourceFolder when not given
    std::string output;
    std::map<std::string, std::string> values;  // the tool's own options, by name ("--seed")
};

/// Reads `argv` into `out`; `options` are the tool's own options, each taking a value. False,
/// after printing "usage: <tool> <usage>", for anything else, an option without its value or no
/// OUT_DIR.
bool readShotsArguments(int argc, char** argv, const char* tool, const char* usage,
                        std::initializer_list<const char*> options, ShotsArguments& out);

/// useResourceFolder, printing "<tool>: no resource folder ..." when there is none.
bool useToolResourceFolder(const char* tool, const std::string& folder);
