#pragma once

#include <gtest/gtest.h>

#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

namespace enginetest {

/// A running scene with one node in it, stepped at 60 fps.
class ActionFixture : public ::testing::Test {
protected:
    ActionFixture() {
        m_scene = engine::Scene::create();
        m_harness.runScene(m_scene);
        m_node = engine::Node::create();
        m_scene->addChild(m_node);
    }
    void step(int frames = 1) { m_harness.stepFrames(frames); }

    engine::TestHarness m_harness;
    engine::Scene* m_scene = nullptr;
    engine::Node* m_node = nullptr;
};

}  // namespace enginetest
