#include "lang/MultiLangLabelTTF.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/Label.h"
#include "engine/render/Scale9Sprite.h"
#include "lang/MultiLangManager.h"
#include "lang/support/LangFolder.h"

using engine::RefPtr;
using engine::TextHAlignment;
using engine::TextVAlignment;

namespace {

constexpr const char* kLongFrench = "Commencer une nouvelle partie maintenant";

// English and French tables and the Debian fonts as "fonts/arial.ttf" with its fallbacks.
class MultiLangLabelTTFTest : public langtest::LangFolder {
protected:
    void SetUp() override {
        LangFolder::SetUp();
        installFonts();
        writeSupport(R"([{"type":"english"},{"type":"french"}])");
        writeTable("english", {{"lbl_go", "Go"}, {"lbl_title", "Settings"}});
        writeTable("french", {{"lbl_go", kLongFrench}, {"lbl_title", "Paramètres"}});
        m_manager = startWith(LANG_ENGLISH);
        engine::FileUtils::getInstance()->createDirectory(m_root + "ui");
    }
    static float naturalWidth(const std::string& text, float size) {
        engine::Label* label = engine::Label::createWithTTF(text, "fonts/arial.ttf", size);
        return label == nullptr ? 0.0f : label->getContentSize().width;
    }
    static RefPtr<MultiLangLabelTTF> keep(MultiLangLabelTTF* label) {
        RefPtr<MultiLangLabelTTF> held(label);
        engine::AutoreleasePool::mainPool().clear();
        return held;
    }

    MultiLangManager* m_manager = nullptr;
};

}  // namespace

TEST_F(MultiLangLabelTTFTest, TheTextIsTheKeysTranslationWithSeparatorAndSuffix) {
    RefPtr<MultiLangLabelTTF> label = keep(MultiLangLabelTTF::create("lbl_title", 30.0f));
    ASSERT_TRUE(label);
    EXPECT_EQ(label->getString(), "Settings");
    EXPECT_EQ(label->getFontFile(), "fonts/arial.ttf");
    label->addSuffix("3", " x");
    EXPECT_EQ(label->getString(), "Settings x3");
    label->refreshSuffix("4");
    EXPECT_EQ(label->getString(), "Settings x4");
    label->setKey("lbl_never_translated");
    EXPECT_EQ(label->getString(), "lbl_never_translated x4");
    m_manager->changeLanguage(LANG_FRENCH);
    EXPECT_EQ(label->getString(), "lbl_never_translated x4");
    label->setKey("lbl_title");
    EXPECT_EQ(label->getString(), "Paramètres x4");
}

