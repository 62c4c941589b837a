#pragma once

#include <string>

namespace engine {

/// State of one play of a sound. A play that ended or was stopped no longer exists: Error.
enum class AudioState { Error, Playing, Paused };

/// What plays sounds for AudioEngine and EffectPlayer: SDL2_mixer on the desktop
/// (backend/sdl/SdlMixerAudioBackend), a silent RecordingAudioBackend in tests and headless runs.
///
/// Paths are full paths (the front ends resolve names). A play is identified by a handle,
/// a positive int never reused in the process (not even by another backend); -1 means "no play". Volumes and gains are
/// 0..1, pan -1 (left) .. 1 (right), pitch 1 = unchanged (backends may ignore it). Times are in
/// seconds. Calls with an unknown handle do nothing and answer the neutral value. Main thread.
class AudioBackend {
public:
    static constexpr int kInvalidHandle = -1;

    virtual ~AudioBackend() = default;

    /// Decodes the file ahead of its first play; false when it cannot be read.
    virtual bool preload(const std::string& path) = 0;
    /// Forgets the decoded file; plays of it stop.
    virtual void unload(const std::string& path) = 0;
    virtual void unloadAll() = 0;

    /// Starts a play; kInvalidHandle (logged) when the file cannot be played.
    virtual int play(const std::string& path, bool loop, float volume, float pitch, float pan) = 0;
    virtual void stop(int handle) = 0;
    virtual void stopAll() = 0;
    virtual void pause(int handle) = 0;
    virtual void resume(int handle) = 0;
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;
    virtual AudioState getState(int handle) const = 0;
    virtual void setVolume(int handle, float volume) = 0;
    virtual float getVolume(int handle) const = 0;
    /// Position of the play, 0 for an unknown handle.
    virtual float getCurrentTime(int handle) const = 0;
    /// Moves the play to `seconds`; false when unknown or out of range.
    virtual bool setCurrentTime(int handle, float seconds) = 0;
    /// Length of the played file, 0 for an unknown handle or when the length is not known.
    virtual float getDuration(int handle) const = 0;

protected:
    /// The next handle of the process (main thread).
    static int allocateHandle() {
        static int next = 1;
        return next++;
    }
};

}  // namespace engine
