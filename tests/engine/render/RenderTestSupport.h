#pragma once

// Shared by the render and backend tests: a throw-away resource folder with generated pictures,
// and the font folder built from the Debian font packages.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/backend/SystemFontFolder.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/ImageCrypto.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "support/TestEnv.h"

namespace rendertest {

/// Points the resource root at a fresh folder for the test and empties the engine's caches
/// before and after, so no test sees another's textures, frames or image key.
class ResourceFolder : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        m_savedRoot = files->getResourceRoot();
        m_savedPaths = files->getSearchPaths();
        m_root = testenv::freshDir("res");
        files->setResourceRoot(m_root);
        files->setSearchPaths({});
        clearCaches();
    }
    void TearDown() override {
        clearCaches();
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(m_savedRoot);
        files->setSearchPaths(m_savedPaths);
        files->setDecodeHook(nullptr, 0);
    }
    static void clearCaches() {
        engine::AutoreleasePool::mainPool().clear();
        engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
        engine::TextureCache::getInstance()->removeAllTextures();
        engine::ImageCrypto::reset();
    }

    /// Writes an image as PNG under the root; returns its full path.
    std::string writePng(const std::string& name, const engine::Image& image) const {
        const std::string path = m_root + name;
        EXPECT_TRUE(image.saveToPNG(path)) << path;
        return path;
    }
    std::string writeText(const std::string& name, const std::string& text) const {
        const std::string path = m_root + name;
        EXPECT_TRUE(engine::FileUtils::getInstance()->writeStringToFile(text, path)) << path;
        return path;
    }
    /// "fonts/arial.ttf" and its fallbacks under the root; skips the test when the Debian fonts
    /// are not installed.
    void installFonts() {
        if (!engine::SystemFontFolder::populate(m_root + "fonts")) {
            GTEST_SKIP() << "Debian font packages missing (scripts/install-deps.sh installs them)";
        }
    }

    static engine::Image solid(int w, int h, const engine::Color4B& color) {
        engine::Image image;
        image.initWithColor(w, h, color);
        return image;
    }

    std::string m_root;

private:
    std::string m_savedRoot;
    std::vector<std::string> m_savedPaths;
};

// Keeps the vertices of the last draw.
class CapturingRenderer : public engine::Renderer {
public:
    void beginFrame(const engine::Size&, const engine::Color4B&) override {}
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t*, std::size_t indexCount, engine::BlendMode) override {
        lastTexture = texture;
        last.assign(vertices, vertices + vertexCount);
        triangles += indexCount / 3;
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void endFrame() override {}
    std::size_t trianglesThisFrame() const override { return triangles; }

    std::vector<float> distinct(bool xAxis) const {
        std::set<float> values;
        for (const engine::Vertex& v : last) values.insert(xAxis ? v.position.x : v.position.y);
        return std::vector<float>(values.begin(), values.end());
    }

    const engine::Texture2D* lastTexture = nullptr;
    std::vector<engine::Vertex> last;
    std::size_t triangles = 0;
};

}  // namespace rendertest
