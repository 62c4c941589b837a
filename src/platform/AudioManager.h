#pragma once

#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Ref.h"

/// The game's access to the engine's numbered audio API (engine::AudioEngine), gated by the
/// audio switch UDManager::getAudioEnable. Only the image-button clicks of the UI helpers use it.
/// Ids are the engine's: kInvalidAudioId (-1) for no play.
///
/// A reference-counted singleton: created on first use, never destroyed. Main thread only.
class AudioManager : public engine::Ref {
public:
    static constexpr int kInvalidAudioId = engine::AudioEngine::kInvalidAudioId;

    static AudioManager* getInstance();

    /// With the audio switch off: kInvalidAudioId, nothing played or stopped. Otherwise stops
    /// `previousId` when it is a valid id (0 or more) and plays the file at volume 1; returns the
    /// new id (kInvalidAudioId when the file cannot be played).
    int playAudio(const std::string& file, bool loop = false, int previousId = kInvalidAudioId);

    void stopAudio(int audioId);
    void pauseAudio(int audioId);
    void resumeAudio(int audioId);
    bool isAudioPlaying(int audioId) const;
    /// 0..1.
    void setAudioVolume(int audioId, float volume);
    void stopAllAudios();
    /// Seconds; 0 for an invalid id.
    float audioCurrentTime(int audioId) const;
    float audioDuration(int audioId) const;
    bool setAudioCurrentTime(int audioId, float seconds);
    void preloadAudio(const std::string& file);

    int getBombFireAudioId() const { return m_bombFireAudioId; }
    void setBombFireAudioId(int audioId) { m_bombFireAudioId = audioId; }
    int getReviveAudioId() const { return m_reviveAudioId; }
    void setReviveAudioId(int audioId) { m_reviveAudioId = audioId; }

private:
    AudioManager() = default;
    ~AudioManager() override = default;  // never called: the singleton lives until the process ends

    int m_bombFireAudioId = kInvalidAudioId;
    int m_reviveAudioId = kInvalidAudioId;
};
