#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "RenderTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/Label.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Director.h"
#include "engine/testing/TestHarness.h"

using engine::Label;
using engine::Size;
using engine::TextHAlignment;
using engine::TextLayout;
using engine::TextVAlignment;

namespace {

const char* kFont = "fonts/arial.ttf";

class LabelTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        installFonts();
    }
    bool usesFontFile(const Label& label, const std::string& fileName) const {
        const auto& used = label.getFontsUsed();
        return std::any_of(used.begin(), used.end(), [&](const std::string& path) {
            return path.size() >= fileName.size() && path.compare(path.size() - fileName.size(), fileName.size(), fileName) == 0;
        });
    }

    engine::TestHarness m_harness;
};

}  // namespace

TEST_F(LabelTest, ContentSizeGrowsWithTheText) {
    Label* label = Label::createWithTTF("Gold", kFont, 38);
    ASSERT_NE(label, nullptr);
    const Size small = label->getContentSize();
    EXPECT_GT(small.width, 38.0f);
    EXPECT_GT(small.height, 38.0f);
    label->setString("Gold 12345");
    EXPECT_GT(label->getContentSize().width, small.width);
    EXPECT_FLOAT_EQ(label->getContentSize().height, small.height);
    label->setString("Gold\n12345");
    EXPECT_GT(label->getContentSize().height, small.height * 1.9f);
    EXPECT_EQ(label->getStringNumLines(), 2);
    label->setString("");
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelTest, DimensionsWrapTheTextAndBecomeTheContentSize) {
    Label* label = Label::createWithTTF("one two three four five six seven", kFont, 30, Size(160, 0),
                                        TextHAlignment::Center, TextVAlignment::Top);
    ASSERT_NE(label, nullptr);
    EXPECT_GE(label->getStringNumLines(), 3);
    EXPECT_FLOAT_EQ(label->getContentSize().width, 160.0f);
    label->setDimensions(Size(400, 300));
    EXPECT_EQ(label->getContentSize(), Size(400, 300));
    EXPECT_LT(label->getStringNumLines(), 3);
    // A single word wider than the box still shows, broken between letters.
    label->setDimensions(Size(60, 0));
    label->setString("Unbreakable");
    EXPECT_GE(label->getStringNumLines(), 2);
}

TEST_F(LabelTest, ShrinkReducesTheRenderedSizeUntilTheTextFits) {
    Label* label = Label::createWithTTF("A rather long sentence for a small box", kFont, 40, Size(200, 50),
                                        TextHAlignment::Center, TextVAlignment::Center);
    ASSERT_NE(label, nullptr);
    EXPECT_FLOAT_EQ(label->getRenderedFontSize(), 40.0f);  // overflow None: drawn at the asked size
    label->setOverflow(Label::Overflow::Shrink);
    EXPECT_LT(label->getRenderedFontSize(), 40.0f);
    EXPECT_GT(label->getRenderedFontSize(), 5.0f);
    EXPECT_FLOAT_EQ(label->getFontSize(), 40.0f);
    EXPECT_EQ(label->getContentSize(), Size(200, 50));
    TextLayout check;
    ASSERT_TRUE(check.layout(label->getString(), kFont, label->getRenderedFontSize(), 200));
    EXPECT_LE(check.getTextSize().height, 50.5f);
    label->setString("Fits");
    EXPECT_FLOAT_EQ(label->getRenderedFontSize(), 40.0f);
}

