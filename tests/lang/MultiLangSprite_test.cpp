#include "lang/MultiLangSprite.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "lang/MultiLangManager.h"
#include "lang/support/LangFolder.h"

namespace {

class MultiLangSpriteTest : public langtest::LangFolder {
protected:
    void SetUp() override {
        LangFolder::SetUp();
        writeSupport(R"([{"type":"english"},{"type":"chinese"},{"type":"chinese_tradition"},{"type":"japanese"},)"
                     R"({"type":"french"},{"type":"korean"}])");
        m_manager = startWith(LANG_ENGLISH);
    }
    /// Adds the frame "<folder>/<file>" (a small picture of its own).
    static engine::SpriteFrame* addFrame(const std::string& folder, const std::string& file) {
        engine::Texture2D* texture = engine::Texture2D::createWithImage(solid(8, 8, engine::Color4B(1, 2, 3, 255)));
        engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, 8, 8));
        engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, folder + "/" + file);
        return frame;
    }

    MultiLangManager* m_manager = nullptr;
};

}  // namespace

TEST_F(MultiLangSpriteTest, TitlePicturesFallBackAlongTheirLanguageChain) {
    struct Case {
        GameLanguage language;
        std::vector<std::string> folders;  // languages that have the picture
        const char* expected;
    };
    const Case cases[] = {
        {LANG_ENGLISH, {"english", "chinese"}, "english/reward.png"},
        {LANG_ENGLISH, {"chinese"}, "english/reward.png"},  // the last candidate, even when missing
        {LANG_CHINESE_TRADITION, {"chinese_tradition", "chinese"}, "chinese_tradition/reward.png"},
        {LANG_CHINESE_TRADITION, {"chinese", "english"}, "chinese/reward.png"},
        {LANG_CHINESE_TRADITION, {"japanese"}, "english/reward.png"},
        {LANG_JAPANESE, {"japanese", "chinese"}, "japanese/reward.png"},
        {LANG_JAPANESE, {"chinese_tradition", "chinese"}, "chinese_tradition/reward.png"},
        {LANG_JAPANESE, {"chinese", "english"}, "chinese/reward.png"},
        {LANG_JAPANESE, {"english"}, "english/reward.png"},
        {LANG_JAPANESE, {}, "english/reward.png"},
        {LANG_CHINESE, {"chinese", "english"}, "chinese/reward.png"},
        {LANG_CHINESE, {"chinese_tradition"}, "english/reward.png"},
        {LANG_FRENCH, {"french", "english"}, "french/reward.png"},
        {LANG_FRENCH, {"chinese"}, "english/reward.png"},
        {LANG_KOREAN, {"japanese", "chinese"}, "english/reward.png"},
    };
    for (const Case& c : cases) {
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        for (const std::string& folder : c.folders) {
            addFrame(folder, "reward.png");
        }
        m_manager->loadLanguage(c.language, false);
        EXPECT_EQ(MultiLangSprite::getLanguageTitle(TITLE_REWARD), c.expected)
            << MultiLangManager::toString(c.language, false) << " with " << c.folders.size() << " pictures";
    }
}

TEST_F(MultiLangSpriteTest, EachTitleNamesItsPictureAndLayerImagesLiveUnderTheLanguageFolder) {
    EXPECT_EQ(MultiLangSprite::getLanguageTitle(TITLE_NEW_BEST), "english/newbest.png");
    EXPECT_EQ(MultiLangSprite::getLanguageTitle(TITLE_CLASSIC_CHALLENGE), "english/classic_challenge_title.png");
    EXPECT_EQ(MultiLangSprite::getLanguageTitle(TITLE_CLASSIC_CUP), "english/classic_cup_title.png");
    EXPECT_EQ(MultiLangSprite::getLanguageTitle(TITLE_REWARD), "english/reward.png");
    EXPECT_EQ(MultiLangSprite::getLanguageTitle(static_cast<LanguageTitle>(9)), "");
    m_manager->loadLanguage(LANG_CHINESE_TRADITION, false);
    EXPECT_EQ(MultiLangSprite::getMultiLangSpriteFrame("btn_play.png"), "language/chinese_tradition/btn_play.png");
}

TEST_F(MultiLangSpriteTest, ALanguageChangeShowsTheNewLanguagesPictureWhenOneExists) {
    engine::SpriteFrame* english = addFrame("english", "newbest.png");
    engine::SpriteFrame* chinese = addFrame("chinese", "newbest.png");
    engine::RefPtr<MultiLangSprite> sprite(MultiLangSprite::create(TITLE_NEW_BEST));
    engine::RefPtr<MultiLangSprite> early(MultiLangSprite::create(TITLE_CLASSIC_CUP));  // no picture yet
    engine::AutoreleasePool::mainPool().clear();
    ASSERT_TRUE(sprite);
    ASSERT_TRUE(early);
    EXPECT_EQ(sprite->getSpriteFrame(), english);
    EXPECT_EQ(early->getSpriteFrame(), nullptr);

    m_manager->changeLanguage(LANG_JAPANESE);  // japanese, chinese_tradition: missing; chinese: found
    EXPECT_EQ(sprite->getSpriteFrame(), chinese);

    engine::SpriteFrame* cup = addFrame("english", "classic_cup_title.png");
    m_manager->changeLanguage(LANG_KOREAN);  // no Korean picture: the English one
    EXPECT_EQ(sprite->getSpriteFrame(), english);
    EXPECT_EQ(early->getSpriteFrame(), cup);
    EXPECT_EQ(early->getTitle(), TITLE_CLASSIC_CUP);
}
