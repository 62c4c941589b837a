#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/sched/Scheduler.h"
#include "engine/testing/TestHarness.h"
#include "platform/AdSdk.h"
#include "platform/GDPRSdk.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "platform/SdkTools.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"
#include "ui/UIHelper.h"

/// For the ad and consent tests: a headless engine running an empty scene, a fresh settings
/// store, a recording host, a test clock (m_now, seconds) and the ad singletons back at their
/// defaults. Work left in the main-thread queue is run off after the slots are emptied.
class AdTestFixture : public ::testing::Test {
protected:
    void SetUp() override {
        m_harness = std::make_unique<engine::TestHarness>();
        scheduler()->runQueuedFunctions();
        ASSERT_TRUE(engine::UserDefault::getInstance()->openFile(testenv::freshDir("ads") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        installHost(m_host);
        PlatformFunc::setClock([this] { return static_cast<std::int64_t>(m_now) * 1000000; });
        m_scene = engine::Scene::create();
        m_harness->runScene(m_scene);
        UDManager::getInstance()->init();
        GameData::getInstance()->init();
        resetAdSingletons();
    }

    void TearDown() override {
        resetAdSingletons();  // first: the slots may hold lambdas over the test's locals
        m_harness.reset();
        scheduler()->runQueuedFunctions();
        PlatformFunc::setHost(nullptr);
        PlatformFunc::setClock(nullptr);
        engine::UserDefault::getInstance()->openFile(engine::UserDefault::defaultFilePath());
        GameData::getInstance()->init();
    }

    static void installHost(std::shared_ptr<HostBridge> host) { PlatformFunc::setHost(std::move(host)); }

    static void resetAdSingletons() {
        UIHelper::getInstance()->setTouchEnable(true);
        AdSdk::getInstance()->init();
        AdSdk::getInstance()->setInitCompletedCallback(nullptr);
        SdkTools::getInstance()->init();
        GDPRSdk::onGDPRShowed(false, 0);  // drops a pending answer
        GDPRSdk::getInstance()->init();
    }

    static engine::Scheduler* scheduler() { return engine::Director::getInstance()->getScheduler(); }

    /// Every game-count group at 0 but the random one-card group.
    static void setGameCountAll(int count) {
        engine::UserDefault::getInstance()->setIntegerForKey("key_grade_game_count_r", count);
        GameData::getInstance()->init();
        ASSERT_EQ(GameData::getInstance()->getGameCountAll(), count);
    }

    /// The game's touch gate is closed and the blocker covers the running scene.
    bool touchesBlocked() const {
        return !UIHelper::getInstance()->getTouchEnable() &&
               m_scene->getChildByTag(UIHelper::kTouchBlockerTag) != nullptr;
    }
    bool touchesOpen() const {
        return UIHelper::getInstance()->getTouchEnable() &&
               m_scene->getChildByTag(UIHelper::kTouchBlockerTag) == nullptr;
    }

    std::unique_ptr<engine::TestHarness> m_harness;
    std::shared_ptr<RecordingHost> m_host;
    engine::Scene* m_scene = nullptr;  // the running scene, kept by the Director
    int m_now = 1700000000;
};
