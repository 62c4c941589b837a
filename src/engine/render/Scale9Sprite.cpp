#include "engine/render/Scale9Sprite.h"

#include <algorithm>
#include <array>
#include <new>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"

namespace engine {
namespace {

std::array<std::uint16_t, 54> makeGridIndices() {
    std::array<std::uint16_t, 54> indices{};
    std::size_t k = 0;
    for (int cy = 0; cy < 3; ++cy) {
        for (int cx = 0; cx < 3; ++cx) {
            const auto i0 = static_cast<std::uint16_t>(cy * 4 + cx);
            const auto i1 = static_cast<std::uint16_t>(i0 + 1);
            const auto i2 = static_cast<std::uint16_t>(i0 + 4);
            const auto i3 = static_cast<std::uint16_t>(i0 + 5);
            indices[k++] = i0;
            indices[k++] = i1;
            indices[k++] = i2;
            indices[k++] = i2;
            indices[k++] = i1;
            indices[k++] = i3;
        }
    }
    return indices;
}

const std::array<std::uint16_t, 54> kGridIndices = makeGridIndices();

template <class Init>
Scale9Sprite* makeScale9(Init init) {
    Scale9Sprite* sprite = new (std::nothrow) Scale9Sprite();
    if (sprite != nullptr && init(*sprite)) {
        sprite->autorelease();
        return sprite;
    }
    if (sprite != nullptr) {
        sprite->release();
    }
    return nullptr;
}

// Cap sizes of one axis: [first cap, centre, last cap] of the picture, and the first and last
// cap as drawn into `target` (shrunk together when they do not fit).
void splitAxis(float picture, float capStart, float centre, float target, float out[4], float uv[4]) {
    const float last = std::max(0.0f, picture - capStart - centre);
    float first = capStart;
    float end = last;
    if (first + end > target && first + end > 0.0f) {
        const float k = target / (first + end);
        first *= k;
        end *= k;
    }
    out[0] = 0.0f;
    out[1] = first;
    out[2] = target - end;
    out[3] = target;
    uv[0] = 0.0f;
    uv[1] = picture > 0.0f ? capStart / picture : 0.0f;
    uv[2] = picture > 0.0f ? (capStart + centre) / picture : 1.0f;
    uv[3] = 1.0f;
}

// A trimmed frame stores only the part [lo, hi] (picture pixels) of its picture: grid lines in
// the transparent border move to the stored part's edge, and their drawn position follows the
// piecewise-linear map from picture pixels to points, so the stored part lands where it lies in
// the whole picture. `uv` goes in as fractions of the whole picture and comes out as fractions
// of the stored part.
void clipAxis(float picture, float lo, float hi, float out[4], float uv[4]) {
    if (picture <= 0.0f || hi <= lo || (lo <= 0.0f && hi >= picture)) {
        return;
    }
    float p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = uv[i] * picture;
    }
    auto positionAt = [&](float x) {
        for (int i = 0; i < 3; ++i) {
            if (x <= p[i + 1] || i == 2) {
                const float span = p[i + 1] - p[i];
                const float t = span > 0.0f ? std::clamp((x - p[i]) / span, 0.0f, 1.0f) : 0.0f;
                return out[i] + t * (out[i + 1] - out[i]);
            }
        }
        return out[3];
    };
    float clippedOut[4];
    for (int i = 0; i < 4; ++i) {
        const float x = std::clamp(p[i], lo, hi);
        clippedOut[i] = positionAt(x);
        uv[i] = (x - lo) / (hi - lo);
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = clippedOut[i];
    }
}

}  // namespace

Scale9Sprite* Scale9Sprite::create() {
    return makeScale9([](Scale9Sprite& s) { return s.init(); });
}

Scale9Sprite* Scale9Sprite::create(const std::string& fileName, const Rect& capInsets) {
    return makeScale9([&](Scale9Sprite& s) { return s.initWithFile(fileName, capInsets); });
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        return nullptr;  // the cache logged the missing name
    }
    return createWithSpriteFrame(frame, capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return makeScale9([&](Scale9Sprite& s) { return s.initWithSpriteFrame(frame, capInsets); });
}

bool Scale9Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Scale9Sprite::initWithFile(const std::string& fileName, const Rect& capInsets) {
    SpriteFrame* frame = SpriteFrame::create(fileName);
    if (frame == nullptr) {
        log("Scale9Sprite: cannot load %s", fileName.c_str());
        return false;
    }
    return initWithSpriteFrame(frame, capInsets);
}

