#include "DesktopLaunch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameScene.h"
#include "app/SharedResources.h"
#include "deal/DealManager.h"
#include "deal/UndoManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/Touch.h"
#include "engine/render/Value.h"
#include "engine/scene/Director.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformFunc.h"
#include "platform/SdkTools.h"
#include "play/GameLayer.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "player/UDManager.h"
#include "theme/ThemesManager.h"
#include "ui/LayerHandler.h"
#include "ui/UIHelper.h"
#include "util/PlistReader.h"
#include "util/ResourceDecoding.h"
#include "view/UIHandCardArea.h"

namespace fs = std::filesystem;

namespace {

constexpr float kWindowScale = 0.6f;

std::string programFolder(const char* argv0) {
    std::error_code ec;
    fs::path self = fs::read_symlink("/proc/self/exe", ec);
    if (ec) {
        self = fs::absolute(argv0);
    }
    return self.parent_path().string();
}

}  // namespace

DesktopLaunch::DesktopLaunch(const DesktopOptions& options, const char* argv0)
    : m_options(options), m_programPath(programFolder(argv0)) {}

DesktopLaunch::~DesktopLaunch() = default;

bool DesktopLaunch::prepare(std::string& error) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!m_options.dataDir.empty()) {
        std::error_code ec;
        fs::create_directories(m_options.dataDir, ec);
        if (ec) {
            error = "cannot make the data folder " + m_options.dataDir + ": " + ec.message();
            return false;
        }
        const std::string folder = fs::absolute(m_options.dataDir).string() + "/";
        ::setenv("BRAMBLETON_DATA_DIR", folder.c_str(), 1);
        files->setWritablePath(folder);
    }
    m_writablePath = files->getWritablePath();
    // The debug log goes to "brambleton.log" there (the previous run's kept as ".1"); standard
    // error only with BRAMBLETON_DEBUG=1, so the terminal shows the game's own messages.
    const char* debug = std::getenv("BRAMBLETON_DEBUG");
    const bool debugMode = debug != nullptr && std::string(debug) == "1";
    const std::string logFile = m_writablePath + "brambleton.log";
    std::error_code renameError;
    fs::rename(logFile, logFile + ".1", renameError);
    engine::Log::setLogFile(logFile);
    engine::Log::setStderrEnabled(debugMode);

    const fs::path resources = fs::path(m_programPath).parent_path() / "resources";
    if (!fs::is_directory(resources)) {
        error = "no resource folder " + resources.string() + " (build the project first)";
        return false;
    }
    files->setResourceRoot(resources.string() + "/");
    files->setSearchPaths({});
    enableResourceDecoding();
    std::vector<std::string> searchPaths;
    for (const engine::Value& path : PlistReader::getInstance()->getValueVectorFromFile("Configs/Configs.plist", "SearchPaths")) {
        searchPaths.push_back(path.asString());
    }
    if (!searchPaths.empty()) {
        files->setSearchPaths(searchPaths);
    }

    m_host = std::make_shared<DesktopHost>(debugMode);
    PlatformFunc::setHost(m_host);
    SdkTools::getInstance();
    PlatformFunc::initAndroidData(static_cast<int>(windowSize().width), static_cast<int>(windowSize().height));
    UDManager::getInstance()->checkLocalDataStatistics();

    GameData* data = GameData::getInstance();
    if (m_options.draw != 0) {
        data->setIsThreeCard(m_options.draw == 3);
    }
    if (m_options.leftHand) {
        data->setIsLeftHand(true);
    }
    return m_options.dealFile.empty() || readDeal(error);
}

engine::Size DesktopLaunch::windowSize() {
    return engine::Size(UIHelper::getInstance()->getDefineWidth() * kWindowScale,
                        UIHelper::getInstance()->getDefineHeight() * kWindowScale);
}

engine::Size DesktopLaunch::designSize(const engine::Size& frame) {
    return engine::Director::fitDesignResolution(
        frame, engine::Size(UIHelper::getInstance()->getDefineWidth(), UIHelper::getInstance()->getDefineHeight()), PlatformFunc::isChromeBook());
}

