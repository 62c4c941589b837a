#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/EffectPlayer.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/TestEnv.h"

using engine::AudioEngine;
using engine::AudioState;
using engine::EffectPlayer;
using engine::RecordingAudioBackend;

namespace {

// Both sound APIs on a fresh recording backend, with a few sound files in a resource folder.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        m_root = testenv::freshDir("audio");
        files->createDirectory(m_root + "audio");
        for (const char* name : {"audio/click_setting.mp3", "audio/win_anime.mp3", "audio_btn_click.mp3"}) {
            files->writeStringToFile("ID3", m_root + name);
        }
        files->setResourceRoot(m_root);
        files->setSearchPaths({});
        auto backend = std::make_unique<RecordingAudioBackend>();
        m_backend = backend.get();
        AudioEngine::setBackend(std::move(backend));
        EffectPlayer::getInstance()->stopAllEffects();
        EffectPlayer::getInstance()->setEffectsVolume(1.0f);
    }
    void TearDown() override {
        AudioEngine::setBackend(nullptr);
        engine::FileUtils::getInstance()->setResourceRoot(m_savedRoot);
        engine::FileUtils::getInstance()->setSearchPaths(m_savedPaths);
    }
    std::string full(const std::string& name) const { return m_root + name; }

    RecordingAudioBackend* m_backend = nullptr;
    std::string m_root;
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

}  // namespace

TEST_F(AudioTest, EffectsAreRecordedWithTheirParametersAndStopByTheirId) {
    EffectPlayer* effects = EffectPlayer::getInstance();
    const unsigned click = effects->playEffect("audio/click_setting.mp3", false, 1.0f, 0.0f, 1.0f);
    const unsigned win = effects->playEffect("audio/win_anime.mp3", true, 1.0f, -0.5f, 0.8f);
    ASSERT_NE(click, 0u);
    ASSERT_NE(win, 0u);
    EXPECT_NE(click, win);
    const RecordingAudioBackend::Play* play = m_backend->findPlay(static_cast<int>(win));
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->path, full("audio/win_anime.mp3"));
    EXPECT_TRUE(play->loop);
    EXPECT_FLOAT_EQ(play->pan, -0.5f);
    EXPECT_FLOAT_EQ(play->volume, 0.8f);

    effects->stopEffect(win);
    EXPECT_FALSE(effects->isEffectActive(win));
    EXPECT_TRUE(effects->isEffectActive(click));
    EXPECT_EQ(m_backend->activePaths(), std::vector<std::string>{full("audio/click_setting.mp3")});
    EXPECT_TRUE(m_backend->findPlay(static_cast<int>(win))->stoppedByCall);
}

TEST_F(AudioTest, MissingFilesGiveTheInvalidIdOfEachApi) {
    engine::LogCapture log;
    EXPECT_EQ(EffectPlayer::getInstance()->playEffect("audio/none.mp3"), 0u);
    EXPECT_EQ(AudioEngine::play2d("none.mp3"), AudioEngine::kInvalidAudioId);
    EXPECT_TRUE(m_backend->plays().empty());
    EXPECT_TRUE(log.contains("audio/none.mp3 not found"));
    // Queries on the invalid id answer the neutral values.
    EXPECT_EQ(AudioEngine::getState(AudioEngine::kInvalidAudioId), AudioState::Error);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(AudioEngine::kInvalidAudioId), 0.0f);
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(AudioEngine::kInvalidAudioId), 0.0f);
    AudioEngine::stop(AudioEngine::kInvalidAudioId);
    EffectPlayer::getInstance()->stopEffect(0);
}

