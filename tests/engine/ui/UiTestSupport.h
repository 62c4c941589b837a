#pragma once

// Shared by the UI tests: a running scene on a headless Director, pictures and layout files in a
// throw-away resource folder, and lookups by name.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "../render/RenderTestSupport.h"
#include "engine/core/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/testing/TestHarness.h"

namespace uitest {

class UiTest : public rendertest::ResourceFolder {
protected:
    void SetUp() override {
        rendertest::ResourceFolder::SetUp();
        m_harness = std::make_unique<engine::TestHarness>();
        m_scene = engine::Scene::create();
        m_harness->runScene(m_scene);
    }
    void TearDown() override {
        m_harness.reset();
        rendertest::ResourceFolder::TearDown();
    }

    engine::TestHarness& harness() { return *m_harness; }
    engine::Scene* scene() const { return m_scene; }

    /// A w × h PNG of one colour under the resource root.
    void picture(const std::string& name, int w, int h, const engine::Color4B& color = engine::Color4B()) {
        const std::size_t slash = name.rfind('/');
        if (slash != std::string::npos) {
            engine::FileUtils::getInstance()->createDirectory(m_root + name.substr(0, slash));
        }
        writePng(name, solid(w, h, color));
    }

    std::unique_ptr<engine::TestHarness> m_harness;
    engine::Scene* m_scene = nullptr;
};

/// Breadth-first search by name (the root included).
inline engine::Node* seek(engine::Node* root, const std::string& name) {
    std::deque<engine::Node*> queue{root};
    while (!queue.empty()) {
        engine::Node* node = queue.front();
        queue.pop_front();
        if (node->getName() == name) {
            return node;
        }
        for (engine::Node* child : node->getChildren()) {
            queue.push_back(child);
        }
    }
    return nullptr;
}

/// The node as a T; a missing node or another type fails the test (by an exception GoogleTest
/// reports), so the result can be used at once.
template <class T>
T* as(engine::Node* node, const std::string& what) {
    T* typed = dynamic_cast<T*>(node);
    if (typed == nullptr) {
        throw std::runtime_error(what + ": missing or of another type");
    }
    return typed;
}

/// seek() and as<T>() together.
template <class T = engine::Node>
T* find(engine::Node* root, const std::string& name) {
    return as<T>(seek(root, name), name);
}

}  // namespace uitest
