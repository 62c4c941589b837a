#pragma once
// The running scene of the UI tests plus what the themes screens read: a fresh settings store
// re-read by the managers (a restart is relaunch()), a recording host offering photos, today
// fixed at 15 May 2024 for the cup calendar, the "cards" sheet, a stand-in for the play layer
// "GameLayer", a TestDialog as the shop, the themes dialogs registered, and a recorder of the
// messages they post.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "challenge/ChallengeManager.h"
#include "challenge/LocalDate.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesDialog.h"
#include "theme/ThemesDialogs.h"
#include "theme/ThemesManager.h"
#include "ui/DialogTestSupport.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"
#include "ui/WScrollItem.h"
#include "ui/WScrollView.h"
#include "util/ResourceHandler.h"
#include "view/CardNode.h"
#include "view/ViewMessages.h"

namespace themetest {

/// Records the names of the messages the themes screens post, in order.
class MessageRecorder : public engine::Ref {
public:
    MessageRecorder() {
        for (const char* name : {kMsgThemeCardTable, kMsgThemeCardBack, kMsgThemeCardFace, kMsgThemeCardEffect,
                                 kMsgRefreshCardQueue, kMsgGameAddGold}) {
            engine::NotificationCenter::getInstance()->addObserver(
                this, name, [this, name](engine::Ref*) { posted.push_back(name); });
        }
    }
    ~MessageRecorder() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    int count(const std::string& name) const {
        return static_cast<int>(std::count(posted.begin(), posted.end(), name));
    }

    std::vector<std::string> posted;
};

class ThemesTest : public uitest::UiSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::UserDefault::getInstance()->openFile(testenv::freshDir("themes_ui") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        PlatformFunc::setHost(m_host);
        setToday(2024, 5, 15);
        relaunch();
        uitest::UiSceneTest::SetUp();
        ResourceHandler::getInstance()->toloadPlistWithFileName("cards");
        CardNode::setCardScaleAndSize();
        m_gameLayer = engine::Node::create();
        m_gameLayer->setName(LayerHandler::kGameLayerName);
        m_scene->addChild(m_gameLayer);
        registerThemesDialogs();
        uitest::registerTestDialog(DIALOG_SHOP);
        m_recorder = engine::RefPtr<MessageRecorder>(new MessageRecorder());
        m_recorder->release();  // the RefPtr holds the only reference
    }
    void TearDown() override {
        uitest::UiSceneTest::TearDown();
        m_recorder = nullptr;
        ResourceHandler::getInstance()->unloadPlistWithFileName("cards");
        PlatformFunc::setHost(nullptr);
        setLocalDateClock(nullptr);
        engine::UserDefault::getInstance()->openFile(engine::UserDefault::defaultFilePath());
        relaunch();
    }

    /// The managers re-read the settings store, as after a restart of the app.
    static void relaunch() {
        UDManager::getInstance()->init();
        GameData::getInstance()->init();
        ChallengeManager::getInstance()->init();
        ThemesManager::getInstance()->init();
        ThemesManager::getInstance()->initThemeID();
    }
    static void setToday(int year, int month, int day) {
        std::tm date{};
        date.tm_year = year - 1900;
        date.tm_mon = month - 1;
        date.tm_mday = day;
        date.tm_hour = 12;
        date.tm_isdst = -1;
        const std::time_t noon = std::mktime(&date);
        setLocalDateClock([noon] { return noon; });
    }
    /// Every day of April 2024 won: one cup.
    static void earnACup() {
        for (int day = 1; day <= 30; ++day) {
            ChallengeManager::getInstance()->updateDailyData(2024, 4, day, 1);
        }
    }
    static ThemesManager* themes() { return ThemesManager::getInstance(); }
    static GameData* data() { return GameData::getInstance(); }

    /// Opens the themes screen and waits for its sheet (loaded in the background) and its slide-in.
    ThemesDialog* openThemes() {
        auto* dialog = dynamic_cast<ThemesDialog*>(handler()->open(DIALOG_THEMES, -1));
        if (dialog == nullptr) {
            return nullptr;
        }
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (dialog->getScrollView() == nullptr && std::chrono::steady_clock::now() < deadline) {
            m_harness.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_harness.stepSeconds(0.5f);
        m_recorder->posted.clear();
        return dialog;
    }
    /// A tap on tab 1..4 and the marker's move.
    void tapTab(ThemesDialog* dialog, int tab) {
        tapOn(dialog->getTabButton(tab));
        m_harness.stepSeconds(0.1f);
    }

    /// A tap on the middle of the node as the player would give it.
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getWorldBoundingBox();
        m_harness.tap(engine::Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f));
        m_harness.stepFrames(2);
    }
    /// Scrolls the grid until the item is in the middle of the view (as far as the content goes),
    /// then taps it.
    void tapItem(WScrollView* view, WScrollItem* item) {
        ASSERT_NE(view, nullptr);
        ASSERT_NE(item, nullptr);
        const float wanted = view->getContentSize().height / 2.0f - item->getPositionY();
        const float y = std::min(view->getMaxContainerPosition().y, std::max(view->getMinContainerPosition().y, wanted));
        view->setInnerContainerPosition(engine::Vec2(0.0f, y));
        m_harness.stepFrames(1);
        tapOn(item);
    }

    /// Whether the sprite shows the frame of that name.
    static bool shows(engine::Sprite* sprite, const std::string& frame) {
        return sprite != nullptr && sprite->getSpriteFrame() != nullptr &&
               sprite->getSpriteFrame() == engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame);
    }

    /// The analytics calls since the last clearEvents, as "name" or "name,params,values".
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const std::string& call : m_host->calls) {
            for (const char* prefix : {"logFBNullParamEvent(", "logFBParamsEvent("}) {
                const std::string p(prefix);
                if (call.compare(0, p.size(), p) == 0) {
                    out.push_back(call.substr(p.size(), call.size() - p.size() - 1));
                }
            }
        }
        return out;
    }
    bool sent(const std::string& event) const {
        const std::vector<std::string> all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }

    std::shared_ptr<RecordingHost> m_host;
    engine::RefPtr<MessageRecorder> m_recorder;
    engine::Node* m_gameLayer = nullptr;  // a child of the scene
};

}  // namespace themetest
