// The localised title pictures: the 28 language sheets and the win and daily-result titles of
// the "GameScene" sheet, read the way the game reads them (search path, data decode hook, image
// decryption) into the engine's sprite-frame cache.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestHarness.h"
#include "lang/GameLanguage.h"
#include "lang/MultiLangManager.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

const char* const kTitles[] = {"newbest.png", "classic_challenge_title.png", "classic_cup_title.png", "reward.png"};

// Languages written in different scripts (or the same script with different words), whose
// titles can never be the same picture: a title drawn without its lettering would be.
const int kDistinctScripts[] = {LANG_ENGLISH,   LANG_CHINESE, LANG_CHINESE_TRADITION, LANG_JAPANESE, LANG_KOREAN,
                                LANG_RUSSIAN,   LANG_ARABIC,  LANG_PERSIAN,           LANG_THAI,     LANG_HINDI,
                                LANG_VIETNAMESE};

// The languages whose win dialog shows its own title (the others keep the English one).
const char* const kWinCodes[] = {"en", "ar", "zhs", "zht", "de", "es", "fa", "fr",
                                 "id", "it", "ja",  "ko",  "pt", "ru", "tr"};

std::string fileOf(int language) {
    return MultiLangManager::toString(language, false);
}
std::string codeOf(int language) {
    return MultiLangManager::toString(language, true);
}

class LanguageSheetsTest : public ::testing::Test {
protected:
    void TearDown() override { SpriteFrameCache::getInstance()->removeSpriteFrames(); }

    static const SpriteFrame* frame(const std::string& name) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        return cache->hasSpriteFrame(name) ? cache->getSpriteFrameByName(name) : nullptr;
    }

    /// The frame's size, offset and pixels, as one string (empty when there is no such frame).
    static std::string picture(const std::string& name) {
        const SpriteFrame* f = frame(name);
        if (f == nullptr) {
            return std::string();
        }
        const engine::Image& image = f->getTexture()->getImage();
        const engine::Rect& rect = f->getRect();
        std::string bytes = std::to_string(f->getOriginalSize().width) + "x" +
                            std::to_string(f->getOriginalSize().height) + "@" + std::to_string(f->getOffset().x) + "," +
                            std::to_string(f->getOffset().y) + ":";
        for (int y = static_cast<int>(rect.origin.y); y < static_cast<int>(rect.origin.y + rect.size.height); ++y) {
            for (int x = static_cast<int>(rect.origin.x); x < static_cast<int>(rect.origin.x + rect.size.width); ++x) {
                const engine::Color4B p = image.getPixel(x, y);
                bytes +=
                    {static_cast<char>(p.r), static_cast<char>(p.g), static_cast<char>(p.b), static_cast<char>(p.a)};
            }
        }
        return bytes;
    }

    /// Every name's picture differs from `english`'s, and the pictures of `distinct` differ
    /// pairwise (names by index into `names`).
    static void expectLettered(const std::vector<std::string>& names, const std::string& english,
                               const std::vector<std::size_t>& distinct) {
        const std::string reference = picture(english);
        ASSERT_FALSE(reference.empty()) << english;
        for (const std::string& name : names) {
            if (name != english) {
                EXPECT_NE(picture(name), reference) << name << " is a copy of " << english;
            }
        }
        for (std::size_t i = 0; i < distinct.size(); ++i) {
            for (std::size_t j = i + 1; j < distinct.size(); ++j) {
                EXPECT_NE(picture(names[distinct[i]]), picture(names[distinct[j]]))
                    << names[distinct[i]] << " and " << names[distinct[j]] << " are the same picture";
            }
        }
    }

    engine::TestHarness m_harness;
    assettest::BuiltResources m_resources;
};

}  // namespace

TEST_F(LanguageSheetsTest, EverySheetHoldsItsFourTitlesUnderBothLookupNames) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        const std::string file = fileOf(language);
        const std::string plist = "language/" + file + ".plist";
        ASSERT_TRUE(cache->addSpriteFramesWithFile(plist)) << "build the resources first: " << plist;
        for (const char* title : kTitles) {
            // The title sprite asks for "<file>/<title>", the layers' localised images for
            // "language/<file>/<title>": both must be the same picture.
            const SpriteFrame* sprite = frame(file + "/" + title);
            const SpriteFrame* layer = frame("language/" + file + "/" + title);
            ASSERT_NE(sprite, nullptr) << file << "/" << title;
            ASSERT_NE(layer, nullptr) << "language/" << file << "/" << title;
            EXPECT_EQ(sprite->getTexture(), layer->getTexture()) << file << "/" << title;
            EXPECT_EQ(sprite->getRect(), layer->getRect()) << file << "/" << title;
            EXPECT_EQ(sprite->getOffset(), layer->getOffset()) << file << "/" << title;
            EXPECT_EQ(sprite->getOriginalSize(), layer->getOriginalSize()) << file << "/" << title;
            EXPECT_GT(sprite->getRect().size.width, 0.0f) << file << "/" << title;
        }
        // The language dialog releases the other languages' sheets: nothing may be left behind.
        cache->removeSpriteFramesFromFile(plist);
        EXPECT_FALSE(cache->hasSpriteFrame(file + "/" + kTitles[0])) << plist;
        EXPECT_FALSE(cache->hasSpriteFrame("language/" + file + "/" + kTitles[0])) << plist;
    }
}

TEST_F(LanguageSheetsTest, TitlesAreLetteredInEachLanguageNotCopiedFromEnglish) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        ASSERT_TRUE(cache->addSpriteFramesWithFile("language/" + fileOf(language) + ".plist")) << fileOf(language);
    }
    for (const char* title : kTitles) {
        std::vector<std::string> names;
        for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
            names.push_back(fileOf(language) + "/" + title);
        }
        std::vector<std::size_t> distinct(std::begin(kDistinctScripts), std::end(kDistinctScripts));
        expectLettered(names, names[LANG_ENGLISH], distinct);
    }
}

TEST_F(LanguageSheetsTest, GameSceneHasTheWinAndDailyResultTitlesOfEveryCodeTheDialogsAskFor) {
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("GameScene.plist"))
        << "build the resources first: GameScene.plist";
    std::vector<std::string> win;
    for (const char* code : kWinCodes) {
        win.push_back(std::string("win_img_title_") + code + ".png");
        EXPECT_NE(frame(win.back()), nullptr) << win.back();
    }
    std::vector<std::size_t> allWin;
    for (std::size_t i = 0; i < win.size(); ++i) {
        allWin.push_back(i);
    }
    expectLettered(win, "win_img_title_en.png", allWin);

    std::vector<std::string> daily;
    for (int language = 0; language < MultiLangManager::kLanguageCount; ++language) {
        daily.push_back("cwin_img_title_" + codeOf(language) + ".png");
        EXPECT_NE(frame(daily.back()), nullptr) << daily.back();
    }
    std::vector<std::size_t> distinct(std::begin(kDistinctScripts), std::end(kDistinctScripts));
    expectLettered(daily, "cwin_img_title_en.png", distinct);
}
