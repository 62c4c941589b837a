#include "platform/AudioHandler.h"

#include "engine/audio/EffectPlayer.h"
#include "engine/core/Log.h"
#include "player/GameData.h"

namespace {

constexpr const char* kClickSound = "audio/click_setting.mp3";

}  // namespace

AudioHandler* AudioHandler::getInstance() {
    static AudioHandler* instance = new AudioHandler();
    return instance;
}

void AudioHandler::playSound(const std::string& file, bool loop, float pitch, float pan, float gain) {
    if (!GameData::getInstance()->getSoundEnable()) {
        return;
    }
    const unsigned int id = engine::EffectPlayer::getInstance()->playEffect(file, loop, pitch, pan, gain);
    if (id != 0) {
        m_lastIds[file] = id;
    }
}

void AudioHandler::stopSound(unsigned int soundId) {
    engine::EffectPlayer::getInstance()->stopEffect(soundId);
}

void AudioHandler::stopSound(const std::string& file) {
    const auto it = m_lastIds.find(file);
    if (it == m_lastIds.end()) {
        const std::string message = "error no find audio = " + file;
        engine::log("Korrath %s", message.c_str());
        return;
    }
    stopSound(it->second);
}

void AudioHandler::playClickSound() {
    playSound(kClickSound, false, 1.0f, 0.0f, 1.0f);
}

void AudioHandler::playCollectSound() {
    if (!GameData::getInstance()->getSoundEnable()) {
        return;
    }
    playSound("audio/score_" + std::to_string(m_collectIdx) + ".mp3", false, 1.0f, 0.0f, 1.0f);
    m_collectIdx = m_collectIdx < kCollectNoteCount ? m_collectIdx + 1 : 1;
}
