#include "util/ResourceHandler.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/Log.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/sched/Scheduler.h"
#include "engine/testing/TestHarness.h"
#include "player/UDManager.h"
#include "theme/ThemesManager.h"

using engine::Color4B;
using engine::RefPtr;
using engine::Sprite;

namespace {

constexpr const char* kUnloadFailLine = "QQQ unloadImage fail reference count than one ";

// A sheet of two 8 x 8 frames, "<folder>/a.png" and "<folder>/b.png", side by side.
std::string sheetPlist(const std::string& folder) {
    std::string frames;
    const char* names[] = {"a.png", "b.png"};
    for (int i = 0; i < 2; ++i) {
        frames += "<key>" + folder + "/" + names[i] + "</key><dict><key>frame</key><string>{{" + std::to_string(8 * i) +
                  ",0},{8,8}}</string><key>offset</key><string>{0,0}</string>"
                  "<key>rotated</key><false/><key>sourceSize</key><string>{8,8}</string></dict>";
    }
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>";
}

class ResourceHandlerTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        engine::FileUtils::getInstance()->createDirectory(m_root + "ui");
        engine::FileUtils::getInstance()->createDirectory(m_root + "background");
        engine::FileUtils::getInstance()->createDirectory(m_root + "anim");
        m_savedTable = ThemesManager::getInstance()->getCardTableID();
        m_savedPhoto = UDManager::getInstance()->getCustomBgPath();
    }
    void TearDown() override {
        ThemesManager::getInstance()->setCardTableID(m_savedTable);
        UDManager::getInstance()->setCustomBgPath(m_savedPhoto);
        ResourceFolder::TearDown();
    }
    void writeSheet(const std::string& base) {
        writeText(base + ".plist", sheetPlist(base));
        writePng(base + ".png", solid(16, 8, Color4B(200, 40, 40, 255)));
    }
    static bool cached(const std::string& name) {
        return engine::TextureCache::getInstance()->getTextureForKey(name) != nullptr;
    }
    static bool hasFrame(const std::string& name) {
        return engine::SpriteFrameCache::getInstance()->hasSpriteFrame(name);
    }
    static ResourceHandler* handler() { return ResourceHandler::getInstance(); }

private:
    int m_savedTable = 1;
    std::string m_savedPhoto;
};

