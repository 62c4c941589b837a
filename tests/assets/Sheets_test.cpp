// The built interface sheets ("GameScene", "common"), read the way the game reads them: through
// the resource folder's search path, the data decode hook and the image decryption.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestHarness.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

struct Sheet {
    const char* plist;
    std::vector<std::string> frames;  // every name the code looks up in it
};

std::vector<std::string> numbered(const std::string& prefix, int first, int last) {
    std::vector<std::string> names;
    for (int i = first; i <= last; ++i) {
        names.push_back(prefix + std::to_string(i) + ".png");
    }
    return names;
}

std::vector<Sheet> sheets() {
    std::vector<std::string> game = {"game_img_num_y_symble.png", "game_img_num_g_symble.png", "game_icon_coin.png",
                                     "card_img_light_hint.png",   "classic_game_card_shadow.png",
                                     "game_img_eff_rain.png",     "game_img_eff_snow.png",
                                     "win_img_star_1.png",        "win_img_star_2.png",
                                     "cwin_img_crown_1.png",      "cwin_img_num_3.png"};
    for (const auto& part : {numbered("game_img_num_y_", 0, 9), numbered("game_img_num_g_", 0, 9),
                             numbered("card_img_num_", 0, 9), numbered("win_img_num_", 1, 2)}) {
        game.insert(game.end(), part.begin(), part.end());
    }
    return {
        {"GameScene.plist", game},
        {"common.plist",
         {"common/circle_progress.png", "common/classic_com_shadow.png", "common/classic_set_offbg.png",
          "common/classic_set_onbg.png", "common/classic_set_btn_switch.png", "common/classic_com_selectbg.png",
          "common/classic_com_select.png", "common/classic_com_line_gray.png", "common_img_alpha.png"}},
    };
}

// Frames shown as nine-slice sprites: sliced as their stored rectangle, so they must be whole.
const char* const kNineSlice[] = {"card_img_light_hint.png", "classic_game_card_shadow.png",
                                  "common/classic_com_shadow.png", "common/classic_com_line_gray.png",
                                  "common_img_alpha.png"};

class SheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const Sheet& sheet : sheets()) {
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet.plist))
                << "build the resources first: " << sheet.plist << " in " << BRAMBLETON_RESOURCE_DIR;
        }
    }
    void TearDown() override {
        for (const Sheet& sheet : sheets()) {
            SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(sheet.plist);
        }
    }

    static const SpriteFrame* frame(const std::string& name) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        return cache->hasSpriteFrame(name) ? cache->getSpriteFrameByName(name) : nullptr;
    }

    engine::TestHarness m_harness;
    assettest::BuiltResources m_resources;
};

}  // namespace

TEST_F(SheetsTest, EveryFrameTheCodeLooksUpIsInItsSheetAndTheTexturesFit2048) {
    for (const Sheet& sheet : sheets()) {
        const engine::Texture2D* texture = nullptr;
        for (const std::string& name : sheet.frames) {
            const SpriteFrame* f = frame(name);
            ASSERT_NE(f, nullptr) << name << " missing from " << sheet.plist;
            if (texture == nullptr) {
                texture = f->getTexture();
            }
            EXPECT_EQ(f->getTexture(), texture) << name << " is not in " << sheet.plist;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_LE(texture->getImage().getWidth(), 2048) << sheet.plist;
        EXPECT_LE(texture->getImage().getHeight(), 2048) << sheet.plist;
    }
}

TEST_F(SheetsTest, NineSliceFramesAreStoredWhole) {
    for (const char* name : kNineSlice) {
        const SpriteFrame* f = frame(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->getRect().size.width, f->getOriginalSize().width) << name;
        EXPECT_EQ(f->getRect().size.height, f->getOriginalSize().height) << name;
        EXPECT_FALSE(f->isRotated()) << name;
    }
    // The touch blocker is sliced with cap insets (4, 4, 1, 1); the separator is drawn 428 x 2.
    const SpriteFrame* blocker = frame("common_img_alpha.png");
    const SpriteFrame* line = frame("common/classic_com_line_gray.png");
    ASSERT_TRUE(blocker != nullptr && line != nullptr);
    EXPECT_GE(blocker->getOriginalSize().width, 9.0f);
    EXPECT_GE(blocker->getOriginalSize().height, 9.0f);
    EXPECT_EQ(line->getOriginalSize().height, 2.0f);
}

TEST_F(SheetsTest, TableFramesFitTheCardGeometry) {
    // The hint frame reaches 6 above a card's top and 5 below its bottom: 130 + 11 + 3.
    const SpriteFrame* hint = frame("card_img_light_hint.png");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->getOriginalSize().height, 130.0f + 14.0f);
    EXPECT_GT(hint->getOriginalSize().width, 92.0f);
    // Two stock digits overlap by 13 points; each digit must be wider than that.
    const SpriteFrame* zero = frame("card_img_num_0.png");
    ASSERT_NE(zero, nullptr);
    for (const std::string& name : numbered("card_img_num_", 0, 9)) {
        const SpriteFrame* digit = frame(name);
        ASSERT_NE(digit, nullptr) << name;
        EXPECT_GT(digit->getOriginalSize().width, 13.0f) << name;
        EXPECT_EQ(digit->getOriginalSize().width, zero->getOriginalSize().width) << name;
    }
    // Switch knob: centred 14 above its picture's centre, so the picture is 28 taller than wide.
    const SpriteFrame* knob = frame("common/classic_set_btn_switch.png");
    ASSERT_NE(knob, nullptr);
    EXPECT_EQ(knob->getOriginalSize().height - knob->getOriginalSize().width, 28.0f);
}
