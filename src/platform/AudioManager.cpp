#include "platform/AudioManager.h"

#include "player/UDManager.h"

AudioManager* AudioManager::getInstance() {
    static AudioManager* instance = new AudioManager();
    return instance;
}

int AudioManager::playAudio(const std::string& file, bool loop, int previousId) {
    if (!UDManager::getInstance()->getAudioEnable()) {
        return kInvalidAudioId;
    }
    if (previousId > kInvalidAudioId) {
        engine::AudioEngine::stop(previousId);
    }
    return engine::AudioEngine::play2d(file, loop, 1.0f);
}

void AudioManager::stopAudio(int audioId) {
    engine::AudioEngine::stop(audioId);
}

void AudioManager::pauseAudio(int audioId) {
    engine::AudioEngine::pause(audioId);
}

void AudioManager::resumeAudio(int audioId) {
    engine::AudioEngine::resume(audioId);
}

bool AudioManager::isAudioPlaying(int audioId) const {
    return engine::AudioEngine::getState(audioId) == engine::AudioState::Playing;
}

void AudioManager::setAudioVolume(int audioId, float volume) {
    engine::AudioEngine::setVolume(audioId, volume);
}

void AudioManager::stopAllAudios() {
    engine::AudioEngine::stopAll();
}

float AudioManager::audioCurrentTime(int audioId) const {
    return audioId > kInvalidAudioId ? engine::AudioEngine::getCurrentTime(audioId) : 0.0f;
}

float AudioManager::audioDuration(int audioId) const {
    return audioId > kInvalidAudioId ? engine::AudioEngine::getDuration(audioId) : 0.0f;
}

bool AudioManager::setAudioCurrentTime(int audioId, float seconds) {
    return engine::AudioEngine::setCurrentTime(audioId, seconds);
}

void AudioManager::preloadAudio(const std::string& file) {
    engine::AudioEngine::preload(file);
}
