#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// The play2d sound API: numbered plays that can be paused, resumed, moved and queried.
/// EffectPlayer is the other, simpler API; both play through one backend, installed here.
///
/// File names are resolved through the search paths. Ids are ints, kInvalidAudioId (-1) when a
/// play could not start; an id stays valid until its play ends or is stopped. `stopAll` and the
/// other "all" calls touch only plays started through this API. Main thread only.
class AudioEngine {
public:
    static constexpr int kInvalidAudioId = -1;

    /// Installs the backend of both sound APIs; the previous one stops everything and is
    /// destroyed. Null installs a fresh RecordingAudioBackend (also the default: silent).
    static void setBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend* getBackend();

    /// Volume 0..1. -1 (logged) when the file is missing or cannot be played.
    static int play2d(const std::string& file, bool loop = false, float volume = 1.0f);
    static void stop(int audioId);
    static void pause(int audioId);
    static void resume(int audioId);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();
    static AudioState getState(int audioId);
    static void setVolume(int audioId, float volume);
    static float getVolume(int audioId);
    /// Seconds; 0 for an invalid id.
    static float getCurrentTime(int audioId);
    static bool setCurrentTime(int audioId, float seconds);
    /// Seconds; 0 for an invalid id or an unknown length.
    static float getDuration(int audioId);
    static bool preload(const std::string& file);
    static void uncache(const std::string& file);

private:
    static std::vector<int>& ids();
    static void prune();
};

}  // namespace engine
