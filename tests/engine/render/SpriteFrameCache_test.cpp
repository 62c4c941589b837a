#include <gtest/gtest.h>

#include <string>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestHarness.h"

using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;

namespace {

std::string plist(const std::string& frames, const std::string& metadata) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" + frames +
           "</dict><key>metadata</key><dict>" + metadata + "</dict></dict></plist>";
}

const char* kFormat2Meta = "<key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string>";

class SpriteFrameCacheTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        writePng("sheet.png", solid(64, 32, engine::Color4B()));
    }
    static SpriteFrameCache* frames() { return SpriteFrameCache::getInstance(); }

    engine::TestHarness m_harness;
};

}  // namespace

TEST_F(SpriteFrameCacheTest, ReadsRectanglesOffsetsRotationAndOriginalSizes) {
    writeText("sheet.plist",
              plist("<key>plain.png</key><dict><key>frame</key><string>{{2,3},{10,12}}</string>"
                    "<key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
                    "<key>sourceSize</key><string>{10,12}</string></dict>"
                    "<key>turned.png</key><dict><key>frame</key><string>{{20,0},{30,16}}</string>"
                    "<key>offset</key><string>{1.5,-2}</string><key>rotated</key><true/>"
                    "<key>sourceSize</key><string>{34,20}</string></dict>",
                    kFormat2Meta));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 2u);

    const struct {
        const char* name;
        Rect rect;
        bool rotated;
        Vec2 offset;
        Size original;
    } cases[] = {
        {"plain.png", Rect(2, 3, 10, 12), false, Vec2(0, 0), Size(10, 12)},
        {"turned.png", Rect(20, 0, 30, 16), true, Vec2(1.5f, -2), Size(34, 20)},
    };
    for (const auto& c : cases) {
        SpriteFrame* frame = frames()->getSpriteFrameByName(c.name);
        ASSERT_NE(frame, nullptr) << c.name;
        EXPECT_EQ(frame->getRect(), c.rect) << c.name;
        EXPECT_EQ(frame->isRotated(), c.rotated) << c.name;
        EXPECT_EQ(frame->getOffset(), c.offset) << c.name;
        EXPECT_EQ(frame->getOriginalSize(), c.original) << c.name;
        EXPECT_EQ(frame->getTexture()->getPath(), m_root + "sheet.png") << c.name;
    }

    // The rotated frame occupies 16 × 30 pixels at (20, 0), turned clockwise: the upright
    // top-left corner lies at the region's top-right, the upright bottom-right at its bottom-left.
    SpriteFrame* turned = frames()->getSpriteFrameByName("turned.png");
    float u = 0;
    float v = 0;
    turned->uvAt(0.0f, 1.0f, u, v);
    EXPECT_FLOAT_EQ(u * 64, 36.0f);
    EXPECT_FLOAT_EQ(v * 32, 0.0f);
    turned->uvAt(1.0f, 0.0f, u, v);
    EXPECT_FLOAT_EQ(u * 64, 20.0f);
    EXPECT_FLOAT_EQ(v * 32, 30.0f);

    // A sprite of a trimmed frame is as large as the untrimmed picture.
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("turned.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(34, 20));
}

