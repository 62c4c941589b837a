#pragma once

#include <string>
#include <unordered_map>

/// Every sound effect of the game, on the engine's effect player, gated by the player's sound
/// switch (GameData::getSoundEnable): with the switch off nothing is played or remembered.
///
/// Remembers the play id of the last play of each file, so that a looping effect can be
/// stopped by its file name. A play that fails to start (missing file) keeps the id of the
/// file's previous play, so that one can still be stopped.
///
/// The collect note rises with each card brought to a foundation: "audio/score_<n>.mp3" with n
/// the collect index, 1..10, advanced after each play and wrapping from 10 to 1; a new deal or
/// a reset starts it at 1 again (resetCollectIdx).
///
/// A plain singleton: created on first use, never destroyed. Main thread only.
class AudioHandler {
public:
    static constexpr int kCollectNoteCount = 10;

    static AudioHandler* getInstance();

    /// pitch 1 = unchanged, pan -1..1, gain 0..1.
    void playSound(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f, float gain = 1.0f);
    void stopSound(unsigned int soundId);
    /// Stops the last play of the file; an unknown file logs
    /// "Korrath error no find audio = <file>".
    void stopSound(const std::string& file);
    /// "audio/click_setting.mp3", not looped.
    void playClickSound();
    void playCollectSound();
    void resetCollectIdx() { m_collectIdx = 1; }
    /// The note the next playCollectSound plays, 1..10.
    int getCollectIdx() const { return m_collectIdx; }

private:
    AudioHandler() = default;

    std::unordered_map<std::string, unsigned int> m_lastIds;  // file → id of its last play
    int m_collectIdx = 1;
};
