#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/backend/sdl/SdlWindow.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/Touch.h"
#include "engine/input/TouchListener.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::Director;
using engine::KeyCode;
using engine::letterKey;
using engine::Size;
using engine::Vec2;

namespace {

// A window on SDL's dummy video driver (no display needed) and a scene that records input.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
        m_window = engine::SdlWindow::create("test", 400, 640);  // wider than 720 × 1280: bars left and right
        if (!m_window) {
            GTEST_SKIP() << "SDL has no dummy video driver here";
        }
        m_window->attach();
        engine::Scene* scene = engine::Scene::create();
        m_harness.runScene(scene);
        auto* touches = engine::TouchListener::create();
        touches->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            m_touches.push_back(t->getLocation());
            return true;
        };
        touches->onTouchMoved = [this](engine::Touch* t, engine::Event*) { m_touches.push_back(t->getLocation()); };
        touches->onTouchEnded = [this](engine::Touch* t, engine::Event*) { m_touches.push_back(t->getLocation()); };
        auto* keys = engine::KeyboardListener::create();
        keys->onKeyReleased = [this](KeyCode code, engine::Event*) { m_keys.push_back(code); };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touches, scene);
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
    }
    void TearDown() override { m_window.reset(); }

    static void pushMouse(Uint32 type, int x, int y) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
            event.motion.state = SDL_BUTTON_LMASK;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
    static void pushKey(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.keysym.sym = key;
        event.key.keysym.mod = modifiers;
        SDL_PushEvent(&event);
    }
    void frame() {
        ASSERT_TRUE(m_window->pumpEvents());
        m_harness.stepFrames(1);
    }

    engine::TestHarness m_harness{Size(400, 640), Size(720, 1280)};
    std::unique_ptr<engine::SdlWindow> m_window;
    std::vector<Vec2> m_touches;
    std::vector<KeyCode> m_keys;
};

}  // namespace

TEST_F(SdlWindowTest, TheMouseTouchesInDesignPointsThroughTheLetterbox) {
    EXPECT_EQ(Director::getInstance()->getFrameSize(), Size(400, 640));
    // 720 × 1280 shown at scale 0.5 in 400 × 640: 20-pixel bars left and right.
    pushMouse(SDL_MOUSEBUTTONDOWN, 200, 320);
    pushMouse(SDL_MOUSEMOTION, 20, 0);
    pushMouse(SDL_MOUSEBUTTONUP, 380, 640);
    frame();
    ASSERT_EQ(m_touches.size(), 3u);
    EXPECT_TRUE(m_touches[0].fuzzyEquals(Vec2(360, 640), 0.5f));
    EXPECT_TRUE(m_touches[1].fuzzyEquals(Vec2(0, 1280), 0.5f));
    EXPECT_TRUE(m_touches[2].fuzzyEquals(Vec2(720, 0), 0.5f));
    // Motion without a pressed button is no touch.
    pushMouse(SDL_MOUSEMOTION, 100, 100);
    frame();
    EXPECT_EQ(m_touches.size(), 3u);
}

TEST_F(SdlWindowTest, EscapeAndBackspaceAreTheBackKeyLettersComePlainAndCtrlZIsUndo) {
    pushKey(SDLK_ESCAPE, true);
    pushKey(SDLK_ESCAPE, false);
    pushKey(SDLK_BACKSPACE, true);
    pushKey(SDLK_BACKSPACE, false);
    for (bool down : {true, false}) pushKey(SDLK_h, down);
    for (bool down : {true, false}) pushKey(SDLK_z, down, KMOD_LCTRL);
    for (bool down : {true, false}) pushKey(SDLK_n, down, KMOD_LALT);  // a chord the game does not use
    for (bool down : {true, false}) pushKey(SDLK_F1, down);            // not a key of the game
    frame();
    EXPECT_EQ(m_keys, (std::vector<KeyCode>{KeyCode::Back, KeyCode::Back, letterKey('h'), KeyCode::Undo}));
    EXPECT_EQ(letterKey('z'), KeyCode::Z);
    EXPECT_EQ(letterKey('#'), KeyCode::None);
}

TEST_F(SdlWindowTest, DroppedFilesReachTheDropHookWithTheirPathsAndMinimiseRestoreCallTheHooks) {
    std::vector<std::string> dropped;
    int background = 0;
    int foreground = 0;
    m_window->setDropFileHook([&dropped](const std::string& path) { dropped.push_back(path); });
    m_window->setBackgroundHook([&background] { ++background; });
    m_window->setForegroundHook([&foreground] { ++foreground; });
    for (const char* path : {"/tmp/a photo.png", "/tmp/b.jpg"}) {
        SDL_Event event{};
        event.type = SDL_DROPFILE;
        event.drop.file = SDL_strdup(path);  // SDL's own events carry a string the receiver frees
        SDL_PushEvent(&event);
    }
    SDL_Event window{};
    window.type = SDL_WINDOWEVENT;
    window.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_PushEvent(&window);
    window.window.event = SDL_WINDOWEVENT_RESTORED;
    SDL_PushEvent(&window);
    frame();
    EXPECT_EQ(dropped, (std::vector<std::string>{"/tmp/a photo.png", "/tmp/b.jpg"}));
    EXPECT_EQ(background, 1);
    EXPECT_EQ(foreground, 1);
}
