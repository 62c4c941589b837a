#include "engine/backend/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "engine/core/Log.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

// The owner is the address of the renderer's alive flag, which stays allocated (and so unique)
// while any handle still watches it.
class SdlTextureHandle : public TextureHandle {
public:
    SdlTextureHandle(SDL_Texture* texture, const void* owner, std::uint64_t version, std::weak_ptr<bool> alive,
                     SdlCopyQueue* copies)
        : m_texture(texture), m_owner(owner), m_version(version), m_alive(std::move(alive)), m_copies(copies) {}
    ~SdlTextureHandle() override {
        if (m_alive.lock()) {  // else the renderer went first and freed its textures
            if (m_copies != nullptr) {
                m_copies->flushIfUses(m_texture);
            }
            SDL_DestroyTexture(m_texture);
        }
    }
    SdlTextureHandle(const SdlTextureHandle&) = delete;
    SdlTextureHandle& operator=(const SdlTextureHandle&) = delete;

    const void* owner() const override { return m_owner; }
    std::uint64_t uploadedVersion() const override { return m_version; }
    SDL_Texture* texture() const { return m_texture; }
    SdlSoftwareGeometry::OpaqueCores& opaqueCores() { return m_cores; }

private:
    SdlSoftwareGeometry::OpaqueCores m_cores;
    SDL_Texture* m_texture;
    const void* m_owner;
    std::uint64_t m_version;
    std::weak_ptr<bool> m_alive;
    SdlCopyQueue* m_copies;  // the renderer's held copies (software renderer), valid while alive
};

SDL_BlendMode sdlBlend(BlendMode blend) {
    return blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
}

Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

}  // namespace

