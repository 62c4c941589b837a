/*
 * Prepares folders, log, resources, host and player settings, then starts the app and feeds it key
 * shortcuts and pictures. prepare() must succeed before launch(), because it creates the host that
 * launch() and the photo import call. It also reads the deal file once, which settles whether
 * m_layoutText holds a layout or stays empty, and applyDeal() later branches on that. Pictures
 * wait in m_pendingPhotos until a scheduler callback finds the table scene running.
 */
#include "DesktopLaunch.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/GameScene.h"
#include "deal/DealManager.h"
#include "deal/UndoManager.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/KeyboardListener.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformFunc.h"
#include "platform/SdkTools.h"
#include "play/GameLayer.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "util/ResourceDecoding.h"
#include "view/UIHandCardArea.h"

namespace fs = std::filesystem;

namespace {

// Identifies the photo queue's per-frame check in the scheduler; never dereferenced.
const char kPhotoQueueTarget = 0;

// The link under /proc names the running binary whatever the working directory is. Only when it
// cannot be read is argv0 used, taken relative to the working directory.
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
        // The trailing slash matters: file names are appended to this path as plain text, as for
        // the log below. The environment variable is set to the same folder, so both ways of
        // finding it agree.
        const std::string folder = fs::absolute(m_options.dataDir).string() + "/";
        ::setenv("BRAMBLETON_DATA_DIR", folder.c_str(), 1);
        files->setWritablePath(folder);
    }
    // Read back rather than copied from the option, so it also holds the default folder when no
    // --data-dir was given.
    m_writablePath = files->getWritablePath();
    // The debug log goes to "brambleton.log" there (the previous run's kept as ".1"); standard
    // error only with BRAMBLETON_DEBUG=1, so the terminal shows the game's own messages.
    const char* debug = std::getenv("BRAMBLETON_DEBUG");
    const bool debugMode = debug != nullptr && std::string(debug) == "1";
    const std::string logFile = m_writablePath + "brambleton.log";
    // The rename comes before the log is opened, so the new run starts a new file. Its error is
    // ignored on purpose: on a first run there is no log to keep.
    std::error_code renameError;
    fs::rename(logFile, logFile + ".1", renameError);
    engine::Log::setLogFile(logFile);
    engine::Log::setStderrEnabled(debugMode);

    // The resources sit beside the program's folder, not in it: for /opt/game/bin/brambleton,
    // m_programPath is /opt/game/bin and this gives /opt/game/resources.
    const fs::path resources = fs::path(m_programPath).parent_path() / "resources";
    if (!fs::is_directory(resources)) {
        error = "no resource folder " + resources.string() + " (build the project first)";
        return false;
    }
    files->setResourceRoot(resources.string() + "/");
    files->setSearchPaths({});
    // The --deal file is read before the launch, which switches the same decoding on again.
    enableResourceDecoding();

    m_host = std::make_shared<DesktopHost>(debugMode);
    PlatformFunc::setHost(m_host);
    SdkTools::getInstance();

    GameData* data = GameData::getInstance();
    // Zero leaves the stored setting alone; 1 stores false and 3 stores true.
    if (m_options.draw != 0) {
        data->setIsThreeCard(m_options.draw == 3);
    }
    // The option can only switch the setting on. Without it the stored choice stays, even if that
    // is left-handed.
    if (m_options.leftHand) {
        data->setIsLeftHand(true);
    }
    if (!m_options.photo.empty()) {
        std::error_code ec;
        if (!fs::is_regular_file(m_options.photo, ec)) {
            error = "cannot read the photo " + m_options.photo + ": not a regular file";
            return false;
        }
        // Made absolute now because the import happens many frames later, when only the stored
        // string is left to go by.
        m_options.photo = fs::absolute(m_options.photo, ec).string();
    }
    return m_options.dealFile.empty() || readDeal(error);
}

// [SECTION] The --deal table

