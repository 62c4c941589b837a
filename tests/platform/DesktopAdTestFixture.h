#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/SystemFontFolder.h"
#include "engine/core/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Node.h"
#include "platform/AdTestFixture.h"
#include "platform/DesktopHost.h"

/// AdTestFixture with the desktop host installed (its simulated ad network and consent form),
/// its own writable folder, "fonts/arial.ttf" on the search path, and a full-window "game" node
/// under everything that counts the touches reaching it.
class DesktopAdTestFixture : public AdTestFixture {
protected:
    void SetUp() override {
        AdTestFixture::SetUp();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_savedWritable = files->getWritablePath();
        m_savedPaths = files->getSearchPaths();
        const std::string root = testenv::freshDir("desktop-ads");
        files->setWritablePath(root);
        m_fonts = engine::SystemFontFolder::populate(root + "fonts");
        files->addSearchPath(root, true);

        m_desktop = std::make_shared<DesktopHost>();
        m_desktop->consentForm().setGdprCountry(false);
        installHost(m_desktop);

        engine::Node* game = engine::Node::create();
        game->setContentSize(engine::Director::getInstance()->getWinSize());
        engine::TouchListener* listener = engine::TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](engine::Touch*, engine::Event*) {
            ++m_gameTouches;
            return true;
        };
        game->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, game);
        m_scene->addChild(game, 0);
    }

    void TearDown() override {
        AdTestFixture::TearDown();
        m_desktop.reset();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setSearchPaths(m_savedPaths);
        files->setWritablePath(m_savedWritable);
    }

    SimulatedAdNetwork& network() { return m_desktop->adNetwork(); }

    /// The world point of a centre-anchored node.
    static engine::Vec2 worldCentre(const engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }

    /// A tap in the middle of the window; true when the game below heard it.
    bool gameHearsATap() {
        const int before = m_gameTouches;
        m_harness->tap(engine::Vec2(360.0f, 640.0f));
        return m_gameTouches > before;
    }

    std::shared_ptr<DesktopHost> m_desktop;
    bool m_fonts = false;
    int m_gameTouches = 0;

private:
    std::string m_savedWritable;
    std::vector<std::string> m_savedPaths;
};
