#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "RenderTestSupport.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::Color4B;
using engine::Size;
using engine::Sprite;
using engine::Texture2D;
using engine::TextureCache;

namespace {

const char* kTwoFramePlist = R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>
    <key>a.png</key><dict><key>frame</key><string>{{0,0},{4,4}}</string><key>rotated</key><false/></dict>
    <key>b.png</key><dict><key>frame</key><string>{{4,0},{4,4}}</string><key>rotated</key><false/></dict>
  </dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string></dict>
</dict></plist>)";

class TextureCacheTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        m_path = writePng("card.png", solid(8, 6, Color4B(1, 2, 3, 255)));
    }
    static void drain() { engine::AutoreleasePool::mainPool().clear(); }
    static TextureCache* cache() { return TextureCache::getInstance(); }
    static unsigned refs(const std::string& key) {
        Texture2D* texture = cache()->getTextureForKey(key);
        return texture != nullptr ? texture->getReferenceCount() : 0;
    }

    engine::TestHarness m_harness;
    std::string m_path;
};

}  // namespace

TEST_F(TextureCacheTest, CountIsOneWhenOnlyTheCacheHoldsTheTexture) {
    Texture2D* texture = cache()->addImage("card.png");
    ASSERT_NE(texture, nullptr);
    drain();
    EXPECT_EQ(texture->getReferenceCount(), 1u);
    EXPECT_EQ(cache()->getTextureForKey(m_path), texture);  // keyed by full path
    EXPECT_EQ(cache()->getTextureForKey("card.png"), texture);
    EXPECT_EQ(cache()->addImage(m_path), texture);
    EXPECT_EQ(texture->getPixelsWide(), 8);
    EXPECT_EQ(texture->getContentSize(), engine::Size(8, 6));
}

TEST_F(TextureCacheTest, SpritesRetainTheirTextureUntilTheyAreGone) {
    engine::Scene* scene = engine::Scene::create();
    m_harness.runScene(scene);
    Sprite* first = Sprite::create("card.png");
    Sprite* second = Sprite::create("card.png");
    ASSERT_NE(first, nullptr);
    scene->addChild(first);
    scene->addChild(second);
    m_harness.stepFrames(1);
    EXPECT_EQ(refs(m_path), 3u);

    first->removeFromParent();
    m_harness.stepFrames(1);
    EXPECT_EQ(refs(m_path), 2u);

    // Showing another texture lets go of the old one.
    writePng("other.png", solid(2, 2, Color4B()));
    second->setTexture("other.png");
    m_harness.stepFrames(1);
    EXPECT_EQ(refs(m_path), 1u);

    cache()->removeUnusedTextures();
    EXPECT_EQ(cache()->getTextureForKey(m_path), nullptr);
    EXPECT_NE(cache()->getTextureForKey("other.png"), nullptr);  // still shown by `second`
}

TEST_F(TextureCacheTest, SpriteFramesRetainTheSheetTextureUntilTheSheetIsRemoved) {
    writePng("sheet.png", solid(8, 4, Color4B()));
    writeText("sheet.plist", kTwoFramePlist);
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));
    drain();
    const std::string sheet = m_root + "sheet.png";
    EXPECT_EQ(refs(sheet), 3u);  // the cache and two frames
    engine::SpriteFrameCache::getInstance()->removeSpriteFramesFromFile("sheet.plist");
    EXPECT_EQ(refs(sheet), 1u);
}

TEST_F(TextureCacheTest, RemovalByTextureAndByKeyDropsTheCachesReference) {
    Texture2D* texture = cache()->addImage("card.png");
    engine::RefPtr<Texture2D> held(texture);
    drain();
    cache()->removeTexture(texture);
    EXPECT_EQ(cache()->getTextureForKey(m_path), nullptr);
    EXPECT_EQ(texture->getReferenceCount(), 1u);  // only `held`: the texture outlives the cache entry

    cache()->addImage("card.png");
    cache()->removeTextureForKey("card.png");
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    cache()->removeTextureForKey("never-loaded.png");  // nothing to do, no crash
}