void DesktopLaunch::applyDesignResolution() const {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size design = designSize(director->getFrameSize());
    director->setDesignResolutionSize(design.width, design.height, engine::ResolutionPolicy::ShowAll);
    director->setAnimationInterval(1.0 / 60.0);
}

// [SECTION] The --deal table

bool DesktopLaunch::readDeal(std::string& error) {
    const std::string& path = m_options.dealFile;
    if (!fs::is_regular_file(path)) {
        error = "cannot read the deal " + path + ": no such file";
        return false;
    }
    DealManager* deal = DealManager::getInstance();
    if (deal->parseJson(fs::absolute(path).string())) {
        m_layoutText.clear();
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    m_layoutText = text.str();
    while (!m_layoutText.empty() && (m_layoutText.back() == '\n' || m_layoutText.back() == '\r')) {
        m_layoutText.pop_back();
    }
    if (m_layoutText.empty() || !deal->restoreLayout(m_layoutText)) {
        error = "cannot read the deal " + path + ": neither a deal file of 52 cards nor a saved layout";
        return false;
    }
    return true;
}

void DesktopLaunch::applyDeal() {
    DealManager* deal = DealManager::getInstance();
    deal->reset();
    GameData::getInstance()->reset(true);
    UndoManager::getInstance()->reset();
    if (m_layoutText.empty()) {
        deal->parseJson(fs::absolute(m_options.dealFile).string());
        deal->initEachArea();
        deal->openPlaceLastCards();
    } else {
        deal->restoreLayout(m_layoutText);
    }
    deal->saveNewGame();
    // Shown at once as the game on the table, like a resumed one.
    deal->setGameType(ENTER_REGAIN);
    GameData::getInstance()->setGameMode(ENTER_REGAIN);
}

// [SECTION] Resources and the scene

void DesktopLaunch::loadResources() {
    if (m_resourcesLoaded) {
        return;
    }
    m_resourcesLoaded = true;
    loadSharedResources();
    UDManager* user = UDManager::getInstance();
    if (user->getFirstOpenTime() < 1) {
        user->setFirstOpenTime(PlatformFunc::getUnixTimeSecond());
        user->setFirstOpenTimeZero(PlatformFunc::getZeroUnixTimeSecond());
    }
    ThemesManager::getInstance()->initThemeID();
}

GameScene* DesktopLaunch::createScene() {
    loadResources();
    LayerHandler::getInstance()->clear();
    if (!m_options.dealFile.empty() && !m_dealApplied) {
        m_dealApplied = true;
        applyDeal();
    }
    GameScene* scene = GameScene::createScene();
    if (scene == nullptr) {
        engine::log("Korrath Error: the table scene cannot be made");
    }
    return scene;
}

void DesktopLaunch::installShortcuts(GameScene* scene) {
    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    keys->onKeyReleased = [scene](engine::KeyCode code, engine::Event*) {
        engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
        if (code == engine::KeyCode::Undo) {
            center->postNotification(kMsgGameUndo);
        } else if (code == engine::letterKey('h')) {
            center->postNotification(kMsgGameTip);
        } else if (code == engine::letterKey('n')) {
            center->postNotification(kMsgGameFixed);
        } else if (code == engine::KeyCode::Space) {
            GameLayer* layer = scene->getGameLayer();
            if (layer != nullptr && layer->getHandView() != nullptr) {
                const engine::Vec2 stock = layer->getHandView()->getCloseAreaCardPosW();
                engine::Director* director = engine::Director::getInstance();
                director->queueTouchInDesignPoints(engine::TouchPhase::Began, 0, stock);
                director->queueTouchInDesignPoints(engine::TouchPhase::Ended, 0, stock);
            }
        }
    };
    scene->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, scene);
}

void DesktopLaunch::startServices() { m_host->adNetwork().initialize(); }

void DesktopLaunch::onEnterBackground() { SdkTools::getInstance()->onAppEnterBackground(); }

void DesktopLaunch::onEnterForeground() { SdkTools::getInstance()->onAppEnterForeground(); }
