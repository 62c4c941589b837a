#pragma once

#include <string>
#include <vector>

namespace engine {

/// The simple sound-effect player: fire a sound, keep its id to stop it later.
///
/// Ids are unsigned, 0 when the effect could not start (missing file, no decoder). pitch 1 is
/// unchanged (the SDL backend ignores other pitches), pan -1..1, gain 0..1, multiplied by the
/// effects volume. The "all" calls touch only effects started here, not AudioEngine plays.
/// Plays through AudioEngine's backend. Main thread only. Created on first use, never destroyed.
class EffectPlayer {
public:
    static EffectPlayer* getInstance();

    unsigned playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                        float gain = 1.0f);
    void stopEffect(unsigned soundId);
    void pauseEffect(unsigned soundId);
    void resumeEffect(unsigned soundId);
    void stopAllEffects();
    void pauseAllEffects();
    void resumeAllEffects();
    /// True while the effect plays or is paused.
    bool isEffectActive(unsigned soundId) const;

    void preloadEffect(const std::string& file);
    void unloadEffect(const std::string& file);

    /// 0..1, applied to effects started afterwards.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return m_volume; }

private:
    EffectPlayer() = default;
    void prune();

    std::vector<unsigned> m_ids;
    float m_volume = 1.0f;
};

}  // namespace engine
