#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace engine {

/// Sound through SDL2_mixer: every file is decoded whole into a chunk (the game's sounds are
/// short effects) and played on a mixer channel (32 of them). Pitch is not supported and is
/// ignored; pan uses the channel's panning. Times are measured with SDL's clock from the start of
/// a play; `setCurrentTime` restarts the play from that point of the decoded chunk (a looping
/// play then loops from there).
///
/// `create()` opens the audio device; null (logged) when there is none, so callers keep the
/// silent backend. Main thread only.
class SdlMixerAudioBackend : public AudioBackend {
public:
    static std::unique_ptr<SdlMixerAudioBackend> create();
    ~SdlMixerAudioBackend() override;
    SdlMixerAudioBackend(const SdlMixerAudioBackend&) = delete;
    SdlMixerAudioBackend& operator=(const SdlMixerAudioBackend&) = delete;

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

private:
    struct Channel {
        int handle = kInvalidHandle;
        std::string path;
        bool loop = false;
        float volume = 1.0f;
        float pan = 0.0f;
        unsigned startTicks = 0;   // SDL ms at which position 0 would have played
        unsigned pausedTicks = 0;  // SDL ms when paused, 0 while playing
        Mix_Chunk* partial = nullptr;  // view into a chunk after setCurrentTime, owned
    };

    SdlMixerAudioBackend() = default;
    Mix_Chunk* chunkFor(const std::string& path);
    int channelOf(int handle) const;
    void releaseChannel(int channel);
    float chunkSeconds(const Mix_Chunk* chunk) const;
    int startOnChannel(Mix_Chunk* chunk, int channel, bool loop);

    std::map<std::string, Mix_Chunk*> m_chunks;
    std::vector<Channel> m_channels;
    int m_frequency = 44100;
    int m_channelsOut = 2;
    int m_bytesPerSample = 2;
};

}  // namespace engine