TEST_F(MultiLangLabelTTFTest, TheWidthLimitScalesALongTranslationDownAndTheScaleStays) {
    const float frenchWidth = naturalWidth(kLongFrench, 38.0f);
    ASSERT_GT(frenchWidth, 0.0f);
    RefPtr<MultiLangLabelTTF> label = keep(MultiLangLabelTTF::create("lbl_go"));
    RefPtr<MultiLangLabelTTF> roomy = keep(MultiLangLabelTTF::create("lbl_go"));
    label->setMaxLabelWidth(frenchWidth * 2.0f / 3.0f);
    roomy->setMaxLabelWidth(frenchWidth * 2.0f);
    EXPECT_FLOAT_EQ(label->getScale(), 1.0f);

    m_manager->changeLanguage(LANG_FRENCH);
    EXPECT_NEAR(label->getScaleX(), 2.0f / 3.0f, 1e-4f);
    EXPECT_NEAR(label->getScaleY(), 2.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(roomy->getScale(), 1.0f);

    m_manager->changeLanguage(LANG_ENGLISH);  // "Go" fits, the last scale is kept
    EXPECT_EQ(label->getString(), "Go");
    EXPECT_NEAR(label->getScale(), 2.0f / 3.0f, 1e-4f);
}

TEST_F(MultiLangLabelTTFTest, UnderlineShadowAndCallbackFollowALanguageChange) {
    writePng("ui/line.png", solid(4, 4, engine::Color4B(255, 255, 255, 255)));
    RefPtr<MultiLangLabelTTF> label = keep(MultiLangLabelTTF::createUnderline("lbl_go", 30.0f, "ui/line.png", 3.0f, 1));
    ASSERT_TRUE(label);
    ASSERT_NE(label->getUnderline(), nullptr);
    label->addShadow(engine::Color3B::black(), 128, engine::Vec2(2.0f, -3.0f));
    ASSERT_NE(label->getShadow(), nullptr);
    label->setMaxLabelWidth(naturalWidth(kLongFrench, 30.0f) / 2.0f);
    std::vector<std::string> calls;
    label->setChangeLangCallback([&calls, &label](MultiLangLabelTTF* sender) {
        calls.push_back(sender == label.get() ? sender->getString() : "another label");
    });

    m_manager->changeLanguage(LANG_FRENCH);
    const engine::Size size = label->getContentSize();
    EXPECT_EQ(calls, std::vector<std::string>{kLongFrench});
    EXPECT_FLOAT_EQ(label->getUnderline()->getPreferredSize().width, size.width);
    EXPECT_FLOAT_EQ(label->getUnderline()->getPreferredSize().height, 3.0f);
    EXPECT_FLOAT_EQ(label->getUnderline()->getPositionX(), size.width / 2.0f);
    engine::Label* shadow = label->getShadow();
    EXPECT_EQ(shadow->getString(), kLongFrench);
    EXPECT_FLOAT_EQ(shadow->getPositionX(), 2.0f + size.width / 2.0f);
    EXPECT_FLOAT_EQ(shadow->getPositionY(), -3.0f + size.height / 2.0f);
    EXPECT_EQ(shadow->getOpacity(), 128);
    // The shadow is a child of the scaled label: it must not be scaled a second time.
    EXPECT_NEAR(label->getScale(), 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(shadow->getScale(), 1.0f);
}

TEST_F(MultiLangLabelTTFTest, UnderlinesComeFromAnImageOrASpriteFrameOnly) {
    writeSheet("ui/lines", {"ui/line_frame.png"});
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ui/lines.plist"));
    writePng("ui/line.png", solid(4, 4, engine::Color4B(255, 255, 255, 255)));
    struct Case {
        const char* image;
        int kind;
        bool underlined;
    };
    const Case cases[] = {
        {"ui/line.png", 1, true},  {"ui/line_frame.png", 2, true}, {"ui/line.png", 2, false},
        {"ui/line.png", 0, false}, {"ui/line.png", 3, false},
    };
    for (const Case& c : cases) {
        RefPtr<MultiLangLabelTTF> label =
            keep(MultiLangLabelTTF::createUnderline("lbl_go", 30.0f, c.image, 2.0f, c.kind));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getUnderline() != nullptr, c.underlined) << c.image << " kind " << c.kind;
        EXPECT_EQ(label->getColor(), engine::Color3B::white());
    }
}

TEST_F(MultiLangLabelTTFTest, NumberedAlignmentsMapToHorizontalAndVertical) {
    struct Case {
        int alignment;
        TextHAlignment h;
        TextVAlignment v;
    };
    const Case cases[] = {
        {1, TextHAlignment::Left, TextVAlignment::Center},   {2, TextHAlignment::Left, TextVAlignment::Bottom},
        {3, TextHAlignment::Center, TextVAlignment::Top},    {4, TextHAlignment::Center, TextVAlignment::Center},
        {5, TextHAlignment::Center, TextVAlignment::Bottom}, {6, TextHAlignment::Right, TextVAlignment::Top},
        {7, TextHAlignment::Right, TextVAlignment::Center},  {8, TextHAlignment::Right, TextVAlignment::Bottom},
        {0, TextHAlignment::Left, TextVAlignment::Top},      {9, TextHAlignment::Left, TextVAlignment::Top},
    };
    for (const Case& c : cases) {
        RefPtr<MultiLangLabelTTF> label =
            keep(MultiLangLabelTTF::create("lbl_go", 30.0f, engine::Size(200.0f, 60.0f), c.alignment));
        ASSERT_TRUE(label);
        EXPECT_EQ(label->getHorizontalAlignment(), c.h) << c.alignment;
        EXPECT_EQ(label->getVerticalAlignment(), c.v) << c.alignment;
        EXPECT_EQ(label->getDimensions().width, 200.0f);
    }
}
