#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/backend/sdl/SdlMixerAudioBackend.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "support/TestEnv.h"

using engine::AudioBackend;
using engine::AudioState;
using engine::SdlMixerAudioBackend;

namespace {

// A mono 16-bit PCM WAV of `seconds` of a quiet square wave.
std::vector<unsigned char> makeWav(int rate, float seconds) {
    const auto samples = static_cast<std::uint32_t>(static_cast<float>(rate) * seconds);
    const std::uint32_t dataBytes = samples * 2;
    std::vector<unsigned char> out;
    const auto put32 = [&out](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>((v >> (8 * i)) & 0xFF));
    };
    const auto put16 = [&out](std::uint16_t v) {
        out.push_back(static_cast<unsigned char>(v & 0xFF));
        out.push_back(static_cast<unsigned char>(v >> 8));
    };
    const auto tag = [&out](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);  // PCM
    put16(1);  // mono
    put32(static_cast<std::uint32_t>(rate));
    put32(static_cast<std::uint32_t>(rate) * 2);
    put16(2);
    put16(16);
    tag("data");
    put32(dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) put16((i / 50) % 2 == 0 ? 1000 : static_cast<std::uint16_t>(-1000));
    return out;
}

// The mixer on SDL's dummy audio driver: plays in real time, silently.
class SdlMixerAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        m_backend = SdlMixerAudioBackend::create();
        if (!m_backend) {
            GTEST_SKIP() << "no SDL audio driver";
        }
        const std::string dir = testenv::freshDir("mixer");
        m_long = dir + "long.wav";
        const std::vector<unsigned char> wav = makeWav(22050, 3.0f);
        engine::FileUtils::getInstance()->writeDataToFile(wav.data(), wav.size(), m_long);
        m_broken = dir + "broken.wav";
        engine::FileUtils::getInstance()->writeStringToFile("RIFF....not audio", m_broken);
    }

    std::unique_ptr<SdlMixerAudioBackend> m_backend;
    std::string m_long;
    std::string m_broken;
};

}  // namespace

TEST_F(SdlMixerAudioBackendTest, PlaysPausesMovesAndStopsAPlay) {
    ASSERT_TRUE(m_backend->preload(m_long));
    const int id = m_backend->play(m_long, false, 0.5f, 1.0f, -1.0f);
    ASSERT_GT(id, 0);
    EXPECT_EQ(m_backend->getState(id), AudioState::Playing);
    EXPECT_NEAR(m_backend->getDuration(id), 3.0f, 0.05f);
    EXPECT_FLOAT_EQ(m_backend->getVolume(id), 0.5f);

    m_backend->pause(id);
    EXPECT_EQ(m_backend->getState(id), AudioState::Paused);
    EXPECT_TRUE(m_backend->setCurrentTime(id, 2.0f));
    EXPECT_EQ(m_backend->getState(id), AudioState::Paused);  // moving keeps it paused
    EXPECT_NEAR(m_backend->getCurrentTime(id), 2.0f, 0.05f);
    EXPECT_FALSE(m_backend->setCurrentTime(id, 5.0f));
    m_backend->resume(id);
    EXPECT_EQ(m_backend->getState(id), AudioState::Playing);

    m_backend->stop(id);
    EXPECT_EQ(m_backend->getState(id), AudioState::Error);
    EXPECT_FLOAT_EQ(m_backend->getCurrentTime(id), 0.0f);
}

TEST_F(SdlMixerAudioBackendTest, PlaysKeepDistinctIdsAndStopAllEndsThem) {
    const int first = m_backend->play(m_long, true, 1.0f, 1.0f, 0.0f);
    const int second = m_backend->play(m_long, false, 1.0f, 1.0f, 0.0f);
    ASSERT_GT(first, 0);
    ASSERT_GT(second, 0);
    EXPECT_NE(first, second);
    m_backend->stop(first);
    EXPECT_EQ(m_backend->getState(second), AudioState::Playing);
    m_backend->stopAll();
    EXPECT_EQ(m_backend->getState(second), AudioState::Error);
    m_backend->unload(m_long);
    const int third = m_backend->play(m_long, false, 1.0f, 1.0f, 0.0f);  // decoded again on demand
    EXPECT_GT(third, second);
}

TEST_F(SdlMixerAudioBackendTest, UndecodableFilesGiveTheInvalidHandle) {
    engine::LogCapture log;
    EXPECT_FALSE(m_backend->preload(m_broken));
    EXPECT_EQ(m_backend->play(m_broken, false, 1.0f, 1.0f, 0.0f), AudioBackend::kInvalidHandle);
    EXPECT_EQ(m_backend->play("/nowhere/x.mp3", false, 1.0f, 1.0f, 0.0f), AudioBackend::kInvalidHandle);
    EXPECT_TRUE(log.contains("cannot decode"));
    EXPECT_EQ(m_backend->getState(AudioBackend::kInvalidHandle), AudioState::Error);
}
