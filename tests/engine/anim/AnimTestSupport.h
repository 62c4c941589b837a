#pragma once

// Shared by the armature and particle tests: a resource folder (see RenderTestSupport.h) with an
// empty armature registry, the folders "anim/", "anim/sheets/" and "particle/", a running scene, a small sprite sheet, and a renderer that keeps
// every batch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/ArmatureDataManager.h"
#include "engine/render/RenderTestSupport.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

namespace animtest {

class AnimFolder : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        engine::ArmatureDataManager::getInstance()->removeAll();
        for (const char* folder : {"anim/sheets", "particle"}) {
            ASSERT_TRUE(engine::FileUtils::getInstance()->createDirectory(m_root + folder));
        }
        m_scene = engine::Scene::create();
        m_harness.runScene(m_scene);
    }
    void TearDown() override {
        engine::ArmatureDataManager::getInstance()->removeAll();
        ResourceFolder::TearDown();
    }

    /// `<folder><base>.png` (64 × 32) and its plist with the frames "stick.png" (10 × 30),
    /// "star.png" (20 × 20) and "glow.png" (16 × 16).
    void writeSheet(const std::string& folderAndBase) {
        writePng(folderAndBase + ".png", solid(64, 32, engine::Color4B(255, 255, 255, 255)));
        const std::string texture = folderAndBase.substr(folderAndBase.find_last_of('/') + 1) + ".png";
        writeText(folderAndBase + ".plist",
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>" +
                      frame("stick.png", "{{0,0},{10,30}}", "{10,30}") + frame("star.png", "{{10,0},{20,20}}", "{20,20}") +
                      frame("glow.png", "{{30,0},{16,16}}", "{16,16}") +
                      "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                      "<key>textureFileName</key><string>" +
                      texture + "</string></dict></dict></plist>");
    }

    engine::TestHarness m_harness;
    engine::Scene* m_scene = nullptr;

private:
    static std::string frame(const char* name, const char* rect, const char* size) {
        return std::string("<key>") + name + "</key><dict><key>frame</key><string>" + rect +
               "</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
               "<key>sourceSize</key><string>" +
               size + "</string></dict>";
    }
};

/// Keeps every batch of the frame (texture, vertices, index count, blend).
class BatchRenderer : public engine::Renderer {
public:
    struct Batch {
        const engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
        std::size_t indexCount;
        engine::BlendMode blend;

        /// The centre of quad `q` (vertices 4q .. 4q + 3).
        engine::Vec2 quadCenter(std::size_t q = 0) const {
            engine::Vec2 sum;
            for (std::size_t i = 4 * q; i < 4 * q + 4; ++i) sum += vertices[i].position;
            return sum / 4.0f;
        }
    };

    void beginFrame(const engine::Size&, const engine::Color4B&) override { batches.clear(); }
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t*, std::size_t indexCount, engine::BlendMode blend) override {
        batches.push_back(Batch{texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount), indexCount, blend});
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void endFrame() override {}
    std::size_t trianglesThisFrame() const override {
        std::size_t n = 0;
        for (const Batch& b : batches) n += b.indexCount / 3;
        return n;
    }

    /// Draws `node` as its parent would (world transform of the parent).
    void drawNode(engine::Node& node) {
        batches.clear();
        const engine::AffineTransform parent =
            node.getParent() != nullptr ? node.getParent()->getNodeToWorldTransform() : engine::AffineTransform::identity();
        node.visit(*this, parent, 0);
    }

    std::vector<Batch> batches;
};

}  // namespace animtest