std::unique_ptr<SdlRenderer> SdlRenderer::createOffscreen(int width, int height) {
    if (width <= 0 || height <= 0) {
        log("SdlRenderer: cannot make a %dx%d off-screen target", width, height);
        return nullptr;
    }
    // ARGB8888: SDL's software blitters have fast paths for it, not for RGBA byte order.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) {
        log("SdlRenderer: SDL_CreateRGBSurfaceWithFormat failed: %s", SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (renderer == nullptr) {
        log("SdlRenderer: SDL_CreateSoftwareRenderer failed: %s", SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    result->m_renderer = renderer;
    result->m_surface = surface;
    result->m_ownsRenderer = true;
    result->m_software = true;
    result->m_softwareGeometry.setTarget(surface);  // turned copies drawn smooth, straight into it
    result->m_alive = std::make_shared<bool>(true);
    return result;
}

std::unique_ptr<SdlRenderer> SdlRenderer::createForWindow(SDL_Window*, SDL_Renderer* renderer) {
    if (renderer == nullptr) {
        log("SdlRenderer: no SDL renderer for the window");
        return nullptr;
    }
    std::unique_ptr<SdlRenderer> result(new SdlRenderer());
    result->m_renderer = renderer;
    result->m_alive = std::make_shared<bool>(true);
    SDL_RendererInfo info;
    result->m_software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    return result;
}

SdlRenderer::~SdlRenderer() {
    m_alive.reset();  // handles left in textures no longer touch the SDL renderer
    if (m_ownsRenderer && m_renderer != nullptr) {
        SDL_DestroyRenderer(m_renderer);
    }
    if (m_surface != nullptr) {
        SDL_FreeSurface(m_surface);
    }
}

Size SdlRenderer::getTargetSize() const {
    int w = 0;
    int h = 0;
    if (m_surface != nullptr) {
        w = m_surface->w;
        h = m_surface->h;
    } else if (m_renderer != nullptr) {
        SDL_GetRendererOutputSize(m_renderer, &w, &h);
    }
    return Size(static_cast<float>(w), static_cast<float>(h));
}

void SdlRenderer::beginFrame(const Size& designSize, const Color4B& clearColor) {
    m_softwareGeometry.copies().flush();
    m_viewport = Viewport::showAll(designSize, getTargetSize());
    m_triangles = 0;
    m_drawCalls = 0;
    m_clipStack.clear();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(m_renderer, m_barColor.r, m_barColor.g, m_barColor.b, m_barColor.a);
    SDL_RenderClear(m_renderer);
    const Rect area = m_viewport.designAreaInTarget();
    SDL_Rect rect;
    rect.x = static_cast<int>(std::lround(area.getMinX()));
    rect.y = static_cast<int>(std::lround(area.getMinY()));
    rect.w = static_cast<int>(std::lround(area.getMaxX())) - rect.x;
    rect.h = static_cast<int>(std::lround(area.getMaxY())) - rect.y;
    SDL_SetRenderDrawColor(m_renderer, clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    SDL_RenderFillRect(m_renderer, &rect);
    // Nothing is drawn on the bars.
    m_clipStack.push_back(Rect(static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
                               static_cast<float>(rect.h)));
    applyClip();
}

void* SdlRenderer::textureFor(const Texture2D* texture, BlendMode blend, bool opaque) {
    auto* handle = dynamic_cast<SdlTextureHandle*>(texture->getRenderHandle());
    if (handle == nullptr || handle->owner() != m_alive.get() || handle->uploadedVersion() != texture->getContentVersion()) {
        const Image& original = texture->getImage();
        const Image paddedImage = m_software ? SdlSoftwareGeometry::padded(original) : Image();
        const Image& image = m_software ? paddedImage : original;
        const Uint32 format = m_software ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGBA32;
        SDL_Texture* sdlTexture =
            SDL_CreateTexture(m_renderer, format, SDL_TEXTUREACCESS_STATIC, image.getWidth(), image.getHeight());
        if (sdlTexture == nullptr) {
            log("SdlRenderer: SDL_CreateTexture %dx%d failed: %s", image.getWidth(), image.getHeight(),
                SDL_GetError());
            return nullptr;
        }
        const int pitch = image.getWidth() * 4;
        if (format == SDL_PIXELFORMAT_RGBA32) {
            SDL_UpdateTexture(sdlTexture, nullptr, image.getData().data(), pitch);
        } else {
            m_upload.resize(image.getData().size());
            SDL_ConvertPixels(image.getWidth(), image.getHeight(), SDL_PIXELFORMAT_RGBA32, image.getData().data(), pitch,
                              format, m_upload.data(), pitch);
            SDL_UpdateTexture(sdlTexture, nullptr, m_upload.data(), pitch);
        }
        SDL_SetTextureScaleMode(sdlTexture, texture->isAntiAliased() ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
        texture->setRenderHandle(
            std::make_unique<SdlTextureHandle>(sdlTexture, m_alive.get(), texture->getContentVersion(), m_alive,
                                               m_software ? &m_softwareGeometry.copies() : nullptr));
        handle = static_cast<SdlTextureHandle*>(texture->getRenderHandle());
    }
    SDL_SetTextureBlendMode(handle->texture(), opaque ? SDL_BLENDMODE_NONE : sdlBlend(blend));
    return handle->texture();
}

void SdlRenderer::drawTriangles(const Texture2D* texture, const Vertex* vertices, std::size_t vertexCount,
                                const std::uint16_t* indices, std::size_t indexCount, BlendMode blend) {
    if (vertices == nullptr || indices == nullptr || vertexCount == 0 || indexCount == 0 || indexCount % 3 != 0) {
        return;
    }
    SDL_Texture* sdlTexture = nullptr;
    if (texture != nullptr) {
        // Opaque pixels at full opacity replace what is below: no blending needed.
        bool opaque = blend == BlendMode::Alpha && texture->isOpaque();
        for (std::size_t i = 0; i < vertexCount && opaque; ++i) {
            opaque = vertices[i].color.a == 255;
        }
        sdlTexture = static_cast<SDL_Texture*>(textureFor(texture, blend, opaque));
        if (sdlTexture == nullptr) {
            return;
        }
    } else {
        SDL_SetRenderDrawBlendMode(m_renderer, sdlBlend(blend));
    }
    const std::size_t triangles = indexCount / 3;
    if (m_software && texture != nullptr) {
        auto* handle = static_cast<SdlTextureHandle*>(texture->getRenderHandle());
        m_drawCalls += static_cast<std::size_t>(m_softwareGeometry.draw(
            m_renderer, sdlTexture, texture->getPixelsWide(), texture->getPixelsHigh(), m_viewport, vertices,
            vertexCount, indices, indexCount, texture->isAntiAliased(), &texture->getImage(), &handle->opaqueCores()));
        m_triangles += triangles;
        return;
    }
    m_softwareGeometry.copies().flush();
    // One interleaved record per vertex: SDL's software path expects equal strides.
    m_sdlVertices.resize(vertexCount * sizeof(SDL_Vertex));
    auto* out = reinterpret_cast<SDL_Vertex*>(m_sdlVertices.data());
    for (std::size_t i = 0; i < vertexCount; ++i) {
        const Vec2 p = m_viewport.designToTarget(vertices[i].position);
        out[i].position.x = p.x;
        out[i].position.y = p.y;
        out[i].color.r = vertices[i].color.r;
        out[i].color.g = vertices[i].color.g;
        out[i].color.b = vertices[i].color.b;
        out[i].color.a = vertices[i].color.a;
        out[i].tex_coord.x = vertices[i].u;
        out[i].tex_coord.y = vertices[i].v;
    }
    const int stride = static_cast<int>(sizeof(SDL_Vertex));
    if (SDL_RenderGeometryRaw(m_renderer, sdlTexture, &out[0].position.x, stride, &out[0].color, stride,
                              &out[0].tex_coord.x, stride, static_cast<int>(vertexCount), indices,
                              static_cast<int>(indexCount), static_cast<int>(sizeof(std::uint16_t))) != 0) {
        log("SdlRenderer: SDL_RenderGeometryRaw failed: %s", SDL_GetError());
        return;
    }
    m_triangles += triangles;
    ++m_drawCalls;
}

void SdlRenderer::pushClipRect(const Rect& worldRect) {
    const Vec2 topLeft = m_viewport.designToTarget(Vec2(worldRect.getMinX(), worldRect.getMaxY()));
    const Vec2 bottomRight = m_viewport.designToTarget(Vec2(worldRect.getMaxX(), worldRect.getMinY()));
    Rect target(topLeft.x, topLeft.y, bottomRight.x - topLeft.x, bottomRight.y - topLeft.y);
    if (!m_clipStack.empty()) {
        target = intersect(target, m_clipStack.back());
    }
    m_clipStack.push_back(target);
    applyClip();
}

void SdlRenderer::popClipRect() {
    if (m_clipStack.size() <= 1) {  // the design-area clip of beginFrame stays
        log("SdlRenderer: popClipRect without push");
        return;
    }
    m_clipStack.pop_back();
    applyClip();
}

void SdlRenderer::applyClip() {
    m_softwareGeometry.copies().flush();
    if (m_clipStack.empty()) {
        SDL_RenderSetClipRect(m_renderer, nullptr);
        return;
    }
    const Rect& r = m_clipStack.back();
    SDL_Rect rect;
    rect.x = static_cast<int>(std::lround(r.getMinX()));
    rect.y = static_cast<int>(std::lround(r.getMinY()));
    rect.w = std::max(0, static_cast<int>(std::lround(r.getMaxX())) - rect.x);
    rect.h = std::max(0, static_cast<int>(std::lround(r.getMaxY())) - rect.y);
    if (rect.w == 0 || rect.h == 0) {
        // SDL treats an empty clip rectangle as "no clipping"; clip to a single pixel off-target.
        rect.x = -2;
        rect.y = -2;
        rect.w = 1;
        rect.h = 1;
    }
    SDL_RenderSetClipRect(m_renderer, &rect);
}

void SdlRenderer::endFrame() {
    m_softwareGeometry.copies().flush();
    SDL_RenderSetClipRect(m_renderer, nullptr);
    if (m_surface != nullptr) {
        SDL_RenderFlush(m_renderer);
        return;
    }
    if (m_captureNext) {
        m_captureNext = false;
        const Size size = getTargetSize();
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
        if (w > 0 && h > 0 &&
            SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) == 0) {
            m_captured.initWithRawData(w, h, std::move(pixels));
        } else {
            log("SdlRenderer: reading the frame failed: %s", SDL_GetError());
        }
    }
    SDL_RenderPresent(m_renderer);
}

bool SdlRenderer::readPixels(Image& out) const {
    if (m_surface == nullptr) {
        if (!m_captured.isValid()) {
            return false;
        }
        out = m_captured;
        return true;
    }
    const int w = m_surface->w;
    const int h = m_surface->h;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    if (SDL_MUSTLOCK(m_surface)) {
        SDL_LockSurface(m_surface);
    }
    SDL_ConvertPixels(w, h, m_surface->format->format, m_surface->pixels, m_surface->pitch, SDL_PIXELFORMAT_RGBA32,
                      pixels.data(), w * 4);
    if (SDL_MUSTLOCK(m_surface)) {
        SDL_UnlockSurface(m_surface);
    }
    return out.initWithRawData(w, h, std::move(pixels));
}

}  // namespace engine
