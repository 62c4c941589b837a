// The dialog sheets ("LayerChalleng", "LayerTheme", "LayerGuide", "LayerRate"), read the way the
// dialogs read them: through the resource folder's search path, the data decode hook and the
// image decryption.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/TestHarness.h"

using engine::SpriteFrame;
using engine::SpriteFrameCache;

namespace {

// The pattern with its "%d" replaced by n (a plain name is returned as it is).
std::string printf1(const char* pattern, int n) {
    // A copy is edited because the pattern is a string literal. Just the first "%d" is replaced,
    // so a pattern with two would keep the second one in the name.
    std::string name = pattern;
    const std::size_t at = name.find("%d");
    if (at != std::string::npos) {
        // The 2 is the length of "%d". With n = -1, "classic_themes_btn_bg%d.png" becomes
        // "classic_themes_btn_bg-1.png", so the minus sign is part of the frame name.
        name.replace(at, 2, std::to_string(n));
    }
    return name;
}

// A frame name pattern with its range, the sheet that must hold it, and the size the dialog lays
// it out at (0: any size).
struct Names {
    const char* plist;
    const char* pattern;  // printf with one %d, or a plain name
    // The range is inclusive at both ends and may start below zero. A plain name uses 0 to 0,
    // which makes the loop run exactly once.
    int first;
    int last;
    // A width of 0 switches off both size checks, so a height given without a width would not be
    // compared.
    float width;
    float height;
};

// A row stands for last - first + 1 names: the theme thumbnails from -1 to 23 are 25 of them. A
// new row also needs its sheet in kSheets, or its frames are never loaded.
const Names kNames[] = {
    {"LayerChalleng.plist", "LayerChalleng/classic_challenge_datebg2.png", 0, 0, 0, 0},
    {"LayerChalleng.plist", "LayerChalleng/classic_challenge_crown.png", 0, 0, 0, 0},
    {"LayerChalleng.plist", "LayerChalleng/cup/classic_challenge_cup_2021_%d.png", 1, 12, 0, 0},
    {"LayerChalleng.plist", "LayerChalleng/cup/classic_challenge_cup_2021_%d_empty.png", 1, 12, 0, 0},
    {"LayerTheme.plist", "LayerTheme/classic_themes_tab1_%d.png", 1, 2, 0, 0},
    {"LayerTheme.plist", "LayerTheme/classic_themes_tab2_%d.png", 1, 2, 0, 0},
    {"LayerTheme.plist", "LayerTheme/classic_themes_tab3_%d.png", 1, 2, 0, 0},
    {"LayerTheme.plist", "LayerTheme/classic_themes_tab4_%d.png", 1, 2, 0, 0},
    {"LayerTheme.plist", "LayerTheme/table/classic_themes_btn_bg%d.png", -1, 23, 183, 267},
    {"LayerTheme.plist", "LayerTheme/table/classic_themes_mask.png", 0, 0, 165, 249},
    {"LayerTheme.plist", "LayerTheme/cardface/classic_themes_progressbar.png", 0, 0, 0, 0},
    {"LayerTheme.plist", "LayerTheme/eff/classic_themes_btn_ef%d.png", 0, 2, 183, 267},
    {"LayerGuide.plist", "LayerGuide/classic_rule_pic%d.jpg", 1, 6, 0, 0},
    {"LayerRate.plist", "LayerRate/rate_star_on.png", 0, 0, 0, 0},
    {"LayerRate.plist", "LayerRate/rate_star_off.png", 0, 0, 0, 0},
    {"LayerRate.plist", "LayerRate/rate_heart.png", 0, 0, 0, 0},
    {"LayerRate.plist", "LayerRate/rate_check_off.png", 0, 0, 0, 0},
    {"LayerRate.plist", "LayerRate/rate_check_on.png", 0, 0, 0, 0},
};

// SetUp and TearDown both walk this list, so a sheet added here is loaded before each test and
// released after it.
const char* const kSheets[] = {"LayerChalleng.plist", "LayerTheme.plist", "LayerGuide.plist", "LayerRate.plist"};

class DialogSheetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* plist : kSheets) {
            // A failed ASSERT in SetUp makes gtest skip the test body, so a missing build is
            // reported here and not as a run of missing frames. TearDown still runs.
            ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist))
                << "build the resources first: " << plist << " in " << BRAMBLETON_RESOURCE_DIR;
        }
    }
    void TearDown() override {
        // The cache is a singleton that outlives the fixture. Without this, frames loaded here
        // could satisfy a lookup in a later test that never loaded the sheet.
        for (const char* plist : kSheets) {
            SpriteFrameCache::getInstance()->removeSpriteFramesFromFile(plist);
        }
    }

    static const SpriteFrame* frame(const std::string& name) {
        SpriteFrameCache* cache = SpriteFrameCache::getInstance();
        // Asking first turns an unknown name into nullptr, which the tests assert on so that the
        // failure points at the lookup.
        return cache->hasSpriteFrame(name) ? cache->getSpriteFrameByName(name) : nullptr;
    }

    /// The frame's stored pixels (straight RGBA, rows top to bottom), for comparing pictures.
    static std::vector<std::uint32_t> pixels(const SpriteFrame* f) {
        // There is no null check here: callers must assert the frame before passing it.
        std::vector<std::uint32_t> out;
        const engine::Image& image = f->getTexture()->getImage();
        const engine::Rect& r = f->getRect();
        // The rect is the frame's area inside the whole sheet, so x and y count from its origin.
        // Width and height are taken as they stand, which fits frames stored unrotated; the first
        // test expects that of every name in kNames.
        for (int y = 0; y < static_cast<int>(r.size.height); ++y) {
            for (int x = 0; x < static_cast<int>(r.size.width); ++x) {
                const engine::Color4B c = image.getPixel(static_cast<int>(r.origin.x) + x, static_cast<int>(r.origin.y) + y);
                // Packs a pixel as 0xRRGGBBAA: red 255, green 128, blue 0, alpha 64 gives
                // 0xFF800040. The channels are widened first because a byte would be promoted to
                // int, and 255 << 24 does not fit a signed 32-bit int. The empty cup test unpacks
                // with the same shifts, so change both together.
                out.push_back((std::uint32_t{c.r} << 24) | (std::uint32_t{c.g} << 16) | (std::uint32_t{c.b} << 8) | c.a);
            }
        }
        return out;
    }

    // Members are built in declaration order and destroyed in reverse, so the harness exists
    // before m_resources and outlasts it. Both are ready before SetUp loads the first sheet.
    engine::TestHarness m_harness;
    assettest::BuiltResources m_resources;
};

}  // namespace

