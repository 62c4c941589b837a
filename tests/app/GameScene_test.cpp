/*
 * Drives the running game table and checks what it shows, posts and logs: its layers, touches, the
 * back key, the built-in tables and effects, and the player's own photo. A test starts the table,
 * acts on it by touch, back key, notification or photo, and reads the outcome from the scene and
 * the shared managers. For a theme change the id goes into ThemesManager first and the message
 * follows, because the message itself carries no id. Dropped photos pass through a separate
 * DesktopHost, while the fixture's recording host collects the toasts. Results that travel as
 * messages need stepped frames before they can be checked.
 */
#include "app/GameScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/ShellFixture.h"
#include "celebrate/EffectLayer.h"
#include "celebrate/WinActionFactory.h"
#include "celebrate/WinActionLayer.h"
#include "engine/core/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "platform/DesktopHost.h"
#include "platform/PlatformMessages.h"
#include "play/PlayMessages.h"
#include "theme/ThemeMessages.h"
#include "ui/DialogTestSupport.h"
#include "ui/UIHelper.h"

namespace fs = std::filesystem;

namespace {

using engine::Vec2;
using shelltest::PostCounter;
using shelltest::ShellTest;

// Matched as a prefix of the host's recorded calls, so it has to agree with the recorded text up
// to the closing bracket.
constexpr const char* kToast = "showToast(Image cannot be loaded!)";

// The ASSERT macros need a function returning void. A failure here is recorded but leaves only
// this helper, so the calling test runs on.
void writePng(const std::string& path, int width, int height, const engine::Color4B& color) {
    engine::Image image;
    ASSERT_TRUE(image.initWithColor(width, height, color));
    ASSERT_TRUE(image.saveToPNG(path));
}

// Lists a folder tree as sorted "path:size" entries, so two calls can be compared with ==. An
// added, removed or resized file changes the list; folders count as size 0.
std::vector<std::string> listFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        names.push_back(entry.path().string() + ":" + std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    }
    // Directory iteration has no fixed order, so without sorting two listings of an unchanged
    // folder could differ.
    std::sort(names.begin(), names.end());
    return names;
}

// A text shorter than the prefix compares unequal; position 0 is valid even for an empty text, so
// nothing is thrown.
bool startsWith(const std::string& text, const std::string& prefix) { return text.compare(0, prefix.size(), prefix) == 0; }

class GameSceneTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        m_outside = testenv::freshDir("outside");
    }
    /// The file the table shows now ("" for a texture not from the cache).
    std::string shownPicture() const {
        GameScene* scene = table();
        // A missing table gives "" as well, so a comparison with a real path fails as an ordinary
        // expectation instead of crashing.
        if (scene == nullptr || scene->getBackground()->getTexture() == nullptr) {
            return std::string();
        }
        return engine::TextureCache::getInstance()->getTextureFilePath(scene->getBackground()->getTexture());
    }
    // A running total, not the toasts of the last step: a test that has already caused some
    // compares with an earlier count.
    int toasts() const { return static_cast<int>(m_host->callsStartingWith(kToast).size()); }
    /// A touch at a design point; true when some listener took it.
    bool tap(const Vec2& point) {
        const bool taken = m_harness->tap(point);
        // The result is taken before these frames run; they give whatever the touch set off time
        // to happen before the test looks.
        m_harness->stepFrames(2);
        return taken;
    }
    /// Imports a picture through the desktop host's drop path and lets the message arrive.
    bool drop(const std::string& path) {
        const bool accepted = m_desktop.importPhoto(path);
        m_harness->stepFrames(2);
        return accepted;
    }

    DesktopHost m_desktop;  // only its photo import is used; the recording host answers the game
    std::string m_outside;
};

// [SECTION] Entry, layers and input

TEST_F(GameSceneTest, EntryDealsTheFirstGameButAResumedGameIsShownWithoutMsgGameFixed) {
    // The counter has to exist before the table starts, or it would miss the message posted on
    // entry. The RefPtr holds a reference beside the one the object was created with, so release()
    // leaves the RefPtr as the only owner.
    engine::RefPtr<PostCounter> posts(new PostCounter({kMsgGameFixed}));
    posts->release();
    ASSERT_NE(startTable(true), nullptr);
    EXPECT_EQ(posts->count(kMsgGameFixed), 1);
    EXPECT_NE(DealManager::getInstance()->getGameType(), ENTER_REGAIN);

    // A restart with that game saved resumes it.
    GameScene* resumed = startTable(false);
    ASSERT_NE(resumed, nullptr);
    EXPECT_EQ(DealManager::getInstance()->getGameType(), ENTER_REGAIN);
    // Still the 1 from the first start: the counter is not cleared in between, so a message posted
    // by the resumed game would make it 2.
    EXPECT_EQ(posts->count(kMsgGameFixed), 1);
    EXPECT_EQ(resumed->getGameLayer()->getState(), NORMAL_STATE);
}

