#pragma once
// The running scene of the UI tests as the table scene sets it up for rewards: a fresh settings
// store, a recording host (analytics, ads), the "GameScene" sheet and the shared skeletons, the
// shop registered, the reward overlay under its name at z-order 600 (hidden), and a recorder of
// the reward messages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/NotificationCenter.h"
#include "engine/core/Random.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Scene.h"
#include "platform/AdSdk.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "platform/SdkTools.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"
#include "theme/EffectAniLayer.h"
#include "theme/ShopDialog.h"
#include "ui/DialogTestSupport.h"
#include "ui/UIHelper.h"
#include "util/MessageInfo.h"
#include "util/ResourceHandler.h"

namespace rewardtest {

constexpr const char* kSkeletons[] = {"anim/claimwand", "anim/coin_light"};

/// Records the reward messages in order; "msg_game_show_menu" with its integer.
class MessageRecorder : public engine::Ref {
public:
    MessageRecorder() {
        for (const char* name : {kMsgGameAddGold, kMsgGameGetMagic, kMsgGameShowMenu}) {
            engine::NotificationCenter::getInstance()->addObserver(this, name, [this, name](engine::Ref* object) {
                auto* info = dynamic_cast<MessageInfo*>(object);
                posted.push_back(info != nullptr ? std::string(name) + "(" + std::to_string(info->getValue()) + ")"
                                                 : std::string(name));
            });
        }
    }
    ~MessageRecorder() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    std::vector<std::string> posted;
};

class RewardTest : public uitest::UiSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::UserDefault::getInstance()->openFile(testenv::freshDir("reward") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        m_host->chromeBook = false;
        PlatformFunc::setHost(m_host);
        UDManager::getInstance()->init();
        GameData::getInstance()->init();
        resetAds();
        uitest::UiSceneTest::SetUp();
        ResourceHandler* resources = ResourceHandler::getInstance();
        resources->toloadPlistWithFileName("GameScene");
        for (const char* skeleton : kSkeletons) {
            resources->toloadArmatureWithFileName(skeleton);
        }
        registerShopDialog();
        engine::Random::seed(7u);
        m_effect = EffectAniLayer::create();
        ASSERT_NE(m_effect, nullptr);
        m_effect->setName(RewardEffectLayer::kNodeName);
        m_effect->setVisible(false);
        m_scene->addChild(m_effect, 600);
        m_recorder = engine::RefPtr<MessageRecorder>(new MessageRecorder());
        m_recorder->release();  // the RefPtr holds the only reference
    }
    void TearDown() override {
        m_recorder = nullptr;
        m_scene->removeAllChildren();
        uitest::UiSceneTest::TearDown();
        resetAds();
        ResourceHandler* resources = ResourceHandler::getInstance();
        for (const char* skeleton : kSkeletons) {
            resources->unloadArmatureWithFileName(skeleton);
        }
        resources->unloadPlistWithFileName("GameScene");
        PlatformFunc::setHost(nullptr);
        engine::UserDefault::getInstance()->openFile(engine::UserDefault::defaultFilePath());
        UDManager::getInstance()->init();
        GameData::getInstance()->init();
    }

    static void resetAds() {
        UIHelper::getInstance()->setTouchEnable(true);
        AdSdk::getInstance()->init();
        SdkTools::getInstance()->init();
    }
    static GameData* data() { return GameData::getInstance(); }

    /// A tap on the middle of the node as the player would give it.
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getWorldBoundingBox();
        m_harness.tap(engine::Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f));
    }
    bool sent(const std::string& event) const {
        return !m_host->callsStartingWith("logFBNullParamEvent(" + event + ")").empty();
    }
    /// Frames run until the overlay's effect is over (at most `limit` seconds).
    void runEffectToTheEnd(float limit = 5.0f) {
        for (float t = 0.0f; t < limit && m_effect->isEffectRunning(); t += 1.0f / 60.0f) {
            m_harness.stepFrames(1);
        }
    }

    std::shared_ptr<RecordingHost> m_host;
    EffectAniLayer* m_effect = nullptr;  // a child of the scene
    engine::RefPtr<MessageRecorder> m_recorder;
};

}  // namespace rewardtest