// Runs the main-thread queue until `done` or two seconds passed.
template <class Predicate>
bool pumpUntil(Predicate done) {
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    for (int i = 0; i < 2000 && !done(); ++i) {
        scheduler->runQueuedFunctions();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace

TEST_F(ResourceHandlerTest, UnloadImageReleasesATextureOnlyWhenTheCacheAloneHoldsIt) {
    const std::string path = writePng("ui/panel.png", solid(4, 4, Color4B(1, 2, 3, 255)));
    engine::LogCapture log;
    handler()->unloadImage("ui/panel.png");  // not cached: nothing
    EXPECT_EQ(handler()->getTextureReferenceCount("ui/panel.png"), 0u);

    ASSERT_TRUE(handler()->toloadImage("ui/panel.png"));
    engine::AutoreleasePool::mainPool().clear();  // a texture loaded this frame is also held by the pool
    EXPECT_EQ(handler()->getTextureReferenceCount("ui/panel.png"), 1u);
    {
        RefPtr<Sprite> shown(Sprite::create("ui/panel.png"));
        EXPECT_EQ(handler()->getTextureReferenceCount("ui/panel.png"), 2u);
        handler()->unloadImage("ui/panel.png");
        EXPECT_TRUE(cached(path));
        EXPECT_TRUE(log.contains(kUnloadFailLine + path));
        engine::AutoreleasePool::mainPool().clear();
    }
    log.clear();
    handler()->unloadImage("ui/panel.png");
    EXPECT_FALSE(cached(path));
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(ResourceHandlerTest, UnloadingASheetStillOnScreenDropsItsFramesButKeepsItsTexture) {
    writeSheet("ui/dialog");
    ASSERT_TRUE(handler()->toloadPlistWithFileName("ui/dialog"));
    ASSERT_TRUE(hasFrame("ui/dialog/a.png"));
    RefPtr<Sprite> shown(Sprite::createWithSpriteFrameName("ui/dialog/a.png"));
    engine::AutoreleasePool::mainPool().clear();

    engine::LogCapture log;
    handler()->unloadPlistWithFileName("ui/dialog");
    EXPECT_FALSE(hasFrame("ui/dialog/a.png"));
    EXPECT_FALSE(hasFrame("ui/dialog/b.png"));
    EXPECT_TRUE(cached(m_root + "ui/dialog.png"));
    EXPECT_TRUE(log.contains(kUnloadFailLine + m_root + "ui/dialog.png"));

    shown = RefPtr<Sprite>();
    handler()->unloadPlist("ui/dialog.plist", "ui/dialog.png");
    EXPECT_FALSE(cached(m_root + "ui/dialog.png"));
}

TEST_F(ResourceHandlerTest, UnloadThemeTableReleasesEveryBackgroundButTheCurrentTable) {
    const std::string photo = testenv::freshDir("photo") + "custom_bg.png";
    ASSERT_TRUE(solid(4, 4, Color4B(9, 9, 9, 255)).saveToPNG(photo));
    std::vector<std::string> backgrounds;
    for (int table = 1; table <= 23; ++table) {
        // PNG data under the .jpg name: images are decoded by content.
        backgrounds.push_back(writePng("background/game_bg_" + std::to_string(table) + ".jpg",
                                       solid(4, 4, Color4B(static_cast<std::uint8_t>(table), 0, 0, 255))));
    }
    UDManager::getInstance()->setCustomBgPath(photo);

    for (const int current : {5, 0, 23, 1}) {
        for (const std::string& path : backgrounds) {
            ASSERT_TRUE(handler()->toloadImage(path));
        }
        ASSERT_TRUE(handler()->toloadImage(photo));
        engine::AutoreleasePool::mainPool().clear();
        ThemesManager::getInstance()->setCardTableID(current);

        handler()->unloadThemeTable();
        for (int table = 1; table <= 23; ++table) {
            EXPECT_EQ(cached(backgrounds[table - 1]), table == current) << "table " << current << ", bg " << table;
        }
        EXPECT_EQ(cached(photo), current == 0) << "table " << current << ", photo";
    }
}

TEST_F(ResourceHandlerTest, PrintTexturesInfoWritesOneEntryForCallsWithinItsDelay) {
    engine::TestHarness harness;
    engine::Scheduler* scheduler = engine::Director::getInstance()->getScheduler();
    const auto entries = [](const engine::LogCapture& log) {
        int count = 0;
        for (const std::string& line : log.lines()) {
            count += line.rfind("Korrath TextureInfo: ", 0) == 0 ? 1 : 0;
        }
        return count;
    };
    engine::LogCapture log;
    handler()->printTexturesInfo();
    EXPECT_TRUE(scheduler->isScheduled("delay_print_textures", handler()));
    scheduler->update(0.006f);
    handler()->printTexturesInfo();  // restarts the 0.01 s
    scheduler->update(0.006f);
    handler()->printTexturesInfo();
    scheduler->update(0.006f);
    EXPECT_EQ(entries(log), 0);
    scheduler->update(0.006f);
    EXPECT_EQ(entries(log), 1);

    handler()->printTexturesInfo();
    scheduler->update(0.02f);
    handler()->printTexturesInfo();
    scheduler->update(0.02f);
    EXPECT_EQ(entries(log), 3);
    EXPECT_FALSE(scheduler->isScheduled("delay_print_textures", handler()));
}

TEST_F(ResourceHandlerTest, AsyncSheetsAreReadyInTheirCallbackSoLoadsCanChain) {
    writeSheet("ui/first");
    writeSheet("ui/second");
    std::vector<std::string> steps;
    handler()->toloadPlistAsyncWithFileName("ui/first", [&steps] {
        steps.push_back(hasFrame("ui/first/a.png") ? "first ready" : "first missing");
        handler()->toloadPlistAsync("ui/second.plist", "ui/second.png", [&steps] {
            steps.push_back(hasFrame("ui/second/b.png") ? "second ready" : "second missing");
            handler()->toloadPlistAsyncWithFileName("ui/absent", [&steps] {
                steps.push_back(hasFrame("ui/absent/a.png") ? "absent ready" : "absent skipped");
            });
        });
    });
    EXPECT_TRUE(steps.empty());  // completion waits for the main loop
    ASSERT_TRUE(pumpUntil([&steps] { return steps.size() == 3; }));
    EXPECT_EQ(steps, (std::vector<std::string>{"first ready", "second ready", "absent skipped"}));
}

TEST_F(ResourceHandlerTest, ASkeletonLoadsWithItsSheetAndUnloadingReleasesItsFirstTexture) {
    writeSheet("anim/coin0");
    writeText("anim/coin.ExportJson",
              R"({"armatures":[{"name":"coin","bones":[{"name":"b","displays":["anim/coin0/a.png"]}]}]})");
    engine::ArmatureDataManager* armatures = engine::ArmatureDataManager::getInstance();
    ASSERT_TRUE(handler()->toloadArmatureWithFileName("anim/coin"));
    EXPECT_TRUE(armatures->isArmatureFileLoaded("anim/coin.ExportJson"));
    EXPECT_TRUE(hasFrame("anim/coin0/a.png"));
    engine::AutoreleasePool::mainPool().clear();

    engine::LogCapture log;
    handler()->unloadArmatureWithFileName("anim/coin");
    EXPECT_FALSE(armatures->isArmatureFileLoaded("anim/coin.ExportJson"));
    EXPECT_FALSE(hasFrame("anim/coin0/a.png"));
    EXPECT_FALSE(cached(m_root + "anim/coin0.png"));
    EXPECT_TRUE(log.lines().empty());
}
