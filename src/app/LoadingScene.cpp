/*
 * Shows a splash picture with an animation and the version text while it loads what the game
 * needs, then replaces itself with the table scene. initData fills the step list; once the enter
 * transition is over, a repeating timer calls updateProgress, which runs one step per call so that
 * the splash can be drawn in between. The end of the list schedules startGame, as does the game
 * terms message, and m_gameStarted keeps the scene from being replaced twice. On exit, observers,
 * timers, child nodes and splash textures are released in that order.
 */
#include "app/LoadingScene.h"

#include <algorithm>
#include <cstdio>

#include "app/AppMessages.h"
#include "app/GameScene.h"
#include "celebrate/WinActionFactory.h"
#include "celebrate/WinActionType.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Label.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "lang/MultiLangManager.h"
#include "platform/PlatformFunc.h"
#include "player/UDManager.h"
#include "theme/ThemesManager.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"
#include "util/ResourceHandler.h"

namespace {

constexpr const char* kProgressTimer = "loading_update_progress";
constexpr const char* kStartGameTimer = "loading_start_game";
constexpr const char* kLanguageTask = "1";
constexpr const char* kSpadePathTask = "2";
constexpr const char* kSpadePathFile = "data/spade_path.json";
constexpr float kVersionFontSize = 26.0f;
constexpr float kVersionBottom = 22.0f;
constexpr float kArmatureX = 0.5f;    // of the splash picture's width
constexpr float kArmatureY = 0.385f;  // of its height

// Read at the moment a timer is scheduled, so it must be set before the scene has entered to
// affect the first delay. It only turns the two delays into 0; the steps still run one per call.
bool g_skipWaits = false;  // main thread only

}  // namespace

LoadingScene* LoadingScene::createScene() { return engine::createObject<LoadingScene>(); }

void LoadingScene::setSkipWaits(bool skip) { g_skipWaits = skip; }

// Covers a scene destroyed without an exit transition; the observer's lambda holds a plain `this`
// and must not outlive it.
LoadingScene::~LoadingScene() { engine::NotificationCenter::getInstance()->removeAllObservers(this); }

bool LoadingScene::init() {
    if (!BasicScene::init()) {
        return false;
    }
    engine::NotificationCenter::getInstance()->addObserver(this, kMsgGameTerms,
                                                           [this](engine::Ref*) { scheduleStartGame(); });
    const std::string armature = engine::FileUtils::getInstance()->fullPathForFilename(kSplashArmatureFile);
    // Registered under the full path, which is also the path the exit code unloads. When the
    // lookup finds nothing, the plain name is passed on instead.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(armature.empty() ? kSplashArmatureFile
                                                                                     : armature);
    return true;
}

// Steps run in the order they are added: three sheets, four armatures and two tasks make nine, and
// the first open adds the guide's sheet as a tenth.
std::vector<LoadResourceInfo> LoadingScene::buildSteps(bool firstOpen) {
    std::vector<LoadResourceInfo> steps;
    auto add = [&steps](int kind, const char* name) { steps.push_back(LoadResourceInfo{kind, name, false}); };
    for (const char* sheet : {"common", "cards", "GameScene"}) {
        add(LoadResourceInfo::kSpriteSheet, sheet);
    }
    for (const char* armature : {"anim/CardCollect", "anim/claimwand", "anim/magicwand", "anim/coin_light"}) {
        add(LoadResourceInfo::kArmature, armature);
    }
    add(LoadResourceInfo::kTask, kLanguageTask);
    add(LoadResourceInfo::kTask, kSpadePathTask);
    if (firstOpen) {
        add(LoadResourceInfo::kSpriteSheet, "LayerGuide");
    }
    return steps;
}

void LoadingScene::runStep(const LoadResourceInfo& step) {
    ResourceHandler* resources = ResourceHandler::getInstance();
    switch (step.kind) {
        case LoadResourceInfo::kSpriteSheet:
            resources->toloadPlistWithFileName(step.name);
            break;
        case LoadResourceInfo::kArmature:
            resources->toloadArmatureWithFileName(step.name);
            break;
        case LoadResourceInfo::kTask:
            if (step.name == kLanguageTask) {
                // The result is dropped; the call matters because the manager exists once it
                // returns.
                MultiLangManager::getInstance();
            } else if (step.name == kSpadePathTask) {
                WinActionFactory::getInstance()->preloadWinActionPath(WIN_ACTION_SPADE, kSpadePathFile);
            } else {
                engine::log("Korrath Error: LoadingScene unknown task %s", step.name.c_str());
            }
            break;
        default:
            // An unknown kind is logged and skipped, so updateProgress still advances and loading
            // can finish.
            engine::log("Korrath Error: LoadingScene unknown step kind %d (%s)", step.kind, step.name.c_str());
            break;
    }
}

void LoadingScene::load(int kind, const std::string& name) { m_steps.push_back(LoadResourceInfo{kind, name, false}); }