TEST_F(LabelTest, EveryScriptOfTheGameFindsItsGlyphsInTheFontFolder) {
    const struct {
        const char* language;
        const char* text;
        const char* fallbackFile;  // "" when the requested font has every glyph
    } cases[] = {
        {"English", "Play again", ""},
        {"Russian", "Новая игра", ""},
        {"Arabic", "لعبة جديدة", ""},
        {"Persian", "بازی جدید", ""},
        {"Hindi", "नया खेल", "Lohit-Devanagari.ttf"},
        {"Thai", "เกมใหม่", "Garuda.ttf"},
        {"Japanese", "新しいゲーム", "DroidSansFallbackFull.ttf"},
        {"Korean", "새 게임", "LexiGulim.ttf"},
        {"Chinese", "新游戏", "DroidSansFallbackFull.ttf"},
    };
    for (const auto& c : cases) {
        TextLayout layout;
        ASSERT_TRUE(layout.layout(c.text, kFont, 36, 0)) << c.language;
        EXPECT_FALSE(layout.hasMissingGlyphs()) << c.language;
        Label* label = Label::createWithTTF(c.text, kFont, 36);
        ASSERT_NE(label, nullptr) << c.language;
        if (*c.fallbackFile != '\0') {
            EXPECT_TRUE(usesFontFile(*label, c.fallbackFile)) << c.language;
            EXPECT_FALSE(usesFontFile(*label, "arial.ttf")) << c.language;  // no glyph of it drawn
        } else {
            EXPECT_EQ(label->getFontsUsed().size(), 1u) << c.language;
            EXPECT_TRUE(usesFontFile(*label, "arial.ttf")) << c.language;
        }
    }
    // Mixed text takes each run from its own font.
    Label* mixed = Label::createWithTTF("Score नया 新", kFont, 36);
    ASSERT_NE(mixed, nullptr);
    EXPECT_EQ(mixed->getFontsUsed().size(), 3u);
}

TEST_F(LabelTest, RightToLeftTextIsLaidOutInVisualOrder) {
    // "abc" then Arabic: in a left-to-right paragraph the Latin run comes first (leftmost);
    // in a right-to-left paragraph (it starts with Arabic) the Arabic run is on the right.
    TextLayout ltr;
    ASSERT_TRUE(ltr.layout("abc لعبة", kFont, 30, 0));
    TextLayout rtl;
    ASSERT_TRUE(rtl.layout("لعبة abc", kFont, 30, 0));
    ASSERT_EQ(ltr.getLines().size(), 1u);
    ASSERT_EQ(rtl.getLines().size(), 1u);
    const auto& l = ltr.getLines()[0].glyphs;
    const auto& r = rtl.getLines()[0].glyphs;
    ASSERT_FALSE(l.empty());
    ASSERT_FALSE(r.empty());
    // The glyph of 'a' is the same in both; find where it sits.
    const std::uint32_t a = l.front().index;
    const auto inRtl = std::find_if(r.begin(), r.end(), [a](const TextLayout::Glyph& g) { return g.index == a; });
    ASSERT_NE(inRtl, r.end());
    EXPECT_LT(inRtl->x, rtl.getLines()[0].width / 2);  // Latin on the left of the Arabic
    // Arabic letters join: the shaped word is narrower than its isolated letters side by side.
    TextLayout joined;
    TextLayout isolated;
    ASSERT_TRUE(joined.layout("لعبة", kFont, 30, 0));
    ASSERT_TRUE(isolated.layout("ل ع ب ة", kFont, 30, 0));
    EXPECT_LT(joined.getTextSize().width, isolated.getTextSize().width * 0.8f);
}

TEST_F(LabelTest, FontChangeKeepsTheSizeAndABadFontIsRefused) {
    writeText("fonts/readme.txt", "not a font");
    Label* label = Label::createWithTTF("Text", kFont, 42);
    ASSERT_NE(label, nullptr);
    ASSERT_TRUE(label->setFontFile("fonts/fallback-2-Garuda.ttf"));
    EXPECT_FLOAT_EQ(label->getFontSize(), 42.0f);
    EXPECT_TRUE(usesFontFile(*label, "Garuda.ttf"));
    engine::LogCapture log;
    EXPECT_FALSE(label->setFontFile("fonts/missing.ttf"));
    EXPECT_EQ(label->getFontFile(), "fonts/fallback-2-Garuda.ttf");
    EXPECT_EQ(Label::createWithTTF("x", "fonts/readme.txt", 20), nullptr);
    EXPECT_TRUE(log.contains("cannot use the font fonts/missing.ttf"));
}

