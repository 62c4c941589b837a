#pragma once
// The running scene of the UI tests plus what the end-of-game dialogs read: a fresh settings
// store re-read by the managers, a recording host (analytics, toasts, ads, the store page), the
// "GameScene" sheet, the dialogs registered, and a recorder of the play messages they post.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/EndOfGameDialogs.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UserDefault.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Layout.h"
#include "platform/AdSdk.h"
#include "platform/PlatformFunc.h"
#include "platform/RecordingHost.h"
#include "platform/SdkTools.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/RateDataMgr.h"
#include "player/UDManager.h"
#include "support/TestEnv.h"
#include "ui/DialogTestSupport.h"
#include "ui/UIHelper.h"
#include "ui/UIMessages.h"
#include "util/MessageInfo.h"
#include "util/ResourceHandler.h"

namespace endtest {

/// One posted message: its name and the integer of a carried MessageInfo (-1 without one).
struct Posted {
    std::string name;
    int value = -1;
    bool operator==(const Posted& other) const { return name == other.name && value == other.value; }
};

inline std::ostream& operator<<(std::ostream& out, const Posted& posted) {
    return out << posted.name << "(" << posted.value << ")";
}

/// Records the play messages the dialogs post, in order.
class MessageRecorder : public engine::Ref {
public:
    MessageRecorder() {
        for (const char* name : {kMsgGameFixed, kMsgGameRandom, kMsgGameReplay, kMsgGameNew, kMsgGameDaily,
                                 kMsgGameUseMagic, kMsgGameGetMagic, kMsgGameAddGold, kMsgCloseBtnClick}) {
            engine::NotificationCenter::getInstance()->addObserver(this, name, [this, name](engine::Ref* object) {
                auto* info = dynamic_cast<MessageInfo*>(object);
                posted.push_back(Posted{name, info != nullptr ? info->getValue() : -1});
            });
        }
    }
    ~MessageRecorder() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const Posted& p : posted) {
            out.push_back(p.name);
        }
        return out;
    }
    int count(const std::string& name) const {
        return static_cast<int>(std::count_if(posted.begin(), posted.end(),
                                              [&name](const Posted& p) { return p.name == name; }));
    }

    std::vector<Posted> posted;
};

class EndDialogTest : public uitest::UiSceneTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(engine::UserDefault::getInstance()->openFile(testenv::freshDir("end") + "s.sqlite"));
        m_host = std::make_shared<RecordingHost>();
        PlatformFunc::setHost(m_host);
        relaunch();
        resetAds();
        uitest::UiSceneTest::SetUp();
        ResourceHandler::getInstance()->toloadPlistWithFileName("GameScene");
        registerEndOfGameDialogs();
        m_recorder = engine::RefPtr<MessageRecorder>(new MessageRecorder());
        m_recorder->release();  // the RefPtr holds the only reference
    }
    void TearDown() override {
        uitest::UiSceneTest::TearDown();
        m_recorder = nullptr;
        resetAds();
        ResourceHandler::getInstance()->unloadPlistWithFileName("GameScene");
        PlatformFunc::setHost(nullptr);
        engine::UserDefault::getInstance()->openFile(engine::UserDefault::defaultFilePath());
        relaunch();
    }

    /// The managers re-read the settings store, as after a restart of the app.
    static void relaunch() {
        UDManager::getInstance()->init();
        GameData::getInstance()->init();
        RateDataMgr::getInstance()->init();
    }
    static void resetAds() {
        UIHelper::getInstance()->setTouchEnable(true);
        AdSdk::getInstance()->init();
        SdkTools::getInstance()->init();
    }
    static GameData* data() { return GameData::getInstance(); }

    /// Opens the dialog through the dialog manager and lets its pop-in end.
    template <class T>
    T* openDialog(DialogName name, int param = -1) {
        T* dialog = dynamic_cast<T*>(handler()->open(name, param));
        m_harness.stepSeconds(0.5f);
        return dialog;
    }

    /// A tap on the middle of the node as the player would give it.
    void tapOn(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        const engine::Rect box = node->getWorldBoundingBox();
        m_harness.tap(engine::Vec2(box.origin.x + box.size.width / 2.0f, box.origin.y + box.size.height / 2.0f));
    }

    /// The analytics events sent since the last clearEvents.
    std::vector<std::string> events() const {
        std::vector<std::string> out;
        for (const std::string& call : m_host->callsStartingWith("logFBNullParamEvent(")) {
            out.push_back(call.substr(20, call.size() - 21));
        }
        return out;
    }
    bool sent(const std::string& event) const {
        const std::vector<std::string> all = events();
        return std::find(all.begin(), all.end(), event) != all.end();
    }
    void clearEvents() { m_host->calls.clear(); }

    std::shared_ptr<RecordingHost> m_host;
    engine::RefPtr<MessageRecorder> m_recorder;
};

}  // namespace endtest
