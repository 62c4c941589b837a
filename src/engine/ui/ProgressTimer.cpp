/*
 * Shows part of a sprite's picture as triangles, either a rectangle cut along its axes or a fan
 * swept around the midpoint. The setters only mark the geometry dirty; draw rebuilds it through
 * updateGeometry when needed. Shapes are worked out in fractions of the content size, with y
 * upwards, and addPoint turns each fraction into a local position and texture coordinates. draw
 * then transforms a copy to world space and colours it from the sprite, which is never drawn
 * itself.
 */
#include "engine/ui/ProgressTimer.h"

#include <algorithm>
#include <cmath>

#include "engine/math/MathUtil.h"
#include "engine/render/SpriteFrame.h"

namespace engine {
namespace {

// Angle of a direction, clockwise from 12 o'clock, in [0, 2π).
float clockAngle(float dx, float dy) {
    // The swapped arguments measure from the y axis, clockwise: (1, 0) gives π/2, and (-1, 0)
    // gives -π/2, which becomes 3π/2.
    float angle = std::atan2(dx, dy);
    if (angle < 0.0f) {
        angle += 2.0f * kPi;
    }
    return angle;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return createObject<ProgressTimer>(sprite);
}

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

bool ProgressTimer::init(Sprite* sprite) {
    // A timer cannot start without a sprite, but setSprite accepts null later; draw then does
    // nothing.
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    m_sprite = RefPtr<Sprite>(sprite);
    setContentSize(sprite != nullptr ? sprite->getContentSize() : Size());
    m_dirty = true;
}

void ProgressTimer::setType(Type type) {
    if (type != m_type) {
        m_type = type;
        m_dirty = true;
    }
}

void ProgressTimer::setMidpoint(const Vec2& midpoint) {
    const Vec2 clamped(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
    if (clamped != m_midpoint) {
        m_midpoint = clamped;
        m_dirty = true;
    }
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
    const Vec2 clamped(std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f));
    if (clamped != m_barChangeRate) {
        m_barChangeRate = clamped;
        m_dirty = true;
    }
}

void ProgressTimer::setReverseDirection(bool reverse) {
    if (reverse != m_reverse) {
        m_reverse = reverse;
        m_dirty = true;
    }
}

void ProgressTimer::setPercentage(float percent) {
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    if (clamped != m_percentage) {
        m_percentage = clamped;
        m_dirty = true;
    }
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // draw reads colour and opacity from the sprite, so they have to be passed on to it.
    if (m_sprite) {
        m_sprite->setColor(color);
    }
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    if (m_sprite) {
        m_sprite->setOpacity(opacity);
    }
}

// A point given in fractions of the content size; its texture coordinates come from the part
// of the frame's picture it falls on (trimmed frames occupy only part of the content).
void ProgressTimer::addPoint(const Vec2& fraction) {
    const SpriteFrame& frame = *m_sprite->getSpriteFrame();
    const Size& content = getContentSize();
    const Size& original = frame.getOriginalSize();
    const Size& trimmed = frame.getRect().size;
    const float sx = original.width > 0.0f ? content.width / original.width : 1.0f;
    const float sy = original.height > 0.0f ? content.height / original.height : 1.0f;
    // Left edge of the trimmed picture within the content. With original width 100, trimmed width
    // 60, offset 10 and content width 200, sx is 2 and px is (20 + 10) × 2 = 60, with pw = 120.
    const float px = ((original.width - trimmed.width) * 0.5f + frame.getOffset().x) * sx;
    const float py = ((original.height - trimmed.height) * 0.5f + frame.getOffset().y) * sy;
    const float pw = trimmed.width * sx;
    const float ph = trimmed.height * sy;
    const Vec2 local(fraction.x * content.width, fraction.y * content.height);
    // The clamp pulls points in the empty margin onto the picture's edge. With px = 60 and pw =
    // 120, fraction 0 lands at x = 60, while fraction 0.5 (x = 100) gives fx = 1/3 and stays at
    // 100.
    const float fx = pw > 0.0f ? std::clamp((local.x - px) / pw, 0.0f, 1.0f) : 0.0f;
    const float fy = ph > 0.0f ? std::clamp((local.y - py) / ph, 0.0f, 1.0f) : 0.0f;
    Vertex v;
    v.position = Vec2(px + fx * pw, py + fy * ph);
    frame.uvAt(fx, fy, v.u, v.v);
    m_local.push_back(v);
}

void ProgressTimer::updateGeometry() {
    m_dirty = false;
    m_local.clear();
    m_indices.clear();
    const SpriteFrame* frame = m_sprite ? m_sprite->getSpriteFrame() : nullptr;
    // Frame and size are recorded before the early return, so an empty result also counts as built
    // and is not redone on each draw.
    m_builtFrame = frame;
    m_builtSize = getContentSize();
    if (frame == nullptr || m_percentage <= 0.0f) {
        return;
    }
    const float alpha = m_percentage / 100.0f;
    if (m_type == Type::Bar) {
        // An axis with rate 0 is shown in full; one with rate 1 follows the percentage. Rate (1,
        // 0) at 30 percent gives (0.3, 1).
        const Vec2 shown(1.0f - m_barChangeRate.x + m_barChangeRate.x * alpha,
                         1.0f - m_barChangeRate.y + m_barChangeRate.y * alpha);
        // The midpoint divides the hidden part between the two sides: at 30 percent, x = 0 shows 0
        // to 0.3, 0.5 shows 0.35 to 0.65 and 1 shows 0.7 to 1.
        const Vec2 min(m_midpoint.x * (1.0f - shown.x), m_midpoint.y * (1.0f - shown.y));
        const Vec2 max = min + shown;
        addPoint(min);
        addPoint(Vec2(max.x, min.y));
        addPoint(Vec2(min.x, max.y));
        addPoint(max);
        m_indices = {0, 1, 2, 2, 1, 3};
        return;
    }
    // At 100 percent the hand would be back at 12 o'clock, so the whole picture is drawn as a
    // plain quad.
    if (m_percentage >= 100.0f) {
        addPoint(Vec2(0.0f, 0.0f));
        addPoint(Vec2(1.0f, 0.0f));
        addPoint(Vec2(0.0f, 1.0f));
        addPoint(Vec2(1.0f, 1.0f));
        m_indices = {0, 1, 2, 2, 1, 3};
        return;
    }
    // A fan around the midpoint: from 12 o'clock over the corners passed to the hand's end.
    const Vec2 c = m_midpoint;
    // Angles are taken in fractions, not pixels, so with a centred midpoint 12.5 percent points at
    // the top right corner whatever the picture's proportions.
    const float sweep = alpha * 2.0f * kPi;
    const float dir = m_reverse ? -1.0f : 1.0f;
    addPoint(c);
    addPoint(Vec2(c.x, 1.0f));
    struct Corner {
        Vec2 p;
        float angle;
    };
    Corner corners[4] = {{Vec2(1, 1), 0}, {Vec2(1, 0), 0}, {Vec2(0, 0), 0}, {Vec2(0, 1), 0}};
    for (Corner& k : corners) {
        // Mirroring x for the reverse direction lets the sorting and the comparison with sweep
        // work the same both ways.
        k.angle = clockAngle(dir * (k.p.x - c.x), k.p.y - c.y);
    }
    std::sort(std::begin(corners), std::end(corners), [](const Corner& a, const Corner& b) { return a.angle < b.angle; });
    for (const Corner& k : corners) {
        // Angle 0 means the corner lies straight above the midpoint or on it, where a point has
        // already been added. At 50 percent around the centre, the corners at π/4 and 3π/4 are
        // passed.
        if (k.angle > 0.0f && k.angle < sweep) {
            addPoint(k.p);
        }
    }
    const Vec2 d(dir * std::sin(sweep), std::cos(sweep));
    // t becomes the distance along the hand to the nearest edge of the unit square. Components
    // close to zero are skipped, as the hand runs parallel to those edges and the division would
    // blow up. At 50 percent from the centre, t = 0.5 and the hand ends at (0.5, 0).
    float t = 1e9f;
    if (d.x > 1e-6f) t = std::min(t, (1.0f - c.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
    if (d.y > 1e-6f) t = std::min(t, (1.0f - c.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
    addPoint(c + d * t);
    // Each triangle joins the midpoint, point 0, with two neighbouring outline points. The 50
    // percent case has five points and so three triangles.
    for (std::size_t i = 1; i + 1 < m_local.size(); ++i) {
        m_indices.push_back(0);
        m_indices.push_back(static_cast<std::uint16_t>(i));
        m_indices.push_back(static_cast<std::uint16_t>(i + 1));
    }
}

void ProgressTimer::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t /*flags*/) {
    if (!m_sprite || m_sprite->getSpriteFrame() == nullptr) {
        return;
    }
    // The sprite's frame and the content size can change without a setter here marking the
    // geometry dirty, so both are compared with what was built.
    if (m_dirty || m_builtFrame != m_sprite->getSpriteFrame() || m_builtSize != getContentSize()) {
        updateGeometry();
    }
    if (m_indices.empty() || m_sprite->getOpacity() == 0) {
        return;
    }
    const Color4B color(m_sprite->getColor(), m_sprite->getOpacity());
    // m_local stays untransformed, so a moved or recoloured node needs no new geometry.
    m_vertices = m_local;
    for (Vertex& v : m_vertices) {
        v.position = worldTransform.apply(v.position);
        v.color = color;
    }
    renderer.drawTriangles(m_sprite->getSpriteFrame()->getTexture(), m_vertices.data(), m_vertices.size(),
                           m_indices.data(), m_indices.size(), m_sprite->getBlendMode());
}

}  // namespace engine
