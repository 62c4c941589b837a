#include "engine/backend/HeadlessRenderer.h"

#include "engine/core/Log.h"

namespace engine {

void HeadlessRenderer::beginFrame(const Size& designSize, const Color4B&) {
    if (m_inFrame) {
        ++m_errors;
        log("HeadlessRenderer: beginFrame inside a frame");
    }
    m_designSize = designSize;
    m_inFrame = true;
    m_triangles = 0;
    m_drawCalls = 0;
    m_clips.clear();
    m_textures.clear();
}

void HeadlessRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                                     const std::uint16_t* indices, std::size_t indexCount, BlendMode) {
    if (!m_inFrame || vertices == nullptr || indices == nullptr || indexCount % 3 != 0) {
        ++m_errors;
        log("HeadlessRenderer: refused a draw (outside a frame or malformed)");
        return;
    }
    for (std::size_t i = 0; i < indexCount; ++i) {
        if (indices[i] >= vertexCount) {
            ++m_errors;
            log("HeadlessRenderer: index %u out of range %zu", static_cast<unsigned>(indices[i]), vertexCount);
            return;
        }
    }
    m_triangles += indexCount / 3;
    ++m_drawCalls;
    m_textures.push_back(texture);
}

void HeadlessRenderer::pushClipRect(const Rect& worldRect) { m_clips.push_back(worldRect); }

void HeadlessRenderer::popClipRect() {
    if (m_clips.empty()) {
        ++m_errors;
        log("HeadlessRenderer: popClipRect without push");
        return;
    }
    m_clips.pop_back();
}

void HeadlessRenderer::endFrame() {
    if (!m_clips.empty()) {
        ++m_errors;
        log("HeadlessRenderer: %zu clip rects left at the end of the frame", m_clips.size());
    }
    m_inFrame = false;
    ++m_frames;
}

}  // namespace engine
