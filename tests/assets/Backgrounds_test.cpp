// The built pictures and data files outside the sprite sheets, read the way the game reads them:
// through the resource folder's search path, the data decode hook and the image decryption.
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/PlistParser.h"
#include "engine/render/Value.h"

namespace {

struct Screen {
    const char* aspect;
    double width;  // design points
    double height;
};

// Portrait phones from 9:16 to 9:21 at the 720-point design width.
const Screen kScreens[] = {{"9:16", 720, 1280}, {"9:18", 720, 1440}, {"9:19.5", 720, 1560}, {"9:21", 720, 1680}};

bool isMirroredHalf(int id) {
    return id == 1 || id == 6 || id == 7 || id == 8;
}

std::string tableName(int id) {
    return "background/game_bg_" + std::to_string(id) + ".jpg";
}

class BuiltResources : public ::testing::Test {
protected:
    assettest::BuiltResources m_resources;
};

/// How much of a W × H screen stays uncovered by picture `image` fitted as the table scene
/// fits it (the larger of the two ratios, on half the width for a mirrored half), in points.
void uncovered(const engine::Image& image, bool mirroredHalf, const Screen& screen, double& gapX, double& gapY) {
    const double target = mirroredHalf ? screen.width / 2 : screen.width;
    const double scale = std::max(target / image.getWidth(), screen.height / image.getHeight());
    gapX = target - image.getWidth() * scale;
    gapY = screen.height - image.getHeight() * scale;
}

}  // namespace

TEST_F(BuiltResources, EveryTableDecodesAndCoversEveryPortraitAspectWithoutUpscaling) {
    for (int id = 1; id <= 23; ++id) {
        SCOPED_TRACE(tableName(id));
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(tableName(id))) << "build the resources first";
        const int expectedWidth = isMirroredHalf(id) ? 360 : 720;
        EXPECT_EQ(image.getWidth(), expectedWidth) << "a mirrored half is half the design width";
        for (const Screen& screen : kScreens) {
            double gapX = 0, gapY = 0;
            uncovered(image, isMirroredHalf(id), screen, gapX, gapY);
            EXPECT_LE(gapX, 0.01) << screen.aspect;
            EXPECT_LE(gapY, 0.01) << screen.aspect;
            // Cover scale 1 at 720 points wide: the picture is never blown up on a phone.
            const double target = isMirroredHalf(id) ? screen.width / 2 : screen.width;
            EXPECT_LE(std::max(target / image.getWidth(), screen.height / image.getHeight()), 1.0 + 1e-9)
                << screen.aspect;
        }
    }
}

TEST_F(BuiltResources, TablesAreDistinctAndCalmEnoughForWhiteCards) {
    // Mean brightness of each table's middle region (where the cards lie), and its colour.
    std::vector<std::array<double, 3>> means;
    for (int id = 1; id <= 23; ++id) {
        SCOPED_TRACE(tableName(id));
        engine::Image image;
        ASSERT_TRUE(image.initWithImageFile(tableName(id)));
        double sum[3] = {0, 0, 0};
        int count = 0;
        for (int y = image.getHeight() / 2 - 500; y < image.getHeight() / 2 + 500; y += 7) {
            for (int x = 0; x < image.getWidth(); x += 7) {
                const engine::Color4B p = image.getPixel(x, y);
                sum[0] += p.r;
                sum[1] += p.g;
                sum[2] += p.b;
                ++count;
            }
        }
        const std::array<double, 3> mean{sum[0] / count, sum[1] / count, sum[2] / count};
        const double luma = 0.299 * mean[0] + 0.587 * mean[1] + 0.114 * mean[2];
        EXPECT_LT(luma, 170.0) << "too bright behind white cards";
        EXPECT_GT(luma, 12.0) << "black";
        means.push_back(mean);
    }
    for (std::size_t a = 0; a < means.size(); ++a) {
        for (std::size_t b = a + 1; b < means.size(); ++b) {
            // Tables whose middle region has the same mean colour are suspicious copies.
            const double d = std::abs(means[a][0] - means[b][0]) + std::abs(means[a][1] - means[b][1]) +
                             std::abs(means[a][2] - means[b][2]);
            EXPECT_GT(d, 0.5) << "tables " << a + 1 << " and " << b + 1 << " look the same";
        }
    }
}

TEST_F(BuiltResources, NavyTableGoldFrameRunsInTheGapsOutsideTheCardColumns) {
    // Seven 92-point columns leave 9.5 points at each edge of the 720-point screen; table 8 is
    // the left half, so its frame's side rail must fill x < 9.5 and stay out of the columns.
    engine::Image image;
    ASSERT_TRUE(image.initWithImageFile(tableName(8)));
    const auto gold = [&](int x, int y) {
        const engine::Color4B p = image.getPixel(x, y);
        return p.r > p.b + 30;
    };
    // The rows between the bars on a 9:16 screen (200 points cropped above and below).
    for (int y = 200; y < 1480; y += 10) {
        EXPECT_TRUE(gold(3, y) && gold(6, y)) << "no rail at the edge, row " << y;
        for (int x = 12; x < image.getWidth(); x += 4) {
            ASSERT_FALSE(gold(x, y)) << "gold under the card columns at " << x << ", " << y;
        }
    }
}

