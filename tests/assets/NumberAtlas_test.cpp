// The win dialog's number char map "fonts/win_rank_num.png", read as the game reads it: a
// TextAtlas of 34 × 48 cells from '0' through the resource folder's search path and the image
// decryption.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "assets/BuiltResources.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"
#include "engine/testing/TestHarness.h"
#include "engine/ui/TextAtlas.h"

namespace {

constexpr const char* kFile = "fonts/win_rank_num.png";
constexpr int kItemWidth = 34;
constexpr int kItemHeight = 48;
constexpr int kCells = 11;  // '0'..'9' and ':' (drawn as a percent sign)

// Keeps the vertices of the last draw.
class CapturingRenderer : public engine::Renderer {
public:
    void beginFrame(const engine::Size&, const engine::Color4B&) override {}
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t*, std::size_t, engine::BlendMode) override {
        lastTexture = texture;
        last.assign(vertices, vertices + vertexCount);
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void endFrame() override {}
    std::size_t trianglesThisFrame() const override { return last.size() / 2; }

    const engine::Texture2D* lastTexture = nullptr;
    std::vector<engine::Vertex> last;
};

class NumberAtlasTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_texture = engine::TextureCache::getInstance()->addImage(kFile);
        ASSERT_NE(m_texture, nullptr) << "build the resources first: " << kFile << " in " << BRAMBLETON_RESOURCE_DIR;
    }
    void TearDown() override { engine::TextureCache::getInstance()->removeTexture(m_texture); }

    /// The RGBA bytes of cell `index`, row by row.
    std::vector<std::uint8_t> cell(int index) const {
        const engine::Image& image = m_texture->getImage();
        std::vector<std::uint8_t> bytes;
        for (int y = 0; y < kItemHeight; ++y) {
            for (int x = index * kItemWidth; x < (index + 1) * kItemWidth; ++x) {
                const engine::Color4B p = image.getPixel(x, y);
                bytes.insert(bytes.end(), {p.r, p.g, p.b, p.a});
            }
        }
        return bytes;
    }

    /// Pixels of cell `index` with any coverage; `edge` counts those on the cell's outer ring.
    int inked(int index, int* edge) const {
        const engine::Image& image = m_texture->getImage();
        int count = 0;
        *edge = 0;
        for (int y = 0; y < kItemHeight; ++y) {
            for (int dx = 0; dx < kItemWidth; ++dx) {
                if (image.getPixel(index * kItemWidth + dx, y).a == 0) {
                    continue;
                }
                ++count;
                if (dx == 0 || dx == kItemWidth - 1 || y == 0 || y == kItemHeight - 1) {
                    ++*edge;
                }
            }
        }
        return count;
    }

    engine::TestHarness m_harness;
    engine::Texture2D* m_texture = nullptr;
    assettest::BuiltResources m_resources;
};

}  // namespace

TEST_F(NumberAtlasTest, LoadsAsATextAtlasAndLaysOutAPercentageAsOneCellPerCharacter) {
    // One row of the 11 cells: the atlas reads cells left to right, so a wider or taller picture
    // would move ':' to another cell.
    EXPECT_EQ(m_texture->getPixelsWide(), kCells * kItemWidth);
    EXPECT_EQ(m_texture->getPixelsHigh(), kItemHeight);

    engine::TextAtlas* atlas = engine::TextAtlas::create();
    ASSERT_TRUE(atlas->setProperty("99:", kFile, kItemWidth, kItemHeight, '0'));
    EXPECT_EQ(atlas->getContentSize(), engine::Size(3 * kItemWidth, kItemHeight));

    CapturingRenderer renderer;
    atlas->visit(renderer, engine::AffineTransform::identity(), 0);
    EXPECT_EQ(renderer.lastTexture, m_texture);
    ASSERT_EQ(renderer.last.size(), 12u);  // three quads
    const struct {
        int item;
        int cell;
    } expected[] = {{0, 9}, {1, 9}, {2, 10}};
    const float left = renderer.last[0].position.x;  // the atlas is anchored at its centre
    for (const auto& e : expected) {
        const engine::Vertex& corner = renderer.last[static_cast<std::size_t>(e.item) * 4];
        EXPECT_FLOAT_EQ(corner.position.x - left, static_cast<float>(e.item * kItemWidth)) << "item " << e.item;
        EXPECT_FLOAT_EQ(corner.u, static_cast<float>(e.cell) / kCells) << "item " << e.item;
    }
}

TEST_F(NumberAtlasTest, EveryCellHoldsItsOwnGlyphInsideAClearBorder) {
    std::vector<std::vector<std::uint8_t>> cells;
    for (int i = 0; i < kCells; ++i) {
        int edge = 0;
        // A glyph of a few stray pixels would be as wrong as none: ask for a real stroke.
        EXPECT_GT(inked(i, &edge), kItemWidth * kItemHeight / 10) << "cell " << i << " is (nearly) empty";
        EXPECT_EQ(edge, 0) << "cell " << i << " touches its border and bleeds into its neighbours when scaled";
        cells.push_back(cell(i));
    }
    for (int a = 0; a < kCells; ++a) {
        for (int b = a + 1; b < kCells; ++b) {
            EXPECT_NE(cells[a], cells[b]) << "cells " << a << " and " << b << " are the same picture";
        }
    }
}
