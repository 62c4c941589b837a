#pragma once
// The app shell as a process start sees it: a fresh settings store, a recording host, the built
// resources, a harness with the desktop window's frame (432 x 768, so the design is 720 x 1280)
// and the application delegate's launch. launch() again is a restart: a new harness (the
// Director's scene, timers and listeners go) and the managers re-read the store.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/AppDelegate.h"
#include "app/GameScene.h"
#include "app/LoadingScene.h"
#include "assets/BuiltResources.h"
#include "deal/DealManager.h"
#include "deal/UndoManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestHarness.h"
#include "platform/AdSdk.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "platform/SdkTools.h"
#include "play/GameLayer.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"
#include "theme/ThemesManager.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"

namespace shelltest {

/// Counts the posts of the named messages.
class PostCounter : public engine::Ref {
public:
    explicit PostCounter(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            engine::NotificationCenter::getInstance()->addObserver(this, name,
                                                                   [this, name](engine::Ref*) { posted.push_back(name); });
        }
    }
    ~PostCounter() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& p : posted) {
            n += p == name ? 1 : 0;
        }
        return n;
    }
    std::vector<std::string> posted;
};

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dataDir = testenv::freshDir("shell");
        m_oldWritable = engine::FileUtils::getInstance()->getWritablePath();
        engine::FileUtils::getInstance()->setWritablePath(m_dataDir);
        ASSERT_TRUE(engine::UserDefault::getInstance()->openFile(m_dataDir + "UserDefault.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        m_host->chromeBook = false;
        m_host->debug = false;
        PlatformFunc::setHost(m_host);
        LoadingScene::setSkipWaits(false);
    }
    void TearDown() override {
        m_harness.reset();
        LayerHandler::getInstance()->clear();
        LayerHandler::unregisterDialog(DIALOG_SETTING);
        PlatformFunc::setHost(nullptr);
        PlatformFunc::setClock(nullptr);
        engine::FileUtils::getInstance()->setWritablePath(m_oldWritable);
        engine::UserDefault::getInstance()->openFile(engine::UserDefault::defaultFilePath());
        relaunchManagers();
    }

    static void relaunchManagers() {
        UDManager::getInstance()->init();
        GameData::getInstance()->init();
        ThemesManager::getInstance()->init();
        UIHelper::getInstance()->setTouchEnable(true);
        AdSdk::getInstance()->init();
        SdkTools::getInstance()->init();
        UndoManager::getInstance()->reset();
    }

    /// A process start up to the running loading scene.
    void launch() {
        m_harness.reset();
        m_harness = std::make_unique<engine::TestHarness>(engine::Size(432.0f, 768.0f), engine::Size(720.0f, 1280.0f));
        relaunchManagers();
        DealManager* deal = DealManager::getInstance();
        deal->setGameType(ENTER_NONE);  // what a new process starts with
        deal->init();
        ASSERT_TRUE(m_app.applicationDidFinishLaunching());
    }
    /// Frames until the table scene runs; null after `seconds` without it.
    GameScene* runToTable(float seconds = 5.0f) {
        const int frames = static_cast<int>(seconds * 60.0f);
        for (int i = 0; i < frames; ++i) {
            if (GameScene* scene = table()) {
                return scene;
            }
            m_harness->stepFrames(1);
        }
        return table();
    }
    static GameScene* table() {
        return dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    }
    static LoadingScene* loading() {
        return dynamic_cast<LoadingScene*>(engine::Director::getInstance()->getRunningScene());
    }
    /// A launch with a saved game in progress to the table, its deal landed.
    GameScene* startTable(bool firstOpen) {
        UDManager::getInstance()->setIsFirstOpen(firstOpen);
        launch();
        GameScene* scene = runToTable();
        if (scene != nullptr) {
            m_harness->stepSeconds(3.0f);  // the deal flies in (and on a first start the guide opens)
            // The first start's guide closed as the player would, so the table takes input.
            LayerHandler::getInstance()->closeAll();
            m_harness->stepSeconds(0.5f);
        }
        return scene;
    }

    std::unique_ptr<engine::TestHarness> m_harness;
    assettest::BuiltResources m_resources;
    std::shared_ptr<RecordingHost> m_host;
    AppDelegate m_app;
    std::string m_dataDir;     // the writable folder of the test's "device"
    std::string m_oldWritable;
};

}  // namespace shelltest