TEST_F(DialogSheetsTest, EveryFrameTheDialogsLookUpIsInItsSheetAtItsCellSize) {
    for (const Names& n : kNames) {
        // Starts over for each row: the first frame found sets the texture and the rest of the row
        // must share it. For the cups, numbers 2 to 12 are compared with number 1.
        const engine::Texture2D* sheet = nullptr;
        for (int i = n.first; i <= n.last; ++i) {
            const std::string name = printf1(n.pattern, i);
            const SpriteFrame* f = frame(name);
            // Fatal because the lines below dereference f. The checks after it are EXPECTs, so one
            // wrong size does not hide the others.
            ASSERT_NE(f, nullptr) << name << " missing";
            // Each name must come from its own sheet, not from another that happens to hold it.
            if (sheet == nullptr) {
                sheet = f->getTexture();
            }
            EXPECT_EQ(f->getTexture(), sheet) << name << " is not in " << n.plist;
            EXPECT_FALSE(f->isRotated()) << name;
            // Exact float comparison is fine here, since whole numbers such as 183 and 267 have
            // exact float values.
            if (n.width > 0) {
                EXPECT_EQ(f->getOriginalSize().width, n.width) << name;
                EXPECT_EQ(f->getOriginalSize().height, n.height) << name;
            }
        }
    }
    // The guide pages show each picture at its frame size inside a pop-up on a 720-point screen.
    for (int page = 1; page <= 6; ++page) {
        const SpriteFrame* f = frame(printf1("LayerGuide/classic_rule_pic%d.jpg", page));
        ASSERT_NE(f, nullptr);
        EXPECT_LE(f->getOriginalSize().width, 600.0f);
        // The comparison is strict, so a square picture fails as well as an upright one.
        EXPECT_GT(f->getOriginalSize().width, f->getOriginalSize().height);
    }
    // Seven day cells side by side fit the calendar panel.
    const SpriteFrame* cell = frame("LayerChalleng/classic_challenge_datebg2.png");
    ASSERT_NE(cell, nullptr);
    // 680 / 7 is about 97.1, so a cell 97 wide passes (679) and one 98 wide fails (686).
    EXPECT_LE(7 * cell->getOriginalSize().width, 680.0f);
}

