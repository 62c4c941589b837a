#pragma once
// The end-of-game fixture (fresh store, recording host, running scene, "common" and "GameScene")
// plus what the settings screens touch: the settings dialogs registered, a recording sound
// backend, a recorder of opened addresses, a stand-in for the play layer "GameLayer" and a
// recorder of the settings messages.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/EndDialogFixture.h"
#include "app/SettingsDialogs.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioBackend.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/UrlOpener.h"
#include "engine/ui/Text.h"
#include "lang/LangMessages.h"
#include "play/PlayMessages.h"
#include "ui/LayerHandler.h"

namespace settingstest {

/// Counts the messages of the settings screens, in order.
class Listener : public engine::Ref {
public:
    Listener() {
        for (const char* name : {kMsgSetAutoHint, kMsgSetLeftHand, kMsgGuideLayerClose, kMsgAppChangeLanguage}) {
            engine::NotificationCenter::getInstance()->addObserver(
                this, name, [this, name](engine::Ref*) { heard.emplace_back(name); });
        }
    }
    ~Listener() override { engine::NotificationCenter::getInstance()->removeAllObservers(this); }
    int count(const std::string& name) const { return static_cast<int>(std::count(heard.begin(), heard.end(), name)); }

    std::vector<std::string> heard;
};

class SettingsDialogTest : public endtest::EndDialogTest {
protected:
    void SetUp() override {
        EndDialogTest::SetUp();
        registerSettingsDialogs();
        auto backend = std::make_unique<engine::RecordingAudioBackend>();
        m_audio = backend.get();
        engine::AudioEngine::setBackend(std::move(backend));
        data()->setSoundEnable(true);
        engine::UrlOpener::setHandler([this](const std::string& url) {
            m_urls.push_back(url);
            return true;
        });
        m_game = engine::Node::create();
        m_game->setName(LayerHandler::kGameLayerName);
        m_scene->addChild(m_game);
        m_listener = engine::RefPtr<Listener>(new Listener());
        m_listener->release();  // the RefPtr holds the only reference
    }
    void TearDown() override {
        m_listener = nullptr;
        EndDialogTest::TearDown();
        engine::AudioEngine::setBackend(nullptr);
        engine::UrlOpener::setHandler(nullptr);
        PlatformFunc::getInstance()->setTopNotchHeight(0);
    }

    /// How often a sound file was played ("audio/click_setting.mp3" for the click).
    int plays(const std::string& file) const {
        const std::vector<std::string> paths = m_audio->playedPaths();
        return static_cast<int>(std::count_if(paths.begin(), paths.end(), [&file](const std::string& path) {
            return path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0;
        }));
    }
    int clicks() const { return plays("audio/click_setting.mp3"); }

    /// Runs frames until `done` holds (sheets decoded in the background), 5 s of wall clock at most.
    bool waitFor(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            m_harness.stepFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }

    static std::string textOf(const engine::Node* node) {
        const auto* text = dynamic_cast<const engine::Text*>(node);
        return text != nullptr ? text->getString() : std::string("(missing)");
    }

    engine::RecordingAudioBackend* m_audio = nullptr;
    std::vector<std::string> m_urls;
    engine::Node* m_game = nullptr;
    engine::RefPtr<Listener> m_listener;
};

}  // namespace settingstest