TEST_F(TextureCacheTest, MissingOrBrokenFilesGiveNullAndALogLine) {
    writeText("broken.png", "not a picture");
    engine::LogCapture log;
    EXPECT_EQ(cache()->addImage("missing.png"), nullptr);
    EXPECT_EQ(cache()->addImage("broken.png"), nullptr);
    EXPECT_EQ(Sprite::create("missing.png"), nullptr);
    EXPECT_EQ(cache()->getTextureCount(), 0u);
    EXPECT_TRUE(log.contains("missing.png not found"));
    EXPECT_TRUE(log.contains("not a PNG or JPEG"));
}

TEST_F(TextureCacheTest, AsyncLoadCompletesOnTheMainLoopOnceForAllRequests) {
    std::vector<Texture2D*> results;
    cache()->addImageAsync("card.png", [&](Texture2D* t) { results.push_back(t); });
    cache()->addImageAsync(m_path, [&](Texture2D* t) { results.push_back(t); });
    cache()->addImageAsync("missing.png", [&](Texture2D* t) { results.push_back(t); });
    EXPECT_TRUE(results.empty());  // never inside the call
    EXPECT_EQ(cache()->getPendingAsyncCount(), 1u);
    for (int frame = 0; frame < 600 && results.size() < 3; ++frame) {
        m_harness.stepFrames(1);
        if (results.size() < 3) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(results.size(), 3u);
    Texture2D* loaded = cache()->getTextureForKey(m_path);
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(std::count(results.begin(), results.end(), loaded), 2);
    EXPECT_EQ(std::count(results.begin(), results.end(), nullptr), 1);
    EXPECT_EQ(cache()->getPendingAsyncCount(), 0u);
    EXPECT_EQ(loaded->getReferenceCount(), 1u);

    // Cached already: still answered on a later frame, with the cached texture.
    Texture2D* again = nullptr;
    cache()->addImageAsync("card.png", [&](Texture2D* t) { again = t; });
    EXPECT_EQ(again, nullptr);
    m_harness.stepFrames(1);
    EXPECT_EQ(again, loaded);
}

TEST_F(TextureCacheTest, SummaryListsEveryTextureWithItsCount) {
    cache()->addImage("card.png");
    drain();
    const std::string info = cache()->getCachedTextureInfo();
    EXPECT_NE(info.find("\"" + m_path + "\" rc=1 8 x 6"), std::string::npos) << info;
    EXPECT_NE(info.find("TextureCache: 1 textures"), std::string::npos) << info;
}

TEST_F(TextureCacheTest, APictureFromTheDoubleSizeMirrorIsHalfAsLargeInPoints) {
    engine::FileUtils::getInstance()->createDirectory(m_root + "res-2x");
    writePng("res-2x/card.png", solid(16, 12, Color4B(4, 5, 6, 255)));
    engine::Director* director = engine::Director::getInstance();
    director->setContentScaleFactor(2.0f);
    Texture2D* doubled = cache()->addImage("card.png");
    engine::Sprite* sprite = engine::Sprite::create("card.png");
    director->setContentScaleFactor(1.0f);
    ASSERT_NE(doubled, nullptr);
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(doubled->getPath(), m_root + "res-2x/card.png");
    EXPECT_EQ(doubled->getPixelsWide(), 16);
    EXPECT_EQ(doubled->getContentScale(), 2.0f);
    EXPECT_EQ(doubled->getContentSize(), Size(8, 6));
    EXPECT_EQ(sprite->getContentSize(), Size(8, 6));
    Texture2D* design = cache()->addImage("card.png");
    ASSERT_NE(design, nullptr);
    EXPECT_EQ(design->getPath(), m_path);
    EXPECT_EQ(design->getContentScale(), 1.0f);
}
