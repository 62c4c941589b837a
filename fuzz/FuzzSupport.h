#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// What every fuzz target shares: a scratch folder that is both the writable folder and the
// first search path (so readers that take a resource name find the bytes a target writes there),
// the built resource folder behind it for fonts and sheets ($BRAMBLETON_FUZZ_RESOURCES, by
// default build/resources of the source tree), a settings store in the scratch folder, and a
// quiet log (set FUZZ_LOG=1 to see the readers' lines).
namespace fuzz {

/// Once per process, before the first reader runs: creates the scratch folder ("$TMPDIR/
/// brambleton-fuzz-<pid>", removed at a normal exit), makes it the writable folder, the resource
/// root and the first search path, switches on the resource decoding as the game's start-up
/// does, opens the settings store in the scratch folder and silences the log.
void setUp();

/// The scratch folder, with a trailing "/".
const std::string& scratchFolder();

/// Writes the bytes to scratchFolder() + name (folders created), replacing the file, and returns
/// the full path.
std::string writeScratchFile(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string writeScratchFile(const std::string& name, const std::string& bytes);

}  // namespace fuzz

namespace engine {
class Node;
}

namespace fuzz {

/// Shows node in a new scene of a process-wide headless harness (720 x 1280, a renderer that
/// checks every draw) and runs that many frames; the scene is replaced by the next call.
void runInScene(engine::Node* node, int frames);

/// The bytes as the file layer hands a data file to its reader: through the decode hook (the
/// shipped data files that seed the corpora are scrambled).
std::string asRead(const std::uint8_t* data, std::size_t size);

/// Drains the autorelease pool: the objects a reader made for one input go before the next.
void drainPool();

}  // namespace fuzz

/// Stops the run (libFuzzer keeps the input) when a property every input must keep is broken.
#define FUZZ_CHECK(condition)                                                                   \
    do {                                                                                        \
        if (!(condition)) {                                                                     \
            std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                       \
        }                                                                                       \
    } while (false)