TEST_F(LabelTest, TextureIsKeptUntilTheTextChanges) {
    engine::RefPtr<Label> label(Label::createWithTTF("Cached", kFont, 30));
    ASSERT_TRUE(label);
    m_harness.stepFrames(1);  // drains the pool: the label holds the only reference to its texture
    const engine::RefPtr<engine::Texture2D> before(label->getTexture());
    ASSERT_TRUE(before);
    const std::uint64_t version = before->getContentVersion();
    label->setColor(engine::Color3B(255, 0, 0));
    label->setOpacity(100);
    label->setString("Cached");
    EXPECT_EQ(label->getTexture(), before.get());
    EXPECT_EQ(before->getContentVersion(), version);
    label->setString("Changed");
    EXPECT_TRUE(label->getTexture() != before.get() || before->getContentVersion() != version);
    // The rendered text has ink: some pixel is opaque, the corners are clear.
    const engine::Image& image = label->getTexture()->getImage();
    bool ink = false;
    for (std::size_t i = 3; i < image.getData().size(); i += 4) ink = ink || image.getData()[i] > 200;
    EXPECT_TRUE(ink);
    EXPECT_EQ(image.getPixel(0, 0).a, 0);
}

TEST_F(LabelTest, HugeFontSizesAndBoxesAreBoundedBeforeAnyBitmapIsMade) {
    engine::LogCapture log;
    engine::RefPtr<Label> huge(Label::createWithTTF("WWWW", kFont, 20000.0f));
    ASSERT_TRUE(huge);
    EXPECT_FLOAT_EQ(huge->getFontSize(), Label::kMaxFontSize);
    EXPECT_TRUE(log.contains("font size 20000 lowered to 512"));
    huge->setFontSize(1.0e30f);
    EXPECT_FLOAT_EQ(huge->getFontSize(), Label::kMaxFontSize);
    ASSERT_TRUE(huge->getTexture());
    EXPECT_LE(huge->getTexture()->getPixelsHigh(), 4096);

    engine::RefPtr<Label> wide(Label::createWithTTF("box", kFont, 20.0f, Size(100000.0f, 50.0f)));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->getTexture(), nullptr);
    EXPECT_TRUE(log.contains("past the largest texture side"));
}

TEST_F(LabelTest, AtContentScaleTwoTheTextIsRenderedAtTwiceThePixelsInTheSameBox) {
    engine::Director* director = engine::Director::getInstance();
    struct Seen {
        Size content;
        Size texturePoints;
        int pixelsWide;
        int pixelsHigh;
        int inked;
    };
    auto render = [&](float scale) {
        director->setContentScaleFactor(scale);
        Label* label = Label::createWithTTF("Moves 123", kFont, 32);
        Seen seen{};
        if (label == nullptr || label->getTexture() == nullptr) {
            ADD_FAILURE() << "no label texture at scale " << scale;
            return seen;
        }
        engine::Texture2D* texture = label->getTexture();
        seen = Seen{label->getContentSize(), texture->getContentSize(), texture->getPixelsWide(),
                    texture->getPixelsHigh(), 0};
        const std::vector<std::uint8_t>& px = texture->getImage().getData();
        for (std::size_t i = 3; i < px.size(); i += 4) {
            seen.inked += px[i] > 128 ? 1 : 0;
        }
        return seen;
    };
    const Seen design = render(1.0f);
    const Seen doubled = render(2.0f);
    director->setContentScaleFactor(1.0f);
    EXPECT_EQ(doubled.content, design.content);
    // Bitmaps round up to whole pixels: within one pixel of twice the design bitmap.
    EXPECT_NEAR(doubled.texturePoints.width, design.texturePoints.width, 1.0f);
    EXPECT_NEAR(doubled.texturePoints.height, design.texturePoints.height, 1.0f);
    EXPECT_NEAR(doubled.pixelsWide, 2 * design.pixelsWide, 1);
    EXPECT_NEAR(doubled.pixelsHigh, 2 * design.pixelsHigh, 1);
    // The glyphs are drawn at the larger size, not left at the corner of a larger bitmap.
    EXPECT_GT(doubled.inked, 3 * design.inked);
}
