#include "engine/backend/sdl/SdlMixerAudioBackend.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kChannelCount = 32;

void applyVolumeAndPan(int channel, float volume, float pan) {
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    const float p = std::clamp(pan, -1.0f, 1.0f);
    const auto left = static_cast<Uint8>(std::lround(p <= 0.0f ? 255.0f : 255.0f * (1.0f - p)));
    const auto right = static_cast<Uint8>(std::lround(p >= 0.0f ? 255.0f : 255.0f * (1.0f + p)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace

std::unique_ptr<SdlMixerAudioBackend> SdlMixerAudioBackend::create() {
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("SdlMixerAudioBackend: no audio: %s", SDL_GetError());
        return nullptr;
    }
    const int wanted = MIX_INIT_MP3 | MIX_INIT_OGG;
    if ((Mix_Init(wanted) & wanted) != wanted) {
        log("SdlMixerAudioBackend: some decoders are missing: %s", Mix_GetError());
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("SdlMixerAudioBackend: cannot open the audio device: %s", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlMixerAudioBackend> backend(new SdlMixerAudioBackend());
    Mix_AllocateChannels(kChannelCount);
    backend->m_channels.resize(kChannelCount);
    Uint16 format = 0;
    if (Mix_QuerySpec(&backend->m_frequency, &format, &backend->m_channelsOut) != 0) {
        backend->m_bytesPerSample = std::max(1, static_cast<int>(SDL_AUDIO_BITSIZE(format)) / 8);
    }
    return backend;
}

SdlMixerAudioBackend::~SdlMixerAudioBackend() {
    Mix_HaltChannel(-1);
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        releaseChannel(static_cast<int>(c));
    }
    for (auto& entry : m_chunks) {
        Mix_FreeChunk(entry.second);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlMixerAudioBackend::chunkFor(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it != m_chunks.end()) {
        return it->second;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr) {
        log("SdlMixerAudioBackend: cannot decode %s: %s", path.c_str(), Mix_GetError());
        return nullptr;
    }
    m_chunks[path] = chunk;
    return chunk;
}

float SdlMixerAudioBackend::chunkSeconds(const Mix_Chunk* chunk) const {
    const double bytesPerSecond = static_cast<double>(m_frequency) * m_channelsOut * m_bytesPerSample;
    return chunk == nullptr || bytesPerSecond <= 0.0 ? 0.0f : static_cast<float>(chunk->alen / bytesPerSecond);
}

int SdlMixerAudioBackend::channelOf(int handle) const {
    if (handle <= 0) {
        return -1;
    }
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        if (m_channels[c].handle == handle) {
            return Mix_Playing(static_cast<int>(c)) != 0 ? static_cast<int>(c) : -1;
        }
    }
    return -1;
}

void SdlMixerAudioBackend::releaseChannel(int channel) {
    Channel& ch = m_channels[static_cast<std::size_t>(channel)];
    if (ch.partial != nullptr) {
        Mix_HaltChannel(channel);
        Mix_FreeChunk(ch.partial);  // frees the view only, not the decoded samples
        ch.partial = nullptr;
    }
    ch.handle = kInvalidHandle;
}

bool SdlMixerAudioBackend::preload(const std::string& path) { return chunkFor(path) != nullptr; }

void SdlMixerAudioBackend::unload(const std::string& path) {
    auto it = m_chunks.find(path);
    if (it == m_chunks.end()) {
        return;
    }
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        if (m_channels[c].path == path && m_channels[c].handle != kInvalidHandle) {
            Mix_HaltChannel(static_cast<int>(c));
            releaseChannel(static_cast<int>(c));
        }
    }
    Mix_FreeChunk(it->second);  // also halts any channel still playing it
    m_chunks.erase(it);
}

void SdlMixerAudioBackend::unloadAll() {
    std::vector<std::string> paths;
    for (const auto& entry : m_chunks) paths.push_back(entry.first);
    for (const std::string& path : paths) unload(path);
}

int SdlMixerAudioBackend::startOnChannel(Mix_Chunk* chunk, int channel, bool loop) {
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

int SdlMixerAudioBackend::play(const std::string& path, bool loop, float volume, float /*pitch*/, float pan) {
    Mix_Chunk* chunk = chunkFor(path);
    if (chunk == nullptr) {
        return kInvalidHandle;
    }
    const int channel = startOnChannel(chunk, -1, loop);
    if (channel < 0 || channel >= static_cast<int>(m_channels.size())) {
        log("SdlMixerAudioBackend: no free channel for %s: %s", path.c_str(), Mix_GetError());
        return kInvalidHandle;
    }
    Channel& ch = m_channels[static_cast<std::size_t>(channel)];
    if (ch.partial != nullptr) {  // the channel's previous play had been moved; its view goes now
        Mix_FreeChunk(ch.partial);
        ch.partial = nullptr;
    }
    ch.handle = allocateHandle();
    ch.path = path;
    ch.loop = loop;
    ch.volume = volume;
    ch.pan = pan;
    ch.startTicks = SDL_GetTicks();
    ch.pausedTicks = 0;
    applyVolumeAndPan(channel, volume, pan);
    return ch.handle;
}

void SdlMixerAudioBackend::stop(int handle) {
    const int channel = channelOf(handle);
    if (channel >= 0) {
        Mix_HaltChannel(channel);
        releaseChannel(channel);
    }
}

void SdlMixerAudioBackend::stopAll() {
    Mix_HaltChannel(-1);
    for (std::size_t c = 0; c < m_channels.size(); ++c) {
        releaseChannel(static_cast<int>(c));
    }
}

void SdlMixerAudioBackend::pause(int handle) {
    const int channel = channelOf(handle);
    if (channel >= 0 && Mix_Paused(channel) == 0) {
        Mix_Pause(channel);
        m_channels[static_cast<std::size_t>(channel)].pausedTicks = std::max(1u, SDL_GetTicks());
    }
}

void SdlMixerAudioBackend::resume(int handle) {
    const int channel = channelOf(handle);
    if (channel >= 0 && Mix_Paused(channel) != 0) {
        Channel& ch = m_channels[static_cast<std::size_t>(channel)];
        ch.startTicks += SDL_GetTicks() - ch.pausedTicks;
        ch.pausedTicks = 0;
        Mix_Resume(channel);
    }
}

void SdlMixerAudioBackend::pauseAll() {
    for (const Channel& ch : std::vector<Channel>(m_channels)) {
        pause(ch.handle);
    }
}

void SdlMixerAudioBackend::resumeAll() {
    for (const Channel& ch : std::vector<Channel>(m_channels)) {
        resume(ch.handle);
    }
}

AudioState SdlMixerAudioBackend::getState(int handle) const {
    const int channel = channelOf(handle);
    if (channel < 0) {
        return AudioState::Error;
    }
    return Mix_Paused(channel) != 0 ? AudioState::Paused : AudioState::Playing;
}

void SdlMixerAudioBackend::setVolume(int handle, float volume) {
    const int channel = channelOf(handle);
    if (channel >= 0) {
        Channel& ch = m_channels[static_cast<std::size_t>(channel)];
        ch.volume = std::clamp(volume, 0.0f, 1.0f);
        Mix_Volume(channel, static_cast<int>(std::lround(ch.volume * MIX_MAX_VOLUME)));
    }
}

float SdlMixerAudioBackend::getVolume(int handle) const {
    const int channel = channelOf(handle);
    return channel >= 0 ? m_channels[static_cast<std::size_t>(channel)].volume : 0.0f;
}

float SdlMixerAudioBackend::getCurrentTime(int handle) const {
    const int channel = channelOf(handle);
    if (channel < 0) {
        return 0.0f;
    }
    const Channel& ch = m_channels[static_cast<std::size_t>(channel)];
    const unsigned now = ch.pausedTicks != 0 ? ch.pausedTicks : SDL_GetTicks();
    float seconds = static_cast<float>(now - ch.startTicks) / 1000.0f;
    const float duration = getDuration(handle);
    if (duration > 0.0f) {
        seconds = ch.loop ? std::fmod(seconds, duration) : std::min(seconds, duration);
    }
    return seconds;
}

bool SdlMixerAudioBackend::setCurrentTime(int handle, float seconds) {
    const int channel = channelOf(handle);
    if (channel < 0) {
        return false;
    }
    Channel& ch = m_channels[static_cast<std::size_t>(channel)];
    Mix_Chunk* chunk = chunkFor(ch.path);
    const float duration = chunkSeconds(chunk);
    if (chunk == nullptr || seconds < 0.0f || seconds >= duration) {
        return false;
    }
    const Uint32 frameBytes = static_cast<Uint32>(m_channelsOut * m_bytesPerSample);
    const Uint32 offset = static_cast<Uint32>(seconds * static_cast<float>(m_frequency)) * frameBytes;
    if (offset >= chunk->alen) {
        return false;
    }
    const bool paused = Mix_Paused(channel) != 0;
    const Channel keep = ch;
    Mix_HaltChannel(channel);
    if (ch.partial != nullptr) {
        Mix_FreeChunk(ch.partial);
    }
    Mix_Chunk* partial = Mix_QuickLoad_RAW(chunk->abuf + offset, chunk->alen - offset);
    if (partial == nullptr || startOnChannel(partial, channel, keep.loop) != channel) {
        log("SdlMixerAudioBackend: cannot move %s to %.2f s: %s", keep.path.c_str(), static_cast<double>(seconds),
            Mix_GetError());
        if (partial != nullptr) Mix_FreeChunk(partial);
        ch.partial = nullptr;
        ch.handle = kInvalidHandle;
        return false;
    }
    ch.partial = partial;
    ch.startTicks = SDL_GetTicks() - static_cast<unsigned>(seconds * 1000.0f);
    ch.pausedTicks = 0;
    applyVolumeAndPan(channel, keep.volume, keep.pan);
    if (paused) {
        Mix_Pause(channel);
        ch.pausedTicks = std::max(1u, SDL_GetTicks());
    }
    return true;
}

float SdlMixerAudioBackend::getDuration(int handle) const {
    const int channel = channelOf(handle);
    if (channel < 0) {
        return 0.0f;
    }
    auto it = m_chunks.find(m_channels[static_cast<std::size_t>(channel)].path);
    return it == m_chunks.end() ? 0.0f : chunkSeconds(it->second);
}

}  // namespace engine