TEST_F(SpriteFrameCacheTest, Format3KeysAndAliasesAreRead) {
    writeText("sheet.plist",
              plist("<key>a.png</key><dict><key>textureRect</key><string>{{0,0},{8,8}}</string>"
                    "<key>spriteOffset</key><string>{0,0}</string><key>textureRotated</key><true/>"
                    "<key>spriteSourceSize</key><string>{8,8}</string>"
                    "<key>aliases</key><array><string>alias.png</string></array></dict>",
                    "<key>format</key><integer>3</integer><key>textureFileName</key><string>sheet.png</string>"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(frames()->hasSpriteFrame("alias.png"));
    EXPECT_EQ(frames()->getSpriteFrameByName("alias.png"), frames()->getSpriteFrameByName("a.png"));
    EXPECT_TRUE(frames()->getSpriteFrameByName("a.png")->isRotated());
}

TEST_F(SpriteFrameCacheTest, MalformedSheetsAreLoggedAndAddNothing) {
    const struct {
        const char* what;
        std::string text;
        const char* logged;
    } cases[] = {
        {"not XML", "<plist><dict><key>frames</key>", "not well-formed XML"},
        {"no frames", "<plist><dict><key>metadata</key><dict/></dict></plist>", "no \"frames\" dictionary"},
        {"root is an array", "<plist><array><string>x</string></array></plist>", "not a sprite-sheet plist"},
        {"unknown format", plist("", "<key>format</key><integer>7</integer>"), "unsupported format 7"},
        {"key without value", "<plist><dict><key>frames</key></dict></plist>", "has no value"},
    };
    for (const auto& c : cases) {
        writeText("bad.plist", c.text);
        writePng("bad.png", solid(4, 4, engine::Color4B()));
        engine::LogCapture log;
        EXPECT_FALSE(frames()->addSpriteFramesWithFile("bad.plist")) << c.what;
        EXPECT_EQ(frames()->getSpriteFrameCount(), 0u) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << (log.lines().empty() ? "" : log.lines()[0]);
    }
    engine::LogCapture log;
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("absent.plist"));
    EXPECT_TRUE(log.contains("absent.plist not found"));
}

TEST_F(SpriteFrameCacheTest, BadFramesAreSkippedAndTheRestLoads) {
    writeText("sheet.plist",
              plist("<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>"
                    "<key>garbled.png</key><dict><key>frame</key><string>{{0,x},{8,8}}</string></dict>"
                    "<key>outside.png</key><dict><key>frame</key><string>{{60,0},{8,8}}</string></dict>"
                    // 8 × 40 upright, so 40 × 8 in the texture: inside, although 40 > 32
                    "<key>turned.png</key><dict><key>frame</key><string>{{0,0},{8,40}}</string>"
                    "<key>rotated</key><true/></dict>",
                    kFormat2Meta));
    engine::LogCapture log;
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(frames()->hasSpriteFrame("good.png"));
    EXPECT_TRUE(frames()->hasSpriteFrame("turned.png"));
    EXPECT_FALSE(frames()->hasSpriteFrame("garbled.png"));
    EXPECT_FALSE(frames()->hasSpriteFrame("outside.png"));
    EXPECT_TRUE(log.contains("\"garbled.png\" has a malformed rectangle"));
    EXPECT_TRUE(log.contains("\"outside.png\" lies outside"));
}

TEST_F(SpriteFrameCacheTest, RemovingASheetKeepsFramesThatAnotherSheetReplaced) {
    const std::string frame = "<dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>";
    writeText("one.plist", plist("<key>shared.png</key>" + frame + "<key>only1.png</key>" + frame, kFormat2Meta));
    writeText("two.plist", plist("<key>shared.png</key>" + frame, kFormat2Meta));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("one.plist"));
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("two.plist"));
    EXPECT_TRUE(frames()->isSpriteFramesWithFileLoaded("one.plist"));

    frames()->removeSpriteFramesFromFile("one.plist");
    EXPECT_FALSE(frames()->hasSpriteFrame("only1.png"));
    EXPECT_TRUE(frames()->hasSpriteFrame("shared.png"));  // now from two.plist
    EXPECT_FALSE(frames()->isSpriteFramesWithFileLoaded("one.plist"));
    frames()->removeSpriteFramesFromFile("two.plist");
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, MissingFramesGiveNullSprites) {
    engine::LogCapture log;
    EXPECT_FALSE(frames()->hasSpriteFrame("none.png"));
    EXPECT_TRUE(log.lines().empty());  // the existence query is quiet
    EXPECT_EQ(frames()->getSpriteFrameByName("none.png"), nullptr);
    EXPECT_EQ(engine::Sprite::createWithSpriteFrameName("none.png"), nullptr);
    EXPECT_TRUE(log.contains("no frame named none.png"));
}

TEST_F(SpriteFrameCacheTest, FramesWithNaNInfiniteOrHugeNumbersAreSkippedWithALogLineAndDrawNothing) {
    const struct {
        const char* name;
        const char* frame;
        const char* offset;
    } bad[] = {
        {"nan.png", "{{nan,0},{10,10}}", "{0,0}"},
        {"minusnan.png", "{{-nan,0},{10,10}}", "{0,0}"},
        {"nanwidth.png", "{{0,0},{+nan,10}}", "{0,0}"},
        {"inf.png", "{{0,0},{+inf,10}}", "{0,0}"},
        {"minusinf.png", "{{-inf,0},{10,10}}", "{0,0}"},
        {"huge.png", "{{0,0},{10,1e300}}", "{0,0}"},
        {"minushuge.png", "{{-1e300,0},{10,10}}", "{0,0}"},
        {"beyondfloat.png", "{{0,0},{10,1e39}}", "{0,0}"},
        {"nanoffset.png", "{{0,0},{10,10}}", "{-nan,0}"},
        {"hugeoffset.png", "{{0,0},{10,10}}", "{0,-1e300}"},
    };
    std::string entries = "<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string>"
                          "<key>offset</key><string>{3.4e38,-3.4e38}</string></dict>";
    for (const auto& b : bad) {
        entries += std::string("<key>") + b.name + "</key><dict><key>frame</key><string>" + b.frame +
                   "</string><key>offset</key><string>" + b.offset + "</string></dict>";
    }
    writeText("sheet.plist", plist(entries, kFormat2Meta));
    engine::LogCapture log;
    ASSERT_TRUE(frames()->addSpriteFramesWithFile("sheet.plist"));
    ASSERT_TRUE(frames()->hasSpriteFrame("good.png"));  // just inside float range
    EXPECT_EQ(frames()->getSpriteFrameByName("good.png")->getOffset(), Vec2(3.4e38f, -3.4e38f));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 1u);
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        EXPECT_TRUE(log.contains(std::string("\"") + b.name + "\" has a malformed rectangle or offset, skipped"));
        EXPECT_EQ(engine::Sprite::createWithSpriteFrameName(b.name), nullptr);  // nothing to draw from it
        EXPECT_TRUE(log.contains(std::string("no frame named ") + b.name));
    }
}

