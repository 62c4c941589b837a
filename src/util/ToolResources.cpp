/*
 * Prepares a command-line tool to draw with the built resources. readShotsArguments collects the
 * options and the output folder, and falls back to a resource folder derived from the program's
 * location. useToolResourceFolder then takes that folder and has to succeed before the first
 * resource is read, because it also switches the decoding on.
 */
#include "util/ToolResources.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "engine/core/FileUtils.h"
#include "util/ResourceDecoding.h"

namespace fs = std::filesystem;

std::string defaultResourceFolder(const char* argv0) {
    std::error_code ec;
    // On Linux this link names the running program whatever the working directory; if it cannot be
    // read, argv0 is resolved against the current directory.
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        self = fs::absolute(argv0 != nullptr ? argv0 : "");
    }
    return (self.parent_path().parent_path() / "resources").string();
}

bool useResourceFolder(const std::string& folder) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isDirectoryExist(folder)) {
        return false;
    }
    // Made absolute, so a later change of the working directory does not move the root.
    files->setResourceRoot(fs::absolute(folder).string() + "/");
    files->setSearchPaths({});
    enableResourceDecoding();
    return true;
}

bool readShotsArguments(int argc, char** argv, const char* tool, const char* usage,
                        std::initializer_list<const char*> options, ShotsArguments& out) {
    out = ShotsArguments();
    bool ok = true;
    for (int i = 1; i < argc && ok; ++i) {
        const char* option = nullptr;
        for (const char* name : options) {
            if (std::strcmp(argv[i], name) == 0) option = name;
        }
        if (std::strcmp(argv[i], "--resources") == 0 && i + 1 < argc) {
            out.resources = argv[++i];
        } else if (option != nullptr && i + 1 < argc) {
            // Taking the value here keeps it from being tested as an option: "--seed -3 out"
            // stores "-3" and leaves "out" as the output. A repeated option keeps its last value.
            out.values[option] = argv[++i];
        } else if (argv[i][0] != '-' && out.output.empty()) {
            out.output = argv[i];
        } else {
            // A second output folder ends up here, as does "--resources" in last place, since no
            // value follows it.
            ok = false;
        }
    }
    if (!ok || out.output.empty()) {
        std::fprintf(stderr, "usage: %s %s\n", tool, usage);
        return false;
    }
    if (out.resources.empty()) {
        out.resources = defaultResourceFolder(argc > 0 ? argv[0] : nullptr);
    }
    return true;
}

bool useToolResourceFolder(const char* tool, const std::string& folder) {
    if (useResourceFolder(folder)) {
        return true;
    }
    std::fprintf(stderr, "%s: no resource folder %s (build the project first)\n", tool, folder.c_str());
    return false;
}
