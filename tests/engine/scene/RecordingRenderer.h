#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"

namespace enginetest {

/// A renderer that keeps every triangle batch it is given, for checking what the scene drew.
class RecordingRenderer : public engine::Renderer {
public:
    struct Batch {
        const engine::Texture2D* texture;
        std::vector<engine::Vertex> vertices;
        std::vector<std::uint16_t> indices;
    };

    void beginFrame(const engine::Size& designSize, const engine::Color4B& /*clearColor*/) override {
        ++frames;
        lastDesignSize = designSize;
        batches.clear();
    }
    void drawTriangles(const engine::Texture2D* texture, const engine::Vertex* vertices, std::size_t vertexCount,
                       const std::uint16_t* indices, std::size_t indexCount, engine::BlendMode /*blend*/) override {
        batches.push_back(Batch{texture, std::vector<engine::Vertex>(vertices, vertices + vertexCount),
                                std::vector<std::uint16_t>(indices, indices + indexCount)});
    }
    void pushClipRect(const engine::Rect& /*worldRect*/) override {}
    void popClipRect() override {}
    void endFrame() override {}
    std::size_t trianglesThisFrame() const override {
        std::size_t n = 0;
        for (const Batch& b : batches)
            n += b.indices.size() / 3;
        return n;
    }

    int frames = 0;
    engine::Size lastDesignSize;
    std::vector<Batch> batches;
};

}  // namespace enginetest
