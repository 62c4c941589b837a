#include "platform/AudioManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"

using engine::AudioEngine;
using engine::AudioState;
using engine::RecordingAudioBackend;

namespace {

class AudioManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        m_root = testenv::freshDir("audio-manager");
        files->writeStringToFile("ID3", m_root + "audio_btn_click.mp3");
        files->setResourceRoot(m_root);
        files->setSearchPaths({});
        auto backend = std::make_unique<RecordingAudioBackend>();
        m_backend = backend.get();
        AudioEngine::setBackend(std::move(backend));
        UDManager::getInstance()->setAudioEnable(true);
    }
    void TearDown() override {
        AudioEngine::setBackend(nullptr);
        UDManager::getInstance()->setAudioEnable(true);
        engine::FileUtils::getInstance()->setResourceRoot(m_savedRoot);
        engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
    }
    AudioManager* audio() const { return AudioManager::getInstance(); }

    RecordingAudioBackend* m_backend = nullptr;
    std::string m_root;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

}  // namespace

TEST_F(AudioManagerTest, WithTheAudioSwitchOffNothingIsPlayedOrStopped) {
    const int previous = AudioEngine::play2d("audio_btn_click.mp3", true);
    ASSERT_GT(previous, AudioManager::kInvalidAudioId);
    UDManager::getInstance()->setAudioEnable(false);

    EXPECT_EQ(audio()->playAudio("audio_btn_click.mp3", false, previous), AudioManager::kInvalidAudioId);
    EXPECT_EQ(m_backend->plays().size(), 1u);
    EXPECT_EQ(m_backend->getState(previous), AudioState::Playing);
}

TEST_F(AudioManagerTest, APlayStopsTheGivenPreviousPlayOnlyWhenItIsAValidId) {
    const int other = AudioEngine::play2d("audio_btn_click.mp3", true);
    const int previous = audio()->playAudio("audio_btn_click.mp3", true);
    ASSERT_GT(previous, AudioManager::kInvalidAudioId);

    const int next = audio()->playAudio("audio_btn_click.mp3", false, previous);
    ASSERT_GT(next, AudioManager::kInvalidAudioId);
    EXPECT_EQ(m_backend->getState(previous), AudioState::Error);
    EXPECT_FLOAT_EQ(m_backend->findPlay(next)->volume, 1.0f);
    EXPECT_FALSE(m_backend->findPlay(next)->loop);

    const int last = audio()->playAudio("audio_btn_click.mp3", false, AudioManager::kInvalidAudioId);
    ASSERT_GT(last, AudioManager::kInvalidAudioId);
    EXPECT_EQ(m_backend->getState(next), AudioState::Playing);
    EXPECT_EQ(m_backend->getState(other), AudioState::Playing);
}

TEST_F(AudioManagerTest, TimeQueriesAnswerZeroForAnInvalidIdAndFollowAValidOne) {
    m_backend->setDuration(m_root + "audio_btn_click.mp3", 2.5f);
    const int id = audio()->playAudio("audio_btn_click.mp3");
    m_backend->advance(0.5f);

    EXPECT_FLOAT_EQ(audio()->audioDuration(AudioManager::kInvalidAudioId), 0.0f);
    EXPECT_FLOAT_EQ(audio()->audioCurrentTime(AudioManager::kInvalidAudioId), 0.0f);
    EXPECT_FLOAT_EQ(audio()->audioDuration(id), 2.5f);
    EXPECT_FLOAT_EQ(audio()->audioCurrentTime(id), 0.5f);
    EXPECT_TRUE(audio()->setAudioCurrentTime(id, 2.0f));
    EXPECT_FLOAT_EQ(audio()->audioCurrentTime(id), 2.0f);

    audio()->pauseAudio(id);
    EXPECT_FALSE(audio()->isAudioPlaying(id));
    audio()->resumeAudio(id);
    EXPECT_TRUE(audio()->isAudioPlaying(id));
    audio()->stopAllAudios();
    EXPECT_FALSE(audio()->isAudioPlaying(id));
}