TEST_F(GameSceneTest, LayersStandAtTheirDepthsWithTheirNamesAndTheHotSpotOnlyInDebugMode) {
    for (const bool debug : {false, true}) {
        SCOPED_TRACE(debug ? "debug" : "release");
        // Set before the table starts, so each pass gets a scene that was built under its own
        // mode.
        m_host->debug = debug;
        GameScene* scene = startTable(true);
        ASSERT_NE(scene, nullptr);
        EXPECT_EQ(engine::Director::getInstance()->isDisplayStats(), debug);
        engine::Node* play = scene->getChildByName(GameScene::kGameLayerName);
        ASSERT_EQ(play, scene->getGameLayer());
        EXPECT_EQ(play->getLocalZOrder(), GameScene::kGameLayerZOrder);
        engine::Node* rewards = scene->getChildByName(GameScene::kEffectAniLayerName);
        ASSERT_NE(rewards, nullptr);
        EXPECT_EQ(rewards->getLocalZOrder(), GameScene::kEffectAniLayerZOrder);
        EXPECT_FALSE(rewards->isVisible());
        EXPECT_EQ(scene->getBackground()->getParent(), scene);
        // Only the order matters here: the background has to lie below the effects, or it would
        // cover them.
        EXPECT_LT(scene->getBackground()->getLocalZOrder(), GameScene::kEffectLayerZOrder);

        engine::Node* spot = scene->getChildByName(GameScene::kDebugHotSpotName);
        // Covers both modes in one check and guards the block below, where the hot spot is
        // dereferenced only if it exists.
        ASSERT_EQ(spot != nullptr, debug);
        if (debug) {
            EXPECT_EQ(spot->getLocalZOrder(), GameScene::kDebugHotSpotZOrder);
            engine::LogCapture log;
            EXPECT_TRUE(tap(Vec2(50.0f, 400.0f)));
            EXPECT_TRUE(log.contains("dialog = 100"));  // the developer panel is not part of this build
        }
    }
}

TEST_F(GameSceneTest, ATouchNoLayerTakesShowsTheMenuInTheLowerHalfAndOnlyLogsInTheUpperHalf) {
    ASSERT_NE(startTable(true), nullptr);
    engine::RefPtr<PostCounter> posts(new PostCounter({kMsgGameShowMenu}));
    posts->release();
    engine::LogCapture log;
    // The screen is 720 by 1280 with y growing upwards, so its middle lies at 640: this touch at
    // 420 is in the lower half, the later one at 700 in the upper half.
    EXPECT_TRUE(tap(Vec2(360.0f, 420.0f)));
    EXPECT_EQ(posts->count(kMsgGameShowMenu), 1);
    EXPECT_TRUE(log.contains("Korrath GameScene onTouchBegan run menu anim"));
    // Emptied so that the second check can only be met by a line written for the second touch.
    log.clear();
    EXPECT_TRUE(tap(Vec2(360.0f, 700.0f)));
    // The count stays at 1, though the touch was still reported as taken: the upper half consumes
    // it without asking for the menu.
    EXPECT_EQ(posts->count(kMsgGameShowMenu), 1);
    EXPECT_TRUE(log.contains("Korrath GameScene onTouchBegan is touch top"));
}

// Presses back three times, and each press may undo one thing only: the win animation, then the
// open dialog, and with nothing left the quit dialog appears.
TEST_F(GameSceneTest, BackKeyRemovesAWinAnimationFirstThenClosesTheTopDialogThenAsksToQuit) {
    GameScene* scene = startTable(true);
    ASSERT_NE(scene, nullptr);
    const std::vector<CardColor> suits = {0, 1, 2, 3};
    const std::vector<Vec2> foundations = {Vec2(100, 1100), Vec2(200, 1100), Vec2(300, 1100), Vec2(400, 1100)};
    ASSERT_NE(WinActionFactory::getInstance()->showWinAction(WIN_ACTION_TRIGON, suits, foundations, Vec2(650, 1100), scene),
              nullptr);
    // A few frames let the animation get going, so the key meets it while it is still running.
    m_harness->stepFrames(5);
    engine::LogCapture log;
    m_harness->pressBack();
    m_harness->stepFrames(2);
    EXPECT_EQ(UIHelper::seekNodeByName(scene, WinActionLayer::kLayerName), nullptr);
    // The first press must stop at the animation; if it also fell through to the last step, the
    // quit dialog would show here.
    EXPECT_FALSE(LayerHandler::getInstance()->isShow());

    uitest::registerTestDialog(DIALOG_SETTING);
    ASSERT_NE(LayerHandler::getInstance()->open(DIALOG_SETTING), nullptr);
    m_harness->stepSeconds(0.5f);
    ASSERT_TRUE(LayerHandler::getInstance()->isShow());
    m_harness->pressBack();
    m_harness->stepSeconds(0.5f);
    EXPECT_FALSE(LayerHandler::getInstance()->isShow());

    // No dialog left: the quit dialog is asked for.
    m_harness->pressBack();
    m_harness->stepSeconds(0.5f);
    EXPECT_EQ(LayerHandler::getInstance()->getTopName(), DIALOG_QUIT_GAME);
    // The key only asks about quitting; the same scene is still the table behind the question.
    EXPECT_EQ(table(), scene);
}

