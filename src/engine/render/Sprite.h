#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Texture2D;

/// A node that draws one picture: a sprite frame (a region of a texture, possibly trimmed and
/// rotated in a sheet) or a whole texture. Retains the frame it shows and so its texture.
///
/// - Content size is the frame's original (untrimmed) size; setting another content size
///   stretches the picture to it. The anchor point defaults to the centre (0.5, 0.5).
/// - `create...` returns null (logged) when the file or frame cannot be found, so callers can
///   fall back; `create()` is an empty sprite that draws nothing until it gets a texture.
/// - Colour tints (multiplies) and opacity fades this sprite only; flips mirror the picture
///   inside its content box without changing the anchor or the children.
class Sprite : public Node {
public:
    static Sprite* create();
    static Sprite* create(const std::string& fileName);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture2D* texture);
    /// `rect` in texture pixels, origin at the top-left (as in SpriteFrame).
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect, bool rotated = false);

    bool init() override;
    bool initWithFile(const std::string& fileName);
    bool initWithSpriteFrameName(const std::string& frameName);
    bool initWithSpriteFrame(SpriteFrame* frame);
    bool initWithTexture(Texture2D* texture, const Rect& rect, bool rotated);

    /// Shows the frame and takes its original size as content size; null shows nothing.
    void setSpriteFrame(SpriteFrame* frame);
    /// Looks the name up in the SpriteFrameCache; a missing name keeps the current frame (logged).
    void setSpriteFrame(const std::string& frameName);
    SpriteFrame* getSpriteFrame() const { return m_frame.get(); }
    bool isFrameDisplayed(const SpriteFrame* frame) const { return m_frame.get() == frame; }

    /// Shows the whole texture (content size = texture size); null shows nothing.
    void setTexture(Texture2D* texture);
    /// The whole image file through the TextureCache; a missing file keeps the current picture
    /// and returns false (logged).
    bool setTexture(const std::string& fileName);
    Texture2D* getTexture() const;
    /// Shows `rect` of the current texture (texture pixels, origin top-left).
    void setTextureRect(const Rect& rect, bool rotated = false);

    void setFlippedX(bool flipped);
    void setFlippedY(bool flipped);
    bool isFlippedX() const { return m_flippedX; }
    bool isFlippedY() const { return m_flippedY; }

    void setBlendMode(BlendMode mode) { m_blend = mode; }
    BlendMode getBlendMode() const { return m_blend; }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

private:
    void updateQuad();

    RefPtr<SpriteFrame> m_frame;
    bool m_flippedX = false;
    bool m_flippedY = false;
    BlendMode m_blend = BlendMode::Alpha;

    bool m_quadDirty = true;
    Vec2 m_local[4];  // node space: bottom-left, bottom-right, top-left, top-right
    Vertex m_vertices[4];
};

}  // namespace engine
