#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::unique_ptr<AudioBackend>& backendSlot() {
    static auto* slot = new std::unique_ptr<AudioBackend>(std::make_unique<RecordingAudioBackend>());
    return *slot;
}

std::string resolve(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (path.empty()) {
        log("AudioEngine: %s not found", file.c_str());
    }
    return path;
}

}  // namespace

void AudioEngine::setBackend(std::unique_ptr<AudioBackend> backend) {
    std::unique_ptr<AudioBackend>& slot = backendSlot();
    if (slot) {
        slot->stopAll();
    }
    slot = backend ? std::move(backend) : std::make_unique<RecordingAudioBackend>();
    ids().clear();
}

AudioBackend* AudioEngine::getBackend() { return backendSlot().get(); }

std::vector<int>& AudioEngine::ids() {
    static auto* list = new std::vector<int>();
    return *list;
}

void AudioEngine::prune() {
    std::vector<int>& list = ids();
    list.erase(std::remove_if(list.begin(), list.end(),
                              [](int id) { return getBackend()->getState(id) == AudioState::Error; }),
               list.end());
}

int AudioEngine::play2d(const std::string& file, bool loop, float volume) {
    const std::string path = resolve(file);
    if (path.empty()) {
        return kInvalidAudioId;
    }
    const int id = getBackend()->play(path, loop, std::clamp(volume, 0.0f, 1.0f), 1.0f, 0.0f);
    if (id != AudioBackend::kInvalidHandle) {
        prune();
        ids().push_back(id);
    }
    return id;
}

void AudioEngine::stop(int audioId) { getBackend()->stop(audioId); }
void AudioEngine::pause(int audioId) { getBackend()->pause(audioId); }
void AudioEngine::resume(int audioId) { getBackend()->resume(audioId); }

void AudioEngine::stopAll() {
    for (int id : ids()) {
        getBackend()->stop(id);
    }
    ids().clear();
}

void AudioEngine::pauseAll() {
    for (int id : ids()) {
        getBackend()->pause(id);
    }
}

void AudioEngine::resumeAll() {
    for (int id : ids()) {
        getBackend()->resume(id);
    }
}

AudioState AudioEngine::getState(int audioId) { return getBackend()->getState(audioId); }
void AudioEngine::setVolume(int audioId, float volume) { getBackend()->setVolume(audioId, std::clamp(volume, 0.0f, 1.0f)); }
float AudioEngine::getVolume(int audioId) { return getBackend()->getVolume(audioId); }
float AudioEngine::getCurrentTime(int audioId) { return getBackend()->getCurrentTime(audioId); }
bool AudioEngine::setCurrentTime(int audioId, float seconds) { return getBackend()->setCurrentTime(audioId, seconds); }
float AudioEngine::getDuration(int audioId) { return getBackend()->getDuration(audioId); }

bool AudioEngine::preload(const std::string& file) {
    const std::string path = resolve(file);
    return !path.empty() && getBackend()->preload(path);
}

void AudioEngine::uncache(const std::string& file) {
    const std::string path = FileUtils::getInstance()->fullPathForFilename(file);
    if (!path.empty()) {
        getBackend()->unload(path);
    }
}

}  // namespace engine
