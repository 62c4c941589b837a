#include <gtest/gtest.h>

#include "../render/RenderTestSupport.h"
#include "engine/backend/HeadlessRenderer.h"
#include "engine/core/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

using engine::HeadlessRenderer;
using engine::Size;

namespace {

class HeadlessRendererTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        ResourceFolder::SetUp();
        writePng("a.png", solid(8, 8, engine::Color4B(255, 0, 0, 255)));
        writePng("b.png", solid(8, 8, engine::Color4B(0, 255, 0, 255)));
        engine::Director::getInstance()->setRenderer(&m_renderer);
    }
    void TearDown() override {
        engine::Director::getInstance()->setRenderer(nullptr);
        ResourceFolder::TearDown();
    }

    engine::TestHarness m_harness;
    HeadlessRenderer m_renderer;
};

}  // namespace

TEST_F(HeadlessRendererTest, EveryFrameDrawsTheVisibleNodesInZOrder) {
    engine::Scene* scene = engine::Scene::create();
    engine::Sprite* back = engine::Sprite::create("a.png");
    engine::Sprite* front = engine::Sprite::create("b.png");
    engine::Sprite* hidden = engine::Sprite::create("a.png");
    engine::Scale9Sprite* panel = engine::Scale9Sprite::create("b.png", engine::Rect(2, 2, 4, 4));
    hidden->setVisible(false);
    panel->setPreferredSize(Size(100, 50));
    scene->addChild(front, 5);
    scene->addChild(back, 1);
    scene->addChild(hidden, 2);
    scene->addChild(panel, 9);
    scene->addChild(engine::Sprite::create(), 3);  // empty: draws nothing
    m_harness.runScene(scene);
    m_harness.stepFrames(2);

    EXPECT_EQ(m_renderer.frameCount(), 2u);
    EXPECT_EQ(m_renderer.trianglesThisFrame(), 2u + 2u + 18u);
    ASSERT_EQ(m_renderer.texturesThisFrame().size(), 3u);
    EXPECT_EQ(m_renderer.texturesThisFrame()[0], back->getTexture());
    EXPECT_EQ(m_renderer.texturesThisFrame()[1], front->getTexture());
    EXPECT_EQ(m_renderer.texturesThisFrame()[2], panel->getSpriteFrame()->getTexture());
    EXPECT_EQ(m_renderer.errorCount(), 0u);
    EXPECT_EQ(m_renderer.getTargetSize(), Size(720, 1280));
}

TEST_F(HeadlessRendererTest, MalformedSubmissionsAreCountedAndRefused) {
    const engine::Vertex quad[3] = {};
    const std::uint16_t outOfRange[3] = {0, 1, 7};
    const std::uint16_t partial[2] = {0, 1};
    engine::LogCapture log;
    m_renderer.drawTriangles(nullptr, quad, 3, outOfRange, 3, engine::BlendMode::Alpha);  // outside a frame
    m_renderer.beginFrame(Size(10, 10), engine::Color4B());
    m_renderer.drawTriangles(nullptr, quad, 3, outOfRange, 3, engine::BlendMode::Alpha);
    m_renderer.drawTriangles(nullptr, quad, 3, partial, 2, engine::BlendMode::Alpha);
    m_renderer.popClipRect();
    m_renderer.endFrame();
    EXPECT_EQ(m_renderer.errorCount(), 4u);
    EXPECT_EQ(m_renderer.trianglesThisFrame(), 0u);
    EXPECT_TRUE(log.contains("index 7 out of range"));
}