TEST_F(BuiltResources, SplashAndShopPanelExist) {
    engine::Image splash;
    ASSERT_TRUE(splash.initWithImageFile("loading.jpg"));
    for (const Screen& screen : kScreens) {
        double gapX = 0, gapY = 0;
        uncovered(splash, false, screen, gapX, gapY);
        EXPECT_LE(std::max(gapX, gapY), 0.01) << screen.aspect;
        // The skeleton's anchor (0.5, 0.385 of the picture) must stay on screen.
        const double scale = std::max(screen.width / splash.getWidth(), screen.height / splash.getHeight());
        const double anchorFromCentre = (0.385 - 0.5) * splash.getHeight() * scale;
        EXPECT_LT(std::abs(anchorFromCentre), screen.height / 2 - 100) << screen.aspect;
    }
    engine::Image shop;
    ASSERT_TRUE(shop.initWithImageFile("background/classic_shop_bg.png"));
    EXPECT_EQ(shop.getPixel(0, 0).a, 0) << "the panel's corners are transparent";
    EXPECT_EQ(shop.getPixel(shop.getWidth() / 2, shop.getHeight() / 2).a, 255);
}

TEST_F(BuiltResources, SpadePathHasTheLoaderShapeAndEvenThreePointFrames) {
    std::string text = engine::FileUtils::getInstance()->getStringFromFile("data/spade_path.json");
    ASSERT_FALSE(text.empty()) << "data/spade_path.json missing";
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    ASSERT_FALSE(doc.HasParseError()) << "not JSON after the decode hook";
    ASSERT_TRUE(doc.IsObject());
    ASSERT_TRUE(doc.HasMember("time") && doc["time"].IsNumber());
    ASSERT_TRUE(doc.HasMember("length") && doc["length"].IsNumber());
    ASSERT_TRUE(doc.HasMember("points") && doc["points"].IsArray());
    const auto& points = doc["points"];
    std::vector<double> xs, ys, times;
    for (const auto& p : points.GetArray()) {
        ASSERT_TRUE(p.IsObject());
        ASSERT_TRUE(p.HasMember("x") && p["x"].IsNumber() && p.HasMember("y") && p["y"].IsNumber() &&
                    p.HasMember("time") && p["time"].IsNumber());
        xs.push_back(p["x"].GetDouble());
        ys.push_back(p["y"].GetDouble());
        times.push_back(p["time"].GetDouble());
    }
    const std::size_t n = xs.size();
    // The animation steps 3 points a frame and starts a card every 0.144 s: 52 cards fill one
    // lap evenly when the lap has 52 × 0.144 × 60 × 3 points.
    EXPECT_NEAR(static_cast<double>(n), 52 * 0.144 * 60 * 3, 3.0);

    // Evenly spaced by arc length: neighbours about 1 point apart, so a frame moves a card 3
    // points; only the spade's sharp inner corners fold a frame's chord shorter.
    double length = 0, longestStep = 0, shortestFrame = 1e9;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t next = (i + 1) % n, frame = (i + 3) % n;  // across the closing seam too
        const double step = std::hypot(xs[next] - xs[i], ys[next] - ys[i]);
        length += step;
        longestStep = std::max(longestStep, step);
        shortestFrame = std::min(shortestFrame, std::hypot(xs[frame] - xs[i], ys[frame] - ys[i]));
    }
    EXPECT_NEAR(3.0 * length / static_cast<double>(n), 3.0, 0.1) << "points per frame";
    EXPECT_LT(longestStep, 1.05) << "a card would jump";
    EXPECT_GT(shortestFrame, 0.5) << "a card would stall";
    EXPECT_NEAR(doc["length"].GetDouble(), length, 1.0);
    for (std::size_t i = 1; i < n; ++i) {
        ASSERT_GT(times[i], times[i - 1]) << "times rise along the path";
    }
    EXPECT_NEAR(times[3] - times[0], 1.0 / 60.0, 1e-3) << "3 points per 60 Hz frame";

    // A spade: wider above its middle (the lobes) than at the stem, and a single tip on top;
    // the whole outline stays inside a 720 × 1280 window with half a card to spare.
    const auto [minX, maxX] = std::minmax_element(xs.begin(), xs.end());
    const auto [minY, maxY] = std::minmax_element(ys.begin(), ys.end());
    EXPECT_LT(*maxX + 46, 360.0);
    EXPECT_GT(*minX - 46, -360.0);
    EXPECT_LT(*maxY + 65, 640.0);
    EXPECT_GT(*minY - 65, -640.0);
    EXPECT_NEAR(*maxX, -*minX, 1.0) << "the outline is symmetric";
    const std::size_t top = static_cast<std::size_t>(maxY - ys.begin());
    EXPECT_NEAR(xs[top], (*maxX + *minX) / 2, 2.0) << "the tip is on the axis";
}

TEST_F(BuiltResources, ConfigsPlistListsTheResourceRootAsSearchPath) {
    const engine::Value root = engine::PlistParser::parseFile("Configs/Configs.plist");
    ASSERT_EQ(root.getType(), engine::Value::Type::Map) << "Configs/Configs.plist missing or malformed";
    const engine::ValueMap& map = root.asValueMap();
    const auto it = map.find("SearchPaths");
    ASSERT_NE(it, map.end());
    ASSERT_EQ(it->second.getType(), engine::Value::Type::Vector);
    const engine::ValueVector& paths = it->second.asValueVector();
    ASSERT_FALSE(paths.empty());
    // Every entry is a folder of the resource tree; the root holds the bare-named files.
    bool hasRoot = false;
    for (const engine::Value& path : paths) {
        ASSERT_EQ(path.getType(), engine::Value::Type::String);
        hasRoot = hasRoot || path.asString().empty();
        EXPECT_TRUE(engine::FileUtils::getInstance()->isDirectoryExist(std::string(BRAMBLETON_RESOURCE_DIR) + "/" +
                                                                       path.asString()))
            << '"' << path.asString() << '"';
    }
    EXPECT_TRUE(hasRoot);
}
