#pragma once

// Shared set-up of the celebration tests: the built "cards" and "GameScene" sheets loaded once
// for the program, the spade path pre-loaded, a running 720 x 1280 scene, a recording sound
// backend and a recording host, and a won table (four foundations, the stock) to celebrate.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "celebrate/WinActionFactory.h"
#include "celebrate/WinActionLayer.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"
#include "lang/MultiLangManager.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "player/GameData.h"
#include "theme/ThemesManager.h"
#include "view/CardNode.h"
#include "view/CardNodePool.h"

namespace celebratetest {

inline constexpr const char* kSpadePathFile = "data/spade_path.json";

/// Loads the sheets once; they stay cached for the whole test program.
inline void loadBuiltSheets() {
    static bool loaded = false;
    if (loaded) {
        return;
    }
    loaded = true;
    static assettest::BuiltResources* resources = new assettest::BuiltResources();  // lives to the end
    (void)resources;
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    ASSERT_TRUE(frames->addSpriteFramesWithFile("cards.plist")) << "build brambleton_resources first";
    ASSERT_TRUE(frames->addSpriteFramesWithFile("GameScene.plist"));
    MultiLangManager::getInstance();
}

/// Foundations 0..3 above the first four columns, the stock above the last (world points).
inline std::vector<engine::Vec2> foundationPositions() {
    std::vector<engine::Vec2> positions;
    for (int k = 0; k < 4; ++k) {
        positions.emplace_back(55.5f + 101.5f * static_cast<float>(k), 1130.0f);
    }
    return positions;
}
inline const engine::Vec2 kStockPos(664.5f, 1130.0f);
inline const std::vector<CardColor> kSuits = {2, 0, 3, 1};

class CelebrateTest : public ::testing::Test {
protected:
    void SetUp() override {
        loadBuiltSheets();
        m_scene = engine::Scene::create();
        m_harness.runScene(m_scene);
        CardNode::setCardScaleAndSize();
        ThemesManager::getInstance()->setCardFaceID(1);
        ThemesManager::getInstance()->setCardBackID(1);
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        m_audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        GameData::getInstance()->setSoundEnable(true);
        m_host = std::make_shared<RecordingHost>();
        PlatformFunc::setHost(m_host);
        WinActionFactory::getInstance()->preloadWinActionPath(WIN_ACTION_SPADE, kSpadePathFile);
        WinActionFactory::getInstance()->init();
    }
    void TearDown() override {
        WinActionFactory::getInstance()->removeWinAction();
        PlatformFunc::setHost(nullptr);
        engine::AudioEngine::setBackend(nullptr);
    }

    /// Shows animation `type` over the won table; the close callback counts its runs.
    WinActionLayer* show(WinActionType type) {
        WinActionLayer* layer =
            WinActionFactory::getInstance()->showWinAction(type, kSuits, foundationPositions(), kStockPos);
        if (layer != nullptr) {
            layer->setCloseCallback([this](engine::Ref*) { ++m_closeRuns; });
        }
        return layer;
    }

    bool isShown() const { return m_scene->getChildByName(WinActionLayer::kLayerName) != nullptr; }

    /// The win sound is playing (started and not stopped).
    bool winSoundActive() const {
        for (const std::string& path : m_audio->activePaths()) {
            if (path.find("win_anime") != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::TestHarness m_harness;
    engine::Scene* m_scene = nullptr;
    engine::RecordingAudioBackend* m_audio = nullptr;
    std::shared_ptr<RecordingHost> m_host;
    int m_closeRuns = 0;
};

}  // namespace celebratetest