void LoadingScene::initData() {
    // Index and list are reset together, so a repeated call starts over instead of appending the
    // steps a second time.
    m_index = 0;
    m_steps.clear();
    for (const LoadResourceInfo& step : buildSteps(UDManager::getInstance()->getIsFirstOpen())) {
        load(step.kind, step.name);
    }
}

void LoadingScene::initRes() {
    const engine::Size& win = engine::Director::getInstance()->getWinSize();
    engine::Sprite* splash = engine::Sprite::create(kSplashImage);
    if (splash != nullptr) {
        const engine::Size& size = splash->getContentSize();
        splash->setPosition(win.width / 2.0f, win.height / 2.0f);
        if (size.width > 0.0f && size.height > 0.0f) {
            // The larger ratio makes the picture cover the window, cutting off what sticks out. A
            // 720x1080 picture in a 1080x1920 window has ratios 1.5 and 1.78; 1.78 fills the
            // height and makes the width 1280. The size check above prevents a division by zero.
            splash->setScale(std::max(win.width / size.width, win.height / size.height));
        }
        addChild(splash);
        engine::Armature* armature = engine::Armature::create(kSplashArmature);
        if (armature != nullptr) {
            // The armature is a child of the splash, so its position is in the picture's unscaled
            // units and it scales along. For a 720x1080 picture that is (360, 415.8).
            armature->setPosition(size.width * kArmatureX, size.height * kArmatureY);
            armature->play(kSplashMovement);
            splash->addChild(armature, 1);
        }
    } else {
        engine::log("Korrath Error: LoadingScene cannot show %s", kSplashImage);
    }
    char version[128];
    // Gives text such as "1.2(34)"; anything beyond 127 characters is cut off, and the buffer
    // stays terminated.
    std::snprintf(version, sizeof version, "%s(%s)", PlatformFunc::getVersionName().c_str(),
                  PlatformFunc::getVersionCode().c_str());
    engine::Label* label = engine::Label::createWithTTF(version, MultiLangManager::getInstance()->getLanguageFont(),
                                                        kVersionFontSize, engine::Size(),
                                                        engine::TextHAlignment::Center);
    if (label != nullptr) {
        label->setTextColor(engine::Color4B(195, 195, 195, 255));
        label->setAnchorPoint(engine::Vec2(0.5f, 0.0f));
        label->setPosition(win.width * 0.5f, kVersionBottom);
        addChild(label, kVersionLabelZOrder);
    }
}

void LoadingScene::onEnterTransitionDidFinish() {
    BasicScene::onEnterTransitionDidFinish();
    // Starts only after the transition, so that loading does not make it stutter. The interval 0
    // asks for a call at every scheduler update.
    schedule([this](float dt) { updateProgress(dt); }, 0.0f, engine::Scheduler::kRepeatForever,
             g_skipWaits ? 0.0f : kFirstStepDelay, kProgressTimer);
}

void LoadingScene::updateProgress(float /*dt*/) {
    if (m_index < m_steps.size()) {
        runStep(m_steps[m_index]);
        ++m_index;
    }
    // Checked again after the step, so the last one finishes the list in the same call: with nine
    // steps, the ninth call raises m_index from 8 to 9 and stops the timer. An empty list goes
    // straight to the start.
    if (m_index >= m_steps.size()) {
        unschedule(kProgressTimer);
        scheduleStartGame();
    }
}

void LoadingScene::scheduleStartGame() {
    scheduleOnce([this](float dt) { startGame(dt); }, g_skipWaits ? 0.0f : kStartGameDelay, kStartGameTimer);
}

void LoadingScene::startGame(float /*dt*/) {
    // The start can be requested both by the finished list and by the game terms message; a
    // request after the scene was replaced does nothing.
    if (m_gameStarted) {
        return;
    }
    UDManager* user = UDManager::getInstance();
    // A stored time below 1 counts as not recorded yet. Both values are written together, and
    // later starts leave them alone.
    if (user->getFirstOpenTime() < 1) {
        user->setFirstOpenTime(PlatformFunc::getUnixTimeSecond());
        user->setFirstOpenTimeZero(PlatformFunc::getZeroUnixTimeSecond());
    }
    LayerHandler::getInstance()->clear();
    ThemesManager::getInstance()->initThemeID();
    GameScene* scene = GameScene::createScene();
    if (scene == nullptr) {
        engine::log("Korrath Error: LoadingScene cannot make the table scene");
        return;
    }
    // Set only once a scene exists, so after a failure above another request can still try again.
    m_gameStarted = true;
    engine::Director::getInstance()->replaceScene(scene);
}

void LoadingScene::onExitTransitionDidStart() {
    // Observers and timers go first, since either could otherwise schedule or run startGame while
    // this scene is leaving.
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
    unscheduleAllCallbacks();
    BasicScene::onExitTransitionDidStart();
    // The splash sprites hold the textures: they go first, or the caches could not let go.
    removeAllChildren();
    UIHelper* helper = UIHelper::getInstance();
    helper->unloadArmature(engine::FileUtils::getInstance()->fullPathForFilename(kSplashArmatureFile));
    helper->unloadImageCache(kSplashImage);
    helper->unloadImageCache(kSplashArmatureImage);
}