bool DesktopLaunch::readDeal(std::string& error) {
    const std::string& path = m_options.dealFile;
    if (!fs::is_regular_file(path)) {
        error = "cannot read the deal " + path + ": no such file";
        return false;
    }
    // The deal format is tried first, and the file counts as layout text only when that fails.
    // This pass mainly validates, so a bad file is reported before anything opens; applyDeal()
    // resets the manager and loads the cards again.
    DealManager* deal = DealManager::getInstance();
    if (deal->parseJson(fs::absolute(path).string())) {
        m_layoutText.clear();
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    m_layoutText = text.str();
    // Line ends left by a text editor are cut off: a layout followed by "\r\n" loses both
    // characters. A file of nothing but line ends becomes empty and is refused below.
    while (!m_layoutText.empty() && (m_layoutText.back() == '\n' || m_layoutText.back() == '\r')) {
        m_layoutText.pop_back();
    }
    // An empty text must fail here, since applyDeal() takes an empty m_layoutText to mean a deal
    // file.
    if (m_layoutText.empty() || !deal->restoreLayout(m_layoutText)) {
        error = "cannot read the deal " + path + ": neither a deal file of 52 cards nor a saved layout";
        return false;
    }
    return true;
}

// Replaces whatever game the singletons hold with the --deal table. All three are reset before
// loading, and the game is saved only once the cards are in place.
void DesktopLaunch::applyDeal() {
    DealManager* deal = DealManager::getInstance();
    deal->reset();
    GameData::getInstance()->reset(true);
    UndoManager::getInstance()->reset();
    if (m_layoutText.empty()) {
        // The deal file is read a second time here, whereas a layout comes from the text kept by
        // readDeal(). Only this branch needs the two calls that follow.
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

// [SECTION] The launch

void DesktopLaunch::launch() {
    // The model has to be filled before the delegate starts the scenes, which then find this game
    // waiting.
    if (!m_options.dealFile.empty()) {
        applyDeal();
    }
    m_delegate.applicationDidFinishLaunching();
    installShortcuts();
    m_host->startRemoteConfigWatch();
    m_host->adNetwork().initialize();
    // This only queues the picture; the table is not up yet at this point.
    if (!m_options.photo.empty()) {
        dropPhoto(m_options.photo);
    }
}

// Also null when a GameScene runs without its layer, so callers may use getGameLayer() on the
// result without a check of their own.
GameScene* DesktopLaunch::tableScene() {
    auto* scene = dynamic_cast<GameScene*>(engine::Director::getInstance()->getRunningScene());
    return scene != nullptr && scene->getGameLayer() != nullptr ? scene : nullptr;
}

void DesktopLaunch::dropPhoto(const std::string& path) {
    m_pendingPhotos.push_back(path);
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    // An interval of zero runs the check every frame. The target address and the key together name
    // the callback, so importPendingPhotos() must pass the same pair to stop it.
    scheduler->schedule([this](float) { importPendingPhotos(); }, &kPhotoQueueTarget, 0.0f, "desktop_photo_queue");
}

void DesktopLaunch::importPendingPhotos() {
    // The table scene listens for the saved photo; during the splash nobody would.
    if (tableScene() == nullptr) {
        return;
    }
    // Stopped before the import, so that a picture queued from here on can schedule the check
    // anew.
    engine::Director::getInstance()->getScheduler()->unschedule("desktop_photo_queue", &kPhotoQueueTarget);
    // The swap empties the member first. The loop then walks a local list that dropPhoto() cannot
    // change under it.
    std::vector<std::string> photos;
    photos.swap(m_pendingPhotos);
    for (const std::string& photo : photos) {
        m_host->importPhoto(photo);
    }
}

void DesktopLaunch::installShortcuts() {
    engine::KeyboardListener* keys = engine::KeyboardListener::create();
    // The scene is looked up at each key release and nothing is captured, so the listener never
    // holds a pointer to a scene that has been replaced. Keys released before the table is up do
    // nothing.
    keys->onKeyReleased = [](engine::KeyCode code, engine::Event*) {
        GameScene* scene = tableScene();
        if (scene == nullptr) {
            return;
        }
        engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
        if (code == engine::KeyCode::Undo) {
            center->postNotification(kMsgGameUndo);
        } else if (code == engine::letterKey('h')) {
            center->postNotification(kMsgGameTip);
        } else if (code == engine::letterKey('n')) {
            center->postNotification(kMsgGameFixed);
        } else if (code == engine::KeyCode::Space) {
            // Space is played as a tap on the closed stock: touch 0 begins and ends at the same
            // point, so it takes the path of a finger instead of a message. Without a hand view
            // there is no point to tap.
            GameLayer* layer = scene->getGameLayer();
            if (layer->getHandView() != nullptr) {
                const engine::Vec2 stock = layer->getHandView()->getCloseAreaCardPosW();
                engine::Director* director = engine::Director::getInstance();
                director->queueTouchInDesignPoints(engine::TouchPhase::Began, 0, stock);
                director->queueTouchInDesignPoints(engine::TouchPhase::Ended, 0, stock);
            }
        }
    };
    // Fixed priority: the shortcuts outlive the splash and work over whichever scene runs.
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
}