// [SECTION] Built-in tables and effects

TEST_F(GameSceneTest, HalfTablesAreMirroredFullTablesCoverTheScreenAndEffectsSwapAtDepthTen) {
    GameScene* scene = startTable(true);
    ASSERT_NE(scene, nullptr);
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    ThemesManager* themes = ThemesManager::getInstance();
    // Table 7 is a half table: one picture fills the left half and a mirror node shows it flipped
    // on the right, hence the scale of -1 in x.
    themes->setCardTableID(7);
    center->postNotification(kMsgThemeCardTable);
    ASSERT_NE(scene->getMirror(), nullptr);
    EXPECT_TRUE(shownPicture().find("background/game_bg_7.jpg") != std::string::npos) << shownPicture();
    EXPECT_FLOAT_EQ(scene->getMirror()->getScaleX(), -1.0f);
    const engine::Rect left = scene->getBackground()->getWorldBoundingBox();
    EXPECT_NEAR(left.origin.x + left.size.width, 360.0f, 0.5f);  // the left half ends at the centre

    themes->setCardTableID(9);
    center->postNotification(kMsgThemeCardTable);
    // Going from a half table to a full one must also remove the mirror, or it would stay on top
    // of the new picture.
    EXPECT_EQ(scene->getMirror(), nullptr);
    EXPECT_TRUE(shownPicture().find("background/game_bg_9.jpg") != std::string::npos) << shownPicture();
    const engine::Rect full = scene->getBackground()->getWorldBoundingBox();
    // The picture may reach past the 720 by 1280 screen but must leave no gap at an edge; half a
    // unit is allowed for rounding.
    EXPECT_TRUE(full.origin.x <= 0.5f && full.origin.y <= 0.5f && full.origin.x + full.size.width >= 719.5f &&
                full.origin.y + full.size.height >= 1279.5f);

    // Counts the effect layers among the scene's direct children. getEffectLayer() shows just the
    // current one, so a replaced layer left in the scene would be noticed only by this count.
    auto effectLayers = [scene] {
        int count = 0;
        for (engine::Node* child : scene->getChildren()) {
            count += dynamic_cast<EffectLayer*>(child) != nullptr ? 1 : 0;
        }
        return count;
    };
    EXPECT_EQ(scene->getEffectLayer(), nullptr);
    // Snow comes twice on purpose: choosing the running effect again must leave one layer, just as
    // the change to rain must.
    for (const int effect : {EffectLayer::kEffectSnow, EffectLayer::kEffectSnow, EffectLayer::kEffectRain}) {
        themes->setCardEffectID(effect);
        center->postNotification(kMsgThemeCardEffect);
        ASSERT_NE(scene->getEffectLayer(), nullptr);
        EXPECT_EQ(scene->getEffectLayer()->getEffectID(), effect);
        EXPECT_EQ(scene->getEffectLayer()->getLocalZOrder(), GameScene::kEffectLayerZOrder);
        EXPECT_EQ(effectLayers(), 1);
    }
    // Effect id 0 means no effect, so the layer has to go without a successor.
    themes->setCardEffectID(0);
    center->postNotification(kMsgThemeCardEffect);
    EXPECT_EQ(scene->getEffectLayer(), nullptr);
    EXPECT_EQ(effectLayers(), 0);
}

// [SECTION] The player's photo

