#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

/// A silent backend that remembers what was asked of it, for tests and headless runs.
///
/// Every play is kept in `plays()` (also after it ended), up to kMaxPlays: a new play beyond
/// that first drops the oldest play that is not a playing loop, ended or not, as a mixer with
/// every channel busy gives the oldest sound's channel to the new one (so a headless run that
/// plays sounds for hours keeps its memory and its per-play cost flat). Plays do not advance by themselves:
/// `advance(seconds)` moves every playing (not paused) play forward; a non-looping play whose file
/// has a known duration (`setDuration`) ends when it reaches it; looping plays wrap. `finish`
/// ends a play as if its sound had run out. Files "exist" unless listed with `setMissing`.
class RecordingAudioBackend : public AudioBackend {
public:
    struct Play {
        int handle = kInvalidHandle;
        std::string path;
        bool loop = false;
        float volume = 1.0f;
        float pitch = 1.0f;
        float pan = 0.0f;
        AudioState state = AudioState::Playing;  // Error once stopped or ended
        float time = 0.0f;
        bool stoppedByCall = false;
    };
    /// Plays kept at most (a mixer's channels plus a short history).
    static constexpr int kMaxPlays = 256;

    bool preload(const std::string& path) override;
    void unload(const std::string& path) override;
    void unloadAll() override;
    int play(const std::string& path, bool loop, float volume, float pitch, float pan) override;
    void stop(int handle) override;
    void stopAll() override;
    void pause(int handle) override;
    void resume(int handle) override;
    void pauseAll() override;
    void resumeAll() override;
    AudioState getState(int handle) const override;
    void setVolume(int handle, float volume) override;
    float getVolume(int handle) const override;
    float getCurrentTime(int handle) const override;
    bool setCurrentTime(int handle, float seconds) override;
    float getDuration(int handle) const override;

    // --- For tests
    const std::vector<Play>& plays() const { return m_plays; }
    /// The play of a handle, or null.
    const Play* findPlay(int handle) const;
    /// Paths of every play, in order.
    std::vector<std::string> playedPaths() const;
    /// Paths currently playing or paused.
    std::vector<std::string> activePaths() const;
    const std::vector<std::string>& preloaded() const { return m_preloaded; }
    void setDuration(const std::string& path, float seconds) { m_durations[path] = seconds; }
    void setMissing(const std::string& path) { m_missing.push_back(path); }
    void advance(float seconds);
    void finish(int handle);
    /// Forgets all plays and settings.
    void clear();

private:
    Play* find(int handle);
    bool isMissing(const std::string& path) const;

    std::vector<Play> m_plays;
    std::vector<std::string> m_preloaded;
    std::vector<std::string> m_missing;
    std::map<std::string, float> m_durations;
};

}  // namespace engine