TEST_F(SpriteFrameCacheTest, AFormatNumberBeyondTheIntRangeIsAnUnsupportedFormat) {
    writeText("sheet.plist", plist("<key>good.png</key><dict><key>frame</key><string>{{0,0},{8,8}}</string></dict>",
                                   "<key>format</key><real>1e300</real>"));
    engine::LogCapture log;
    EXPECT_FALSE(frames()->addSpriteFramesWithFile("sheet.plist"));
    EXPECT_TRUE(log.contains("unsupported format 2147483647"));
    EXPECT_EQ(frames()->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, ADoubleSizeSheetGivesTheSameFramesInPoints) {
    // The same two frames, once in a sheet drawn at the design size and once in its double.
    const std::string framesAt1 =
        "<key>a.png</key><dict><key>frame</key><string>{{2,3},{10,12}}</string>"
        "<key>offset</key><string>{1.5,-2}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{14,20}</string></dict>"
        "<key>b.png</key><dict><key>frame</key><string>{{20,0},{30,16}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
        "<key>sourceSize</key><string>{16,30}</string></dict>";
    const std::string framesAt2 =
        "<key>a.png</key><dict><key>frame</key><string>{{4,6},{20,24}}</string>"
        "<key>offset</key><string>{3,-4}</string><key>rotated</key><false/>"
        "<key>sourceSize</key><string>{28,40}</string></dict>"
        "<key>b.png</key><dict><key>frame</key><string>{{40,0},{60,32}}</string>"
        "<key>offset</key><string>{0,0}</string><key>rotated</key><true/>"
        "<key>sourceSize</key><string>{32,60}</string></dict>";
    writeText("sheet.plist", plist(framesAt1, kFormat2Meta));
    writePng("double.png", solid(128, 64, engine::Color4B()));
    writeText("double.plist",
              plist(framesAt2, "<key>format</key><integer>2</integer><key>scale</key><integer>2</integer>"
                               "<key>textureFileName</key><string>double.png</string>"));
    struct Seen {
        Rect rect;
        Rect pixels;
        Vec2 offset;
        Size original;
        Size sprite;
        float u[4];
        float v[4];
    };
    auto read = [&](const char* plistName, const char* frameName) {
        Seen seen{};
        frames()->removeSpriteFrames();
        EXPECT_TRUE(frames()->addSpriteFramesWithFile(plistName));
        SpriteFrame* frame = frames()->getSpriteFrameByName(frameName);
        if (frame == nullptr) {
            ADD_FAILURE() << plistName << " " << frameName;
            return seen;
        }
        seen = Seen{frame->getRect(), frame->getRectInPixels(), frame->getOffset(), frame->getOriginalSize(),
                    engine::Sprite::createWithSpriteFrame(frame)->getContentSize(), {}, {}};
        frame->getCornerUVs(seen.u, seen.v);
        return seen;
    };
    for (const char* name : {"a.png", "b.png"}) {
        const Seen design = read("sheet.plist", name);
        const Seen doubled = read("double.plist", name);
        EXPECT_EQ(doubled.rect, design.rect) << name;
        EXPECT_EQ(doubled.offset, design.offset) << name;
        EXPECT_EQ(doubled.original, design.original) << name;
        EXPECT_EQ(doubled.sprite, design.sprite) << name;
        EXPECT_EQ(doubled.pixels.size, Size(design.rect.size.width * 2, design.rect.size.height * 2)) << name;
        for (int i = 0; i < 4; ++i) {  // both textures are 64 × 32 points: the same corners
            EXPECT_FLOAT_EQ(doubled.u[i], design.u[i]) << name << " corner " << i;
            EXPECT_FLOAT_EQ(doubled.v[i], design.v[i]) << name << " corner " << i;
        }
    }
    engine::Texture2D* texture = frames()->getSpriteFrameByName("a.png")->getTexture();
    EXPECT_EQ(texture->getContentScale(), 2.0f);
    EXPECT_EQ(texture->getContentSize(), Size(64, 32));
}
