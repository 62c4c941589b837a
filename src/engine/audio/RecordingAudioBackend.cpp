#include "engine/audio/RecordingAudioBackend.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

RecordingAudioBackend::Play* RecordingAudioBackend::find(int handle) {
    for (Play& p : m_plays) {
        if (p.handle == handle) {
            return p.state == AudioState::Error ? nullptr : &p;
        }
    }
    return nullptr;
}

const RecordingAudioBackend::Play* RecordingAudioBackend::findPlay(int handle) const {
    for (const Play& p : m_plays) {
        if (p.handle == handle) {
            return &p;
        }
    }
    return nullptr;
}

bool RecordingAudioBackend::isMissing(const std::string& path) const {
    return path.empty() || std::find(m_missing.begin(), m_missing.end(), path) != m_missing.end();
}

bool RecordingAudioBackend::preload(const std::string& path) {
    if (isMissing(path)) {
        log("RecordingAudioBackend: cannot preload %s", path.c_str());
        return false;
    }
    if (std::find(m_preloaded.begin(), m_preloaded.end(), path) == m_preloaded.end()) {
        m_preloaded.push_back(path);
    }
    return true;
}

void RecordingAudioBackend::unload(const std::string& path) {
    for (Play& p : m_plays) {
        if (p.path == path && p.state != AudioState::Error) {
            p.state = AudioState::Error;
            p.stoppedByCall = true;
        }
    }
    m_preloaded.erase(std::remove(m_preloaded.begin(), m_preloaded.end(), path), m_preloaded.end());
}

void RecordingAudioBackend::unloadAll() {
    stopAll();
    m_preloaded.clear();
}

int RecordingAudioBackend::play(const std::string& path, bool loop, float volume, float pitch, float pan) {
    if (isMissing(path)) {
        log("RecordingAudioBackend: cannot play %s", path.c_str());
        return kInvalidHandle;
    }
    if (m_plays.size() >= static_cast<std::size_t>(kMaxPlays)) {
        const auto oldest = std::find_if(m_plays.begin(), m_plays.end(),
                                         [](const Play& q) { return !q.loop || q.state == AudioState::Error; });
        if (oldest != m_plays.end()) {
            m_plays.erase(oldest);
        }
    }
    Play p;
    p.handle = allocateHandle();
    p.path = path;
    p.loop = loop;
    p.volume = volume;
    p.pitch = pitch;
    p.pan = pan;
    m_plays.push_back(p);
    return p.handle;
}

void RecordingAudioBackend::stop(int handle) {
    if (Play* p = find(handle)) {
        p->state = AudioState::Error;
        p->stoppedByCall = true;
    }
}

void RecordingAudioBackend::stopAll() {
    for (Play& p : m_plays) {
        if (p.state != AudioState::Error) {
            p.state = AudioState::Error;
            p.stoppedByCall = true;
        }
    }
}

void RecordingAudioBackend::pause(int handle) {
    if (Play* p = find(handle)) {
        p->state = AudioState::Paused;
    }
}

void RecordingAudioBackend::resume(int handle) {
    if (Play* p = find(handle)) {
        p->state = AudioState::Playing;
    }
}

void RecordingAudioBackend::pauseAll() {
    for (Play& p : m_plays) {
        if (p.state == AudioState::Playing) p.state = AudioState::Paused;
    }
}

void RecordingAudioBackend::resumeAll() {
    for (Play& p : m_plays) {
        if (p.state == AudioState::Paused) p.state = AudioState::Playing;
    }
}

AudioState RecordingAudioBackend::getState(int handle) const {
    const Play* p = findPlay(handle);
    return p != nullptr ? p->state : AudioState::Error;
}

void RecordingAudioBackend::setVolume(int handle, float volume) {
    if (Play* p = find(handle)) {
        p->volume = std::clamp(volume, 0.0f, 1.0f);
    }
}

float RecordingAudioBackend::getVolume(int handle) const {
    const Play* p = findPlay(handle);
    return p != nullptr && p->state != AudioState::Error ? p->volume : 0.0f;
}

float RecordingAudioBackend::getCurrentTime(int handle) const {
    const Play* p = findPlay(handle);
    return p != nullptr && p->state != AudioState::Error ? p->time : 0.0f;
}

bool RecordingAudioBackend::setCurrentTime(int handle, float seconds) {
    Play* p = find(handle);
    if (p == nullptr || seconds < 0.0f) {
        return false;
    }
    const float duration = getDuration(handle);
    if (duration > 0.0f && seconds > duration) {
        return false;
    }
    p->time = seconds;
    return true;
}

float RecordingAudioBackend::getDuration(int handle) const {
    const Play* p = findPlay(handle);
    if (p == nullptr || p->state == AudioState::Error) {
        return 0.0f;
    }
    auto it = m_durations.find(p->path);
    return it == m_durations.end() ? 0.0f : it->second;
}

std::vector<std::string> RecordingAudioBackend::playedPaths() const {
    std::vector<std::string> paths;
    for (const Play& p : m_plays) paths.push_back(p.path);
    return paths;
}

std::vector<std::string> RecordingAudioBackend::activePaths() const {
    std::vector<std::string> paths;
    for (const Play& p : m_plays) {
        if (p.state != AudioState::Error) paths.push_back(p.path);
    }
    return paths;
}

void RecordingAudioBackend::advance(float seconds) {
    for (Play& p : m_plays) {
        if (p.state != AudioState::Playing) {
            continue;
        }
        p.time += seconds;
        auto it = m_durations.find(p.path);
        const float duration = it == m_durations.end() ? 0.0f : it->second;
        if (duration > 0.0f && p.time >= duration) {
            if (p.loop) {
                p.time = std::fmod(p.time, duration);
            } else {
                p.time = duration;
                p.state = AudioState::Error;
            }
        }
    }
}

void RecordingAudioBackend::finish(int handle) {
    if (Play* p = find(handle)) {
        p->state = AudioState::Error;
    }
}

void RecordingAudioBackend::clear() {
    m_plays.clear();
    m_preloaded.clear();
    m_missing.clear();
    m_durations.clear();
}

}  // namespace engine
