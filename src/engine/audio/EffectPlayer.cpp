#include "engine/audio/EffectPlayer.h"

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {

EffectPlayer* EffectPlayer::getInstance() {
    static EffectPlayer* instance = new EffectPlayer();
    return instance;
}

void EffectPlayer::prune() {
    AudioBackend* backend = AudioEngine::getBackend();
    m_ids.erase(std::remove_if(m_ids.begin(), m_ids.end(),
                               [backend](unsigned id) {
                                   return backend->getState(static_cast<int>(id)) == AudioState::Error;
                               }),
                m_ids.end());
}

unsigned EffectPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("EffectPlayer: %s not found", file.c_str());
        return 0;
    }
    const float volume = std::clamp(gain, 0.0f, 1.0f) * m_volume;
    const int handle = AudioEngine::getBackend()->play(path, loop, volume, pitch, std::clamp(pan, -1.0f, 1.0f));
    if (handle <= 0) {
        return 0;
    }
    prune();
    m_ids.push_back(static_cast<unsigned>(handle));
    return static_cast<unsigned>(handle);
}

void EffectPlayer::stopEffect(unsigned soundId) {
    if (soundId != 0) {
        AudioEngine::getBackend()->stop(static_cast<int>(soundId));
    }
}

void EffectPlayer::pauseEffect(unsigned soundId) {
    if (soundId != 0) {
        AudioEngine::getBackend()->pause(static_cast<int>(soundId));
    }
}

void EffectPlayer::resumeEffect(unsigned soundId) {
    if (soundId != 0) {
        AudioEngine::getBackend()->resume(static_cast<int>(soundId));
    }
}

void EffectPlayer::stopAllEffects() {
    for (unsigned id : m_ids) {
        AudioEngine::getBackend()->stop(static_cast<int>(id));
    }
    m_ids.clear();
}

void EffectPlayer::pauseAllEffects() {
    for (unsigned id : m_ids) {
        AudioEngine::getBackend()->pause(static_cast<int>(id));
    }
}

void EffectPlayer::resumeAllEffects() {
    for (unsigned id : m_ids) {
        AudioEngine::getBackend()->resume(static_cast<int>(id));
    }
}

bool EffectPlayer::isEffectActive(unsigned soundId) const {
    return soundId != 0 && AudioEngine::getBackend()->getState(static_cast<int>(soundId)) != AudioState::Error;
}

void EffectPlayer::preloadEffect(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("EffectPlayer: %s not found", file.c_str());
        return;
    }
    AudioEngine::getBackend()->preload(path);
}

void EffectPlayer::unloadEffect(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (!path.empty()) {
        AudioEngine::getBackend()->unload(path);
    }
}

void EffectPlayer::setEffectsVolume(float volume) { m_volume = std::clamp(volume, 0.0f, 1.0f); }

}  // namespace engine