TEST_F(AudioTest, Play2dGoesThroughPausedPlayingAndEnded) {
    const int id = AudioEngine::play2d("audio_btn_click.mp3", false, 1.0f);
    ASSERT_GT(id, 0);
    m_backend->setDuration(full("audio_btn_click.mp3"), 0.5f);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Playing);
    EXPECT_FLOAT_EQ(AudioEngine::getDuration(id), 0.5f);
    m_backend->advance(0.2f);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.2f);
    AudioEngine::pause(id);
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Paused);
    m_backend->advance(1.0f);  // paused: time stands
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.2f);
    AudioEngine::resume(id);
    EXPECT_TRUE(AudioEngine::setCurrentTime(id, 0.4f));
    EXPECT_FALSE(AudioEngine::setCurrentTime(id, 0.9f));  // past the end
    AudioEngine::setVolume(id, 0.25f);
    EXPECT_FLOAT_EQ(AudioEngine::getVolume(id), 0.25f);
    m_backend->advance(0.2f);  // reaches the end
    EXPECT_EQ(AudioEngine::getState(id), AudioState::Error);
    EXPECT_FLOAT_EQ(AudioEngine::getCurrentTime(id), 0.0f);
}

TEST_F(AudioTest, StopAllOfOneApiLeavesTheOtherPlaying) {
    const unsigned effect = EffectPlayer::getInstance()->playEffect("audio/win_anime.mp3", true);
    const int click = AudioEngine::play2d("audio_btn_click.mp3");
    AudioEngine::stopAll();
    EXPECT_EQ(AudioEngine::getState(click), AudioState::Error);
    EXPECT_TRUE(EffectPlayer::getInstance()->isEffectActive(effect));
    const int again = AudioEngine::play2d("audio_btn_click.mp3");
    EffectPlayer::getInstance()->stopAllEffects();
    EXPECT_FALSE(EffectPlayer::getInstance()->isEffectActive(effect));
    EXPECT_EQ(AudioEngine::getState(again), AudioState::Playing);
    EXPECT_EQ(m_backend->playedPaths().size(), 3u);
}

TEST_F(AudioTest, IdsStayUniqueAcrossBackends) {
    const int before = AudioEngine::play2d("audio_btn_click.mp3");
    AudioEngine::setBackend(std::make_unique<RecordingAudioBackend>());
    const int after = AudioEngine::play2d("audio_btn_click.mp3");
    EXPECT_NE(before, after);  // a stale id can never stop a newer sound
    AudioEngine::stop(before);
    EXPECT_EQ(AudioEngine::getState(after), AudioState::Playing);
}

TEST_F(AudioTest, PreloadAndUnloadReachTheBackend) {
    EffectPlayer::getInstance()->preloadEffect("audio/click_setting.mp3");
    EXPECT_TRUE(AudioEngine::preload("audio_btn_click.mp3"));
    EXPECT_EQ(m_backend->preloaded().size(), 2u);
    const unsigned id = EffectPlayer::getInstance()->playEffect("audio/click_setting.mp3");
    EffectPlayer::getInstance()->unloadEffect("audio/click_setting.mp3");
    EXPECT_FALSE(EffectPlayer::getInstance()->isEffectActive(id));
    EXPECT_EQ(m_backend->preloaded().size(), 1u);
    EXPECT_FALSE(AudioEngine::preload("missing.mp3"));
}

TEST_F(AudioTest, ARecordingBackendKeepsAChannelsWorthOfPlaysSoEndlessEffectsStayCheap) {
    // A headless game plays sounds for hours and nothing ends them: the oldest one-shot plays
    // give way, as on a mixer with all channels busy; a looping play (music) is never dropped.
    EffectPlayer* effects = EffectPlayer::getInstance();
    const unsigned music = effects->playEffect("audio/win_anime.mp3", true, 1.0f, 0.0f, 1.0f);
    unsigned first = 0;
    unsigned last = 0;
    for (int i = 0; i < 3 * RecordingAudioBackend::kMaxPlays; ++i) {
        last = effects->playEffect("audio/click_setting.mp3", false, 1.0f, 0.0f, 1.0f);
        first = first == 0 ? last : first;
    }
    EXPECT_LE(m_backend->plays().size(), static_cast<std::size_t>(RecordingAudioBackend::kMaxPlays));
    EXPECT_TRUE(effects->isEffectActive(music));
    EXPECT_TRUE(effects->isEffectActive(last));
    EXPECT_FALSE(effects->isEffectActive(first));
    EXPECT_EQ(m_backend->findPlay(static_cast<int>(first)), nullptr);
}
