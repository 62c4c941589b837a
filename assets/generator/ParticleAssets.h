#pragma once

#include <string>
#include <vector>

namespace assetgen {

/// The game's particle effects, each a "particle/<name>.plist" in the engine's particle format
/// (assets/PARTICLE_FORMAT.md) with its picture "particle/<name>.png" beside it:
///
/// - trophyloading_1: gold sparkles rising gently from a line 140 points wide, for the cup's fill
///   level (emits until stopped; particles follow the emitter's parent, so the dialog can slide);
/// - crown_tail_1: a golden trail of soft dots left behind a moving emitter (free particles,
///   emits until stopped), for the crown's one-second flight.
///
/// Both draw additively. The plist is checked with the engine's own reader before it is written.
class ParticleAssets {
public:
    /// Writes both effects under `folder`; false (with a message) when one cannot be written.
    static bool write(const std::string& folder);

    /// The effect names ("trophyloading_1", "crown_tail_1").
    static std::vector<std::string> names();
};

}  // namespace assetgen