TEST_F(GameSceneTest, ADroppedPictureIsCopiedIntoTheDataFolderBecomesTheTableAndSurvivesARestart) {
    GameScene* scene = startTable(true);
    ASSERT_NE(scene, nullptr);
    engine::RefPtr<PostCounter> posts(new PostCounter({kMsgAppCustomThemesDialog}));
    posts->release();
    const std::string source = m_outside + "holiday photo.png";
    // Covering the screen takes the larger of 720/1440 = 0.5 and 1280/1280 = 1, so the scale is 1
    // and 360 units hang over on each side.
    writePng(source, 1440, 1280, engine::Color4B(200, 40, 40, 255));
    // Taken after the source is written and before the drop, so any difference later comes from
    // the import.
    const std::vector<std::string> outsideBefore = listFolder(m_outside);

    ASSERT_TRUE(drop(source));
    const std::string stored = UDManager::getInstance()->getCustomBgPath();
    EXPECT_TRUE(startsWith(stored, m_dataDir)) << stored;
    EXPECT_EQ(shownPicture(), stored);
    // Id 0 stands for the photo table; the built-in tables used in these tests have other ids.
    EXPECT_EQ(ThemesManager::getInstance()->getCardTableID(), 0);
    EXPECT_EQ(posts->count(kMsgAppCustomThemesDialog), 1);
    EXPECT_EQ(toasts(), 0);
    // Twice as wide as the screen at its height: scale 1, centred.
    EXPECT_FLOAT_EQ(scene->getBackground()->getScale(), 1.0f);
    EXPECT_EQ(scene->getBackground()->getPosition(), Vec2(360.0f, 640.0f));
    EXPECT_EQ(listFolder(m_outside), outsideBefore);  // the source is only read

    // The original may go: the game keeps its own copy.
    fs::remove(source);
    // With the source deleted, the picture shown after this relaunch can only come from the stored
    // copy.
    launch();
    ASSERT_NE(runToTable(), nullptr);
    EXPECT_EQ(ThemesManager::getInstance()->getCardTableID(), 0);
    EXPECT_EQ(shownPicture(), stored);
}

