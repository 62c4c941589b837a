#include "platform/AudioHandler.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/EffectPlayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "player/GameData.h"
#include "support/TestEnv.h"

using engine::AudioState;
using engine::RecordingAudioBackend;

namespace {

// A recording backend, the game's sound files (empty stand-ins) in a resource folder, sound on
// and the collect note back at 1.
class AudioHandlerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        m_root = testenv::freshDir("sound");
        files->createDirectory(m_root + "audio");
        std::vector<std::string> names = {"click_setting", "flip", "deal", "win_anime", "undo"};
        for (int note = 1; note <= 10; ++note) {
            names.push_back("score_" + std::to_string(note));
        }
        for (const std::string& name : names) {
            files->writeStringToFile("ID3", m_root + "audio/" + name + ".mp3");
        }
        files->setResourceRoot(m_root);
        files->setSearchPaths({});
        auto backend = std::make_unique<RecordingAudioBackend>();
        m_backend = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        GameData::getInstance()->setSoundEnable(true);
        AudioHandler::getInstance()->resetCollectIdx();
    }
    void TearDown() override {
        engine::AudioEngine::setBackend(nullptr);
        GameData::getInstance()->setSoundEnable(true);
        engine::FileUtils::getInstance()->setResourceRoot(m_savedRoot);
        engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
    }
    std::string full(const std::string& name) const { return m_root + name; }
    AudioHandler* audio() const { return AudioHandler::getInstance(); }

    RecordingAudioBackend* m_backend = nullptr;
    std::string m_root;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

}  // namespace

TEST_F(AudioHandlerTest, TheSoundSwitchGatesEveryKindOfPlay) {
    struct Case {
        const char* what;
        void (*play)(AudioHandler*);
        const char* file;
    };
    const Case cases[] = {
        {"named effect", [](AudioHandler* a) { a->playSound("audio/flip.mp3"); }, "audio/flip.mp3"},
        {"click", [](AudioHandler* a) { a->playClickSound(); }, "audio/click_setting.mp3"},
        {"collect note", [](AudioHandler* a) { a->playCollectSound(); }, "audio/score_1.mp3"},
    };
    for (const Case& c : cases) {
        for (const bool on : {false, true}) {
            m_backend->clear();
            audio()->resetCollectIdx();
            GameData::getInstance()->setSoundEnable(on);
            c.play(audio());
            const std::vector<std::string> expected =
                on ? std::vector<std::string>{full(c.file)} : std::vector<std::string>{};
            EXPECT_EQ(m_backend->playedPaths(), expected) << c.what << (on ? " with sound on" : " with sound off");
        }
    }
}

TEST_F(AudioHandlerTest, TheClickPlaysOnceUnloopedAtNeutralPitchPanAndGain) {
    audio()->playClickSound();
    ASSERT_EQ(m_backend->plays().size(), 1u);
    const RecordingAudioBackend::Play& play = m_backend->plays()[0];
    EXPECT_EQ(play.path, full("audio/click_setting.mp3"));
    EXPECT_FALSE(play.loop);
    EXPECT_FLOAT_EQ(play.pitch, 1.0f);
    EXPECT_FLOAT_EQ(play.pan, 0.0f);
    EXPECT_FLOAT_EQ(play.volume, 1.0f);
}

TEST_F(AudioHandlerTest, APlayWithSoundOffIsNotRememberedSoStoppingItByNameLogsNotFound) {
    GameData::getInstance()->setSoundEnable(false);
    audio()->playSound("audio/deal.mp3", true);
    engine::LogCapture log;
    audio()->stopSound("audio/deal.mp3");
    EXPECT_TRUE(m_backend->plays().empty());
    EXPECT_TRUE(log.contains("Korrath error no find audio = audio/deal.mp3"));
}

TEST_F(AudioHandlerTest, StoppingByNameStopsTheLastPlayOfThatFileAndStoppingByIdAnyPlay) {
    audio()->playSound("audio/win_anime.mp3", true);
    audio()->playSound("audio/win_anime.mp3", true);
    audio()->playSound("audio/undo.mp3");
    ASSERT_EQ(m_backend->plays().size(), 3u);
    const int first = m_backend->plays()[0].handle;
    const int second = m_backend->plays()[1].handle;
    const int undo = m_backend->plays()[2].handle;

    audio()->stopSound("audio/win_anime.mp3");
    EXPECT_EQ(m_backend->getState(second), AudioState::Error);
    EXPECT_EQ(m_backend->getState(first), AudioState::Playing);
    EXPECT_EQ(m_backend->getState(undo), AudioState::Playing);

    audio()->stopSound(static_cast<unsigned int>(first));
    EXPECT_EQ(m_backend->getState(first), AudioState::Error);
}

TEST_F(AudioHandlerTest, AFailedPlayKeepsTheRunningLoopStoppableByName) {
    audio()->playSound("audio/win_anime.mp3", true);
    ASSERT_EQ(m_backend->plays().size(), 1u);
    const int loop = m_backend->plays()[0].handle;
    m_backend->setMissing(full("audio/win_anime.mp3"));
    audio()->playSound("audio/win_anime.mp3", true);

    audio()->stopSound("audio/win_anime.mp3");
    EXPECT_EQ(m_backend->getState(loop), AudioState::Error);
}

TEST_F(AudioHandlerTest, TheCollectNoteClimbsTenStepsWrapsAndRestartsOnReset) {
    // c: a card is collected, r: resetCollectIdx, 0 / 1: sound switched off / on.
    struct Case {
        const char* steps;
        std::vector<int> notes;
        int nextNote;
    };
    const Case cases[] = {
        {"ccc", {1, 2, 3}, 4},
        {"ccccccccccc", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 1}, 2},
        {"ccccrc", {1, 2, 3, 4, 1}, 2},
        {"cccccccccrcc", {1, 2, 3, 4, 5, 6, 7, 8, 9, 1, 2}, 3},
        {"cc0ccc1c", {1, 2, 3}, 4},  // silent collections do not advance the note
        {"0r1c", {1}, 2},
    };
    for (const Case& c : cases) {
        m_backend->clear();
        GameData::getInstance()->setSoundEnable(true);
        audio()->resetCollectIdx();
        for (const char* step = c.steps; *step != '\0'; ++step) {
            switch (*step) {
                case 'c':
                    audio()->playCollectSound();
                    break;
                case 'r':
                    audio()->resetCollectIdx();
                    break;
                case '0':
                    GameData::getInstance()->setSoundEnable(false);
                    break;
                default:
                    GameData::getInstance()->setSoundEnable(true);
                    break;
            }
        }
        std::vector<std::string> expected;
        for (int note : c.notes) {
            expected.push_back(full("audio/score_" + std::to_string(note) + ".mp3"));
        }
        EXPECT_EQ(m_backend->playedPaths(), expected) << c.steps;
        EXPECT_EQ(audio()->getCollectIdx(), c.nextNote) << c.steps;
    }
}
