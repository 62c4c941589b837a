#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Size.h"
#include "engine/render/Image.h"

namespace engine {

/// What a renderer keeps for a texture it has uploaded (for example an SDL texture). Created by
/// the renderer on first draw, owned and destroyed by the texture.
class TextureHandle {
public:
    virtual ~TextureHandle() = default;
    /// The renderer that made it; another renderer replaces the handle with its own.
    virtual const void* owner() const = 0;
    /// The texture's content version the handle was uploaded from.
    virtual std::uint64_t uploadedVersion() const = 0;
};

/// Pixels that nodes draw: an RGBA8 image kept in memory plus the renderer's lazily created
/// handle. Sizes: pixels, and content size in points = pixels / content scale (1 for pictures
/// drawn for the design size, 2 for the double-size set; the TextureCache sets it from the
/// folder a file came from, a sheet from its metadata). Textures loaded from files are owned by the TextureCache; sprites and sprite
/// frames retain the texture they show, so a reference count of 1 means "only the cache".
/// Main thread only.
class Texture2D : public Ref {
public:
    /// An autoreleased texture of the image's pixels; null when the image is empty.
    static Texture2D* createWithImage(Image image);

    bool init(Image image);

    int getPixelsWide() const { return m_image.getWidth(); }
    int getPixelsHigh() const { return m_image.getHeight(); }
    /// The size in points: pixels divided by the content scale.
    Size getContentSize() const {
        return Size(static_cast<float>(m_image.getWidth()) / m_contentScale,
                    static_cast<float>(m_image.getHeight()) / m_contentScale);
    }
    /// Pixels per point of this texture's picture; 1 by default. Values below 1 are refused.
    float getContentScale() const { return m_contentScale; }
    void setContentScale(float scale);
    /// The pixels, rows top to bottom; valid until the next `updateImage`.
    const Image& getImage() const { return m_image; }
    std::size_t getMemoryBytes() const { return m_image.getData().size(); }

    /// Replaces the pixels (any size); renderers upload them again on the next draw.
    void updateImage(Image image);
    /// Increases with every change of the pixels.
    std::uint64_t getContentVersion() const { return m_contentVersion; }

    /// The cache key (a full path) of a texture loaded by the TextureCache; "" otherwise.
    const std::string& getPath() const { return m_path; }
    void setPath(const std::string& path) { m_path = path; }

    /// True when every pixel has alpha 255 (computed on first use): renderers may skip blending.
    bool isOpaque() const;

    /// Smooth (linear) sampling when scaled; true by default.
    bool isAntiAliased() const { return m_antiAliased; }
    void setAntiAliased(bool antiAliased);

    /// A grey copy (luminance, same alpha), made on first use and kept with this texture.
    Texture2D* getGreyTexture();

    TextureHandle* getRenderHandle() const { return m_handle.get(); }
    /// Called by renderers (they draw through const textures).
    void setRenderHandle(std::unique_ptr<TextureHandle> handle) const { m_handle = std::move(handle); }

protected:
    Texture2D() = default;
    ~Texture2D() override;

    template <class T, class... Args>
    friend T* createObject(Args&&... args);

private:
    Image m_image;
    std::string m_path;
    std::uint64_t m_contentVersion = 1;
    bool m_antiAliased = true;
    float m_contentScale = 1.0f;
    mutable int m_opaque = -1;  // -1 not computed yet
    RefPtr<Texture2D> m_grey;
    mutable std::unique_ptr<TextureHandle> m_handle;
};

}  // namespace engine
