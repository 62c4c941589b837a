#pragma once

#include <cstdint>
#include <vector>

#include "engine/action/ProgressTarget.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Node.h"

namespace engine {

/// Shows part of a sprite's picture according to a percentage (0..100): a bar or a clock hand.
///
/// Bar: the shown rectangle grows from the midpoint along the axes whose change rate is 1 (an
/// axis with rate 0 is always shown whole). Midpoint (0, 0) with rate (1, 0) fills left to right;
/// (1, 0) / (1, 0) right to left; (0, 1) / (0, 1) top to bottom; (0, 0) / (0, 1) bottom to top.
/// Radial: the shown part is swept clockwise (counter-clockwise when reversed) from 12 o'clock
/// around the midpoint.
///
/// The timer's content size is the sprite's; the sprite's own position, scale and flips are not
/// used, only its picture, colour and opacity (setColor and setOpacity set the sprite's). Retains
/// the sprite. The anchor defaults to the centre. ProgressFromTo animates the percentage.
class ProgressTimer : public Node, public ProgressTarget {
public:
    enum class Type { Radial, Bar };

    /// Null when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    ProgressTimer();
    using Node::init;
    bool init(Sprite* sprite);

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite.get(); }
    void setType(Type type);
    Type getType() const { return m_type; }
    /// Fractions of the content size (0..1 each).
    void setMidpoint(const Vec2& midpoint);
    const Vec2& getMidpoint() const { return m_midpoint; }
    /// Bar type: 1 on an axis that changes with the percentage, 0 on one that is always whole.
    void setBarChangeRate(const Vec2& rate);
    const Vec2& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse);
    bool isReverseDirection() const { return m_reverse; }

    /// Clamped to 0..100.
    void setPercentage(float percent) override;
    float getPercentage() const override { return m_percentage; }

    void setColor(const Color3B& color) override;
    void setOpacity(std::uint8_t opacity) override;

    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

private:
    void updateGeometry();
    void addPoint(const Vec2& fraction);

    RefPtr<Sprite> m_sprite;
    Type m_type = Type::Radial;
    Vec2 m_midpoint{0.5f, 0.5f};
    Vec2 m_barChangeRate{1.0f, 1.0f};
    bool m_reverse = false;
    float m_percentage = 0.0f;

    bool m_dirty = true;
    const SpriteFrame* m_builtFrame = nullptr;  // the frame the geometry was built for
    Size m_builtSize;
    std::vector<Vertex> m_local;  // node space positions and texture coordinates
    std::vector<std::uint16_t> m_indices;
    std::vector<Vertex> m_vertices;
};

}  // namespace engine
