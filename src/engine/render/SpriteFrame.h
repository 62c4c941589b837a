#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "engine/render/Texture2D.h"

namespace engine {

/// One picture inside a texture (a sprite-sheet entry, or a whole image). Retains its texture.
///
/// - `rect`: where the picture lies in the texture, in points (texture pixels divided by the
///   texture's content scale; the same numbers at scale 1), origin at the texture's top-left
///   corner, y down. Its size is the picture's upright size; a rotated frame occupies
///   (rect.x, rect.y, rect.height, rect.width) in the texture, turned 90° clockwise.
///   `getRectInPixels()` is the same rectangle in texture pixels, fixed when the frame is made.
/// - `originalSize`: the untrimmed size in points; sprites of this frame get it as content size.
/// - `offset`: where the centre of the trimmed rect lies relative to the centre of the
///   original, in points, y up.
class SpriteFrame : public Ref {
public:
    /// The whole `rect` of `texture`, untrimmed, not rotated. Null when texture is null.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    /// A frame of the whole image file (loaded through the TextureCache); null when it fails.
    static SpriteFrame* create(const std::string& fileName);

    bool init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture2D* getTexture() const { return m_texture.get(); }
    void setTexture(Texture2D* texture) { m_texture = RefPtr<Texture2D>(texture); }
    const Rect& getRect() const { return m_rect; }
    const Rect& getRectInPixels() const { return m_rectInPixels; }
    bool isRotated() const { return m_rotated; }
    const Vec2& getOffset() const { return m_offset; }
    const Size& getOriginalSize() const { return m_originalSize; }

    /// Texture coordinates (0..1, v down) of the upright picture's corners, in the order
    /// bottom-left, bottom-right, top-left, top-right; rotation is taken into account.
    void getCornerUVs(float u[4], float v[4]) const;
    /// Texture coordinates of the point (fx, fy) of the upright picture, in fractions of its
    /// width from the left and of its height from the bottom.
    void uvAt(float fx, float fy, float& u, float& v) const;

    SpriteFrame() = default;
    ~SpriteFrame() override;

private:
    RefPtr<Texture2D> m_texture;
    Rect m_rect;          // points
    Rect m_rectInPixels;  // texture pixels
    bool m_rotated = false;
    Vec2 m_offset;
    Size m_originalSize;
};

}  // namespace engine