bool Scale9Sprite::initWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    if (frame == nullptr) {
        log("Scale9Sprite: no sprite frame");
        return false;
    }
    if (!init()) {
        return false;
    }
    setSpriteFrame(frame, capInsets);
    return true;
}

Size Scale9Sprite::getOriginalSize() const { return m_frame ? m_frame->getOriginalSize() : Size(); }

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    m_frame = RefPtr<SpriteFrame>(frame);
    if (getContentSize().isEmpty()) {
        Node::setContentSize(getOriginalSize());
    }
    setCapInsets(capInsets);
    m_gridDirty = true;
}

void Scale9Sprite::setCapInsets(const Rect& capInsets) {
    const Size original = getOriginalSize();
    Rect insets = capInsets;
    if (insets.size.width <= 0.0f && insets.size.height <= 0.0f && insets.origin == Vec2()) {
        insets = Rect(original.width / 3.0f, original.height / 3.0f, original.width / 3.0f, original.height / 3.0f);
    }
    const float x = std::clamp(insets.origin.x, 0.0f, original.width);
    const float y = std::clamp(insets.origin.y, 0.0f, original.height);
    const float w = std::clamp(insets.size.width, 0.0f, original.width - x);
    const float h = std::clamp(insets.size.height, 0.0f, original.height - y);
    if (m_frame && (x != insets.origin.x || y != insets.origin.y || w != insets.size.width || h != insets.size.height)) {
        log("Scale9Sprite: cap insets (%g,%g,%g,%g) reach outside the %gx%g frame; clamped",
            static_cast<double>(insets.origin.x), static_cast<double>(insets.origin.y),
            static_cast<double>(insets.size.width), static_cast<double>(insets.size.height),
            static_cast<double>(original.width), static_cast<double>(original.height));
    }
    m_capInsets = Rect(x, y, w, h);
    m_gridDirty = true;
}

void Scale9Sprite::setState(State state) { m_state = state; }

void Scale9Sprite::setContentSize(const Size& size) {
    if (size == getContentSize()) {
        return;
    }
    Node::setContentSize(size);
    m_gridDirty = true;
}

void Scale9Sprite::updateGrid() {
    m_gridDirty = false;
    if (!m_frame) {
        return;
    }
    const Size original = getOriginalSize();
    const Size& target = getContentSize();
    float xs[4];
    float us[4];
    float ys[4];
    float vs[4];
    splitAxis(original.width, m_capInsets.origin.x, m_capInsets.size.width, target.width, xs, us);
    // Vertically the insets count from the top; the grid runs from the bottom.
    const float bottomCap = std::max(0.0f, original.height - m_capInsets.origin.y - m_capInsets.size.height);
    splitAxis(original.height, bottomCap, m_capInsets.size.height, target.height, ys, vs);
    // The stored part of a trimmed frame inside the whole picture, in picture pixels (y up).
    const Size& stored = m_frame->getRect().size;
    const float left = (original.width - stored.width) * 0.5f + m_frame->getOffset().x;
    const float bottom = (original.height - stored.height) * 0.5f + m_frame->getOffset().y;
    clipAxis(original.width, left, left + stored.width, xs, us);
    clipAxis(original.height, bottom, bottom + stored.height, ys, vs);
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 4; ++col) {
            const int i = row * 4 + col;
            m_local[i] = Vec2(xs[col], ys[row]);
            m_frame->uvAt(us[col], vs[row], m_vertices[i].u, m_vertices[i].v);
        }
    }
}

void Scale9Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t /*flags*/) {
    if (!m_frame || getOpacity() == 0) {
        return;
    }
    if (m_gridDirty) {
        updateGrid();
    }
    const Color4B color(getColor(), getOpacity());
    for (int i = 0; i < 16; ++i) {
        m_vertices[i].position = worldTransform.apply(m_local[i]);
        m_vertices[i].color = color;
    }
    Texture2D* texture = m_frame->getTexture();
    if (m_state == State::Grey) {
        texture = texture->getGreyTexture();
    }
    renderer.drawTriangles(texture, m_vertices, 16, kGridIndices.data(), kGridIndices.size(), BlendMode::Alpha);
}

}  // namespace engine
