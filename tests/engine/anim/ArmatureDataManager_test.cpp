/*
 * Registers skeleton files with the armature data manager and follows what that puts into the
 * manager, the sprite frame cache and the texture cache. Tests write a skeleton and its sheets to
 * the resource folder, add the file, look at the registries and remove it again. Removal has to
 * undo what adding did without disturbing armatures still shown or data owned by a newer file.
 * Malformed files must leave the registries as empty as they were.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "AnimTestSupport.h"
#include "engine/anim/Armature.h"
#include "engine/anim/ArmatureDataManager.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

using engine::Armature;
using engine::ArmatureDataManager;

namespace {

// Gives the text of a skeleton file with one armature and one bone, whose only display is `frame`.
// It starts with "{", which callers cut off with substr(1) when they want to put a "sheets" key in
// front of "armatures".
std::string oneBone(const std::string& armature, const std::string& frame) {
    return R"({"armatures":[{"name":")" + armature + R"(","bones":[{"name":"b","displays":[")" + frame + R"("]}]}]})";
}

// The manager and the frame cache are singletons, so their contents do not belong to one test. The
// base fixture empties the manager before and after each test.
class ArmatureDataManagerTest : public animtest::AnimFolder {
protected:
    static ArmatureDataManager* manager() { return ArmatureDataManager::getInstance(); }
    static engine::SpriteFrameCache* frames() { return engine::SpriteFrameCache::getInstance(); }
};

}  // namespace

TEST_F(ArmatureDataManagerTest, RegisteringAddsArmaturesAndSheetFramesAndRemovalLetsTheTextureGo) {
    writeSheet("anim/wand0");
    writeText("anim/wand.ExportJson", oneBone("wand", "star.png"));

    ASSERT_TRUE(manager()->addArmatureFileInfo("anim/wand.ExportJson"));
    EXPECT_TRUE(manager()->isArmatureFileLoaded("anim/wand.ExportJson"));
    EXPECT_EQ(manager()->getArmatureNames("anim/wand.ExportJson"), std::vector<std::string>{"wand"});
    EXPECT_TRUE(frames()->hasSpriteFrame("star.png"));

    // An armature made before the removal keeps drawing: its sprites hold their frames.
    Armature* shown = Armature::create("wand");
    ASSERT_NE(shown, nullptr);
    // As a child of the scene the armature stays alive while its data is removed below.
    m_scene->addChild(shown);

    manager()->removeArmatureFileInfo("anim/wand.ExportJson");
    EXPECT_FALSE(manager()->isArmatureFileLoaded("anim/wand.ExportJson"));
    EXPECT_EQ(manager()->getArmatureData("wand"), nullptr);
    EXPECT_FALSE(frames()->hasSpriteFrame("star.png"));
    animtest::BatchRenderer renderer;
    renderer.drawNode(*shown);
    // One bone with one display gives one batch, even though neither the manager nor the frame
    // cache knows the names any more.
    EXPECT_EQ(renderer.batches.size(), 1u);

    {
        // The capture has its own scope, so it ends before the texture is examined. A failed
        // create must name the armature it could not find.
        engine::LogCapture log;
        EXPECT_EQ(Armature::create("wand"), nullptr);
        EXPECT_TRUE(log.contains("wand"));
    }

    // Once the last armature is gone only the texture cache holds the sheet's texture, which is
    // what unloading a skeleton's base + "0.png" requires.
    shown->removeFromParent();
    // References waiting in the autorelease pool would still be counted, so the pool is emptied
    // before the texture's count is read.
    engine::AutoreleasePool::mainPool().clear();
    engine::Texture2D* texture = engine::TextureCache::getInstance()->getTextureForKey("anim/wand0.png");
    ASSERT_NE(texture, nullptr);
    // A count of 1 is the cache's own reference. A higher one would mean that a frame or sprite
    // still holds the texture.
    EXPECT_EQ(texture->getReferenceCount(), 1u);
}

TEST_F(ArmatureDataManagerTest, SheetsComeFromTheListOrFromTheNumberedFilesBesideTheFile) {
    // All three sheets exist in both cases, so which of them are loaded depends on the skeleton
    // alone: without a list multi0 and multi1 are taken, with a list just the named one. Listed
    // paths start from the skeleton's folder, so "sheets/other.plist" becomes
    // "anim/sheets/other.plist".
    writeSheet("anim/multi0");
    writeSheet("anim/multi1");
    writeSheet("anim/sheets/other");
    const struct {
        const char* sheetsKey;  // "" when the file has none
        std::vector<std::string> expectedPlists;
    } cases[] = {
        {"", {"anim/multi0.plist", "anim/multi1.plist"}},
        {R"("sheets":["sheets/other.plist"],)", {"anim/sheets/other.plist"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sheetsKey);
        // Cutting the first "{" and writing it again before the key gives
        // {"sheets":[...],"armatures":[...]}. With an empty key the text is the plain oneBone()
        // file.
        writeText("anim/multi.ExportJson", std::string("{") + c.sheetsKey + oneBone("multi", "glow.png").substr(1));
        ASSERT_TRUE(manager()->addArmatureFileInfo("anim/multi.ExportJson"));
        for (const char* plist : {"anim/multi0.plist", "anim/multi1.plist", "anim/sheets/other.plist"}) {
            const bool expected = std::find(c.expectedPlists.begin(), c.expectedPlists.end(), plist) != c.expectedPlists.end();
            // Sheets that should not be loaded are checked too, which shows that a list replaces
            // the search for numbered files and does not add to it.
            EXPECT_EQ(frames()->isSpriteFramesWithFileLoaded(plist), expected) << plist;
        }
        manager()->removeArmatureFileInfo("anim/multi.ExportJson");
        // The sheets share their frame names, so after removal no frame may be left over from
        // either numbered sheet. The next case also needs to start from an empty cache.
        EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    }
}

TEST_F(ArmatureDataManagerTest, RemovingAFileKeepsAnArmatureANewerFileReplacedAndWorksAfterTheFileIsGone) {
    writeSheet("anim/s0");
    // Both files define the armature "shared" and use the same sheet. They differ only in the
    // frame, which tells whose data is registered: star.png for the old file, glow.png for the
    // new.
    writeText("anim/old.ExportJson", R"({"sheets":["s0.plist"],)" + oneBone("shared", "star.png").substr(1));
    writeText("anim/new.ExportJson", R"({"sheets":["s0.plist"],)" + oneBone("shared", "glow.png").substr(1));
    ASSERT_TRUE(manager()->addArmatureFileInfo("anim/old.ExportJson"));
    ASSERT_TRUE(manager()->addArmatureFileInfo("anim/new.ExportJson"));
    // The file added last wins a name that is already registered.
    EXPECT_EQ(manager()->getArmatureData("shared")->bones[0].displays[0].frameName, "glow.png");

    // The old file once registered "shared" but no longer owns it, so its removal must pass over
    // the entry.
    manager()->removeArmatureFileInfo("anim/old.ExportJson");
    ASSERT_NE(manager()->getArmatureData("shared"), nullptr);
    EXPECT_EQ(manager()->getArmatureData("shared")->bones[0].displays[0].frameName, "glow.png");

    // Removal by the registered name also works once the file has been deleted.
    engine::FileUtils::getInstance()->removeFile(m_root + "anim/new.ExportJson");
    // Removal has to rely on what was remembered when the file was added, since it cannot be read
    // again.
    manager()->removeArmatureFileInfo("anim/new.ExportJson");
    EXPECT_EQ(manager()->getArmatureCount(), 0u);
}

TEST_F(ArmatureDataManagerTest, MalformedFilesAreRefusedWholeWithALogLine) {
    // A usable sheet lies beside the bad file, so a missing sheet cannot be the cause of a
    // refusal, and frames left in the cache would be noticed.
    writeSheet("anim/bad0");
    // A correct bone used as filler, so that a case has only the error its label names.
    const std::string bone = R"({"name":"b","displays":["star.png"]})";
    // Wraps `body` as the remaining members of an armature "a". For example, "bones":[] becomes
    // {"armatures":[{"name":"a","bones":[]}]}.
    const auto armature = [](const std::string& body) { return R"({"armatures":[{"name":"a",)" + body + "}]}"; };
    // `reason` is a part of the message to expect. Some cases sit right at a limit: display 1 is
    // out of range with a single display, two keyframes at 5 do not increase, and a keyframe at 5
    // lies past a duration of 4. In "unknown parent" the parent does exist but comes after its
    // child, so parents have to be listed first. The 200000 open brackets must end in a parse
    // error and not in an exhausted stack.
    const struct {
        const char* label;
        std::string text;
        const char* reason;
    } cases[] = {
        {"not JSON", "{\"armatures\": [", "not JSON"},
        {"deeply nested", std::string(200000, '['), "not JSON"},
        {"root array", "[]", "root is not an object"},
        {"no armatures", R"({"armatures":[]})", "\"armatures\""},
        {"armature without name", R"({"armatures":[{"bones":[)" + bone + "]}]}", "armature has no \"name\""},
        {"no bones", armature(R"("bones":[])"), "\"bones\""},
        {"bone without name", armature(R"("bones":[{"x":1}])"), "bone has no \"name\""},
        {"duplicate bone", armature(R"("bones":[)" + bone + "," + bone + "]"), "appears twice"},
        {"unknown parent", armature(R"("bones":[{"name":"c","parent":"b"},)" + bone + "]"), "parent \"b\""},
        {"display out of range", armature(R"("bones":[{"name":"b","displays":["star.png"],"display":1}])"),
         "\"display\" 1"},
        {"rotation not a number", armature(R"("bones":[{"name":"b","rotation":"ten"}])"), "\"rotation\" is not a number"},
        {"colour out of range", armature(R"("bones":[{"name":"b","color":[0,300,0]}])"), "\"color\""},
        {"keyframes of an unknown bone",
         armature(R"("bones":[)" + bone + R"(],"movements":[{"name":"m","bones":{"z":[{"frame":0}]}}])"),
         "no such bone"},
        {"keyframes out of order",
         armature(R"("bones":[)" + bone + R"(],"movements":[{"name":"m","bones":{"b":[{"frame":5},{"frame":5}]}}])"),
         "increasing"},
        {"keyframe after the end",
         armature(R"("bones":[)" + bone +
                  R"(],"movements":[{"name":"m","duration":4,"bones":{"b":[{"frame":0},{"frame":5}]}}])"),
         "after the movement's"},
        {"frame rate 0", armature(R"("frameRate":0,"bones":[)" + bone + "]"), "\"frameRate\""},
        {"unknown tween",
         armature(R"("bones":[)" + bone + R"(],"movements":[{"name":"m","tween":"bounce","bones":{}}])"),
         "\"tween\""},
        {"duplicate movement",
         armature(R"("bones":[)" + bone + R"(],"movements":[{"name":"m"},{"name":"m"}])"), "appears twice"},
        {"empty file", "", "empty"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        writeText("anim/bad.ExportJson", c.text);
        // Captured per case, because several cases expect the same words, such as "appears twice".
        engine::LogCapture log;
        EXPECT_FALSE(manager()->addArmatureFileInfo("anim/bad.ExportJson"));
        EXPECT_TRUE(log.contains("anim/bad.ExportJson")) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_TRUE(log.contains(c.reason)) << (log.lines().empty() ? "" : log.lines().back());
        EXPECT_FALSE(manager()->isArmatureFileLoaded("anim/bad.ExportJson"));
        // Nothing may stay behind from the parts read before the error: no armature and no sheet
        // frame.
        EXPECT_EQ(manager()->getArmatureCount(), 0u);
        EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
    }

    engine::LogCapture log;
    // A file that is not there gets its own message, distinct from that of an empty file.
    EXPECT_FALSE(manager()->addArmatureFileInfo("anim/missing.ExportJson"));
    EXPECT_TRUE(log.contains("anim/missing.ExportJson not found"));
}