TEST_F(GameSceneTest, BadPicturesGiveTheToastAndKeepThePreviousPhotoTableAlsoAfterARestart) {
    ASSERT_NE(startTable(true), nullptr);
    const std::string good = m_outside + "good.png";
    writePng(good, 720, 1280, engine::Color4B(40, 120, 40, 255));
    ASSERT_TRUE(drop(good));
    const std::string stored = UDManager::getInstance()->getCustomBgPath();
    ASSERT_EQ(shownPicture(), stored);

    std::string png(static_cast<std::size_t>(fs::file_size(good)), '\0');
    // The string already has the file's size, so the bytes are read straight into it. The stream
    // is a temporary and closes at the end of the statement.
    std::ifstream(good, std::ios::binary).read(&png[0], static_cast<std::streamsize>(png.size()));
    auto write = [](const std::string& path, const std::string& bytes) {
        // The temporary stream is flushed and closed at the semicolon, so the file is complete
        // before its path is returned and the file is resized or dropped.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    };
    std::string wide = png;
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width begins at byte 16, high byte first: 0x4E * 256 + 0x20 = 19968 + 32 =
    // 20000. The height and the pixel data remain those of the good picture.
    wide[16] = 0;  // IHDR width 0x00004E20 = 20000 pixels
    wide[17] = 0;
    wide[18] = 0x4E;
    wide[19] = 0x20;
    const std::string huge = write(m_outside + "huge.png", png);
    // The file starts with all the bytes of a valid picture and is then stretched to one byte over
    // the limit, so its size is what sets it apart.
    fs::resize_file(huge, DesktopHost::kMaxPhotoBytes + 1);

    struct Case {
        const char* name;
        std::string path;
    };
    const Case cases[] = {
        {"not an image", write(m_outside + "notes.png", "these are not pixels\n")},
        {"truncated", write(m_outside + "cut.png", png.substr(0, png.size() / 2))},
        {"huge file", huge},
        {"too many pixels", write(m_outside + "wide.png", wide)},
        {"a folder", m_outside},
        {"missing", m_outside + "gone.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = toasts();
        // The result is not looked at. Each case is judged by its outcome: exactly one more toast,
        // and the same id, picture and stored path as before.
        drop(c.path);
        EXPECT_EQ(toasts(), before + 1);
        EXPECT_EQ(ThemesManager::getInstance()->getCardTableID(), 0);
        EXPECT_EQ(shownPicture(), stored);
        EXPECT_EQ(UDManager::getInstance()->getCustomBgPath(), stored);
    }
    // Only the good copy (and the store, the logs) in the data folder; nothing in the sources' folder.
    int copies = 0;
    // Looks at the data folder's direct entries and counts those named with the photo prefix, so
    // other files kept there do not matter.
    for (const fs::directory_entry& entry : fs::directory_iterator(m_dataDir)) {
        copies += startsWith(entry.path().filename().string(), DesktopHost::kPhotoPrefix) ? 1 : 0;
    }
    EXPECT_LE(copies, 2);  // the good one, and at most the last refused decode's copy

    launch();
    // The stored path has to have outlived the refused pictures, since the restarted game finds
    // its table through it.
    ASSERT_NE(runToTable(), nullptr);
    EXPECT_EQ(shownPicture(), stored);
}

TEST_F(GameSceneTest, APhotoThatCannotBeReadLeavesABuiltInTableAndItsIdAlone) {
    ASSERT_NE(startTable(true), nullptr);
    ThemesManager::getInstance()->setCardTableID(5);
    engine::NotificationCenter::getInstance()->postNotification(kMsgThemeCardTable);
    const std::string before = shownPicture();
    const std::string cut = m_dataDir + "cut.png";
    writePng(cut, 64, 64, engine::Color4B(1, 2, 3, 255));
    // The signature (8 bytes) and the header chunk (25 bytes) end at byte 33, so 40 bytes keep the
    // picture's size readable but hold no pixel data.
    fs::resize_file(cut, 40);
    // Called directly on the main thread, so the outcome can be checked at once, without stepping
    // a frame.
    PlatformFunc::handleImageSaved(cut);
    EXPECT_EQ(toasts(), 1);
    // The id may change to the photo table only once the picture has loaded; otherwise the setting
    // would name a table that is not on the screen.
    EXPECT_EQ(ThemesManager::getInstance()->getCardTableID(), 5);
    EXPECT_EQ(shownPicture(), before);

    // Choosing the photo table with the file gone: the toast, the table stays.
    ThemesManager::getInstance()->setCardTableID(0);
    engine::NotificationCenter::getInstance()->postNotification(kMsgThemeCardTable);
    EXPECT_EQ(toasts(), 2);
    EXPECT_EQ(shownPicture(), before);
}

// Textures are cached by path, so a second photo under the same name would show the old pixels
// unless the file is read again. The two pictures differ in size, so the content size tells which
// one is shown: 400 by 300 for the old, 200 by 100 for the new.
TEST_F(GameSceneTest, ANewPhotoSavedUnderTheSamePathIsReadAgain) {
    GameScene* scene = startTable(true);
    ASSERT_NE(scene, nullptr);
    const std::string path = m_dataDir + "picked.png";
    writePng(path, 400, 300, engine::Color4B(10, 10, 200, 255));
    PlatformFunc::handleImageSaved(path);
    ASSERT_EQ(shownPicture(), path);
    EXPECT_EQ(scene->getBackground()->getContentSize(), engine::Size(400.0f, 300.0f));
    writePng(path, 200, 100, engine::Color4B(200, 200, 10, 255));
    PlatformFunc::handleImageSaved(path);
    EXPECT_EQ(scene->getBackground()->getContentSize(), engine::Size(200.0f, 100.0f));
}

TEST_F(GameSceneTest, APhotoSavedOnTheHostThreadReachesTheTableOnlyOnTheMainThread) {
    ASSERT_NE(startTable(true), nullptr);
    const std::string path = m_dataDir + "from-host.png";
    writePng(path, 360, 640, engine::Color4B(90, 60, 30, 255));
    const std::thread::id mainThread = std::this_thread::get_id();
    std::vector<bool> onMain;
    // An empty object that serves as the observer's identity, so that the observer can be removed
    // again at the end.
    struct Listener : engine::Ref {};
    engine::RefPtr<Listener> listener(new Listener());
    listener->release();
    // The callback refers to locals of this test, so it must be removed before they go out of
    // scope.
    engine::NotificationCenter::getInstance()->addObserver(listener.get(), kMsgAppCustomThemes, [&](engine::Ref*) {
        onMain.push_back(std::this_thread::get_id() == mainThread);
    });
    std::thread host([&path] { PlatformFunc::onImageSaved(path); });
    // Joined before anything is checked, so the host thread has finished its call and the checks
    // do not race with it.
    host.join();
    // The host thread may only hand the path over: until a frame runs, neither the stored path nor
    // the observers have seen it.
    EXPECT_NE(UDManager::getInstance()->getCustomBgPath(), path);
    EXPECT_TRUE(onMain.empty());
    m_harness->stepFrames(1);
    // Comparing the whole list checks two things: the message arrived exactly once, and on the
    // main thread.
    EXPECT_EQ(onMain, std::vector<bool>{true});
    EXPECT_EQ(shownPicture(), path);
    engine::NotificationCenter::getInstance()->removeAllObservers(listener.get());
}

}  // namespace