// Compares each picture with all earlier ones of its family, so a copy under another number is
// caught wherever it sits. The 25 thumbnails make 300 pairs.
TEST_F(DialogSheetsTest, ThumbnailsAndCupsAreDistinctPictures) {
    struct Family {
        const char* pattern;
        int first;
        int last;
    };
    const Family families[] = {
        {"LayerTheme/table/classic_themes_btn_bg%d.png", -1, 23},
        {"LayerTheme/eff/classic_themes_btn_ef%d.png", 0, 2},
        {"LayerChalleng/cup/classic_challenge_cup_2021_%d.png", 1, 12},
        {"LayerGuide/classic_rule_pic%d.jpg", 1, 6},
    };
    for (const Family& family : families) {
        std::vector<std::vector<std::uint32_t>> seen;
        for (int i = family.first; i <= family.last; ++i) {
            const SpriteFrame* f = frame(printf1(family.pattern, i));
            ASSERT_NE(f, nullptr) << printf1(family.pattern, i);
            std::vector<std::uint32_t> picture = pixels(f);
            // Vectors of different lengths are unequal, so frames with different pixel counts pass
            // as distinct. The index k leads back to the number first + k: for the thumbnails, k =
            // 0 is number -1.
            for (std::size_t k = 0; k < seen.size(); ++k) {
                EXPECT_NE(picture, seen[k]) << printf1(family.pattern, i) << " repeats "
                                            << printf1(family.pattern, family.first + static_cast<int>(k));
            }
            // Must come after the comparisons, because the move gives the pixels away.
            seen.push_back(std::move(picture));
        }
    }
}

TEST_F(DialogSheetsTest, EmptyCupIsTheUnlitTwinOfItsMonthsCup) {
    // The cup bar draws the coloured cup over the empty one: same size, same outline, none of the
    // month's colours, and well darker than the metal, so the fill level shows on a silver or
    // platinum month as much as on a gold one.
    const auto luma = [](std::uint32_t p) {
        return 0.299 * (p >> 24) + 0.587 * ((p >> 16) & 0xFF) + 0.114 * ((p >> 8) & 0xFF);
    };
    for (int month = 1; month <= 12; ++month) {
        const SpriteFrame* cup = frame(printf1("LayerChalleng/cup/classic_challenge_cup_2021_%d.png", month));
        const SpriteFrame* empty = frame(printf1("LayerChalleng/cup/classic_challenge_cup_2021_%d_empty.png", month));
        ASSERT_TRUE(cup != nullptr && empty != nullptr) << month;
        ASSERT_EQ(cup->getRect().size.width, empty->getRect().size.width) << month;
        ASSERT_EQ(cup->getRect().size.height, empty->getRect().size.height) << month;
        EXPECT_EQ(cup->getOffset().x, empty->getOffset().x) << month;
        EXPECT_EQ(cup->getOffset().y, empty->getOffset().y) << month;
        const std::vector<std::uint32_t> full = pixels(cup);
        const std::vector<std::uint32_t> unlit = pixels(empty);
        int outlineMismatches = 0;
        int coloured = 0;
        double fullLuma = 0;
        double unlitLuma = 0;
        for (std::size_t i = 0; i < full.size(); ++i) {
            outlineMismatches += (full[i] & 0xFF) != (unlit[i] & 0xFF) ? 1 : 0;
            if ((unlit[i] & 0xFF) < 255) {
                continue;  // the soft rim mixes with whatever lies behind
            }
            const int r = static_cast<int>(unlit[i] >> 24);
            const int g = static_cast<int>((unlit[i] >> 16) & 0xFF);
            const int b = static_cast<int>((unlit[i] >> 8) & 0xFF);
            coloured += std::max({r, g, b}) - std::min({r, g, b}) > 24 ? 1 : 0;
            fullLuma += luma(full[i]);
            unlitLuma += luma(unlit[i]);
        }
        EXPECT_EQ(outlineMismatches, 0) << "the outlines differ in month " << month;
        EXPECT_EQ(coloured, 0) << "the empty cup of month " << month << " has the month's colours";
        EXPECT_LT(unlitLuma, fullLuma * 0.65) << "the fill of month " << month << " hardly stands out from the empty cup";
    }
}
