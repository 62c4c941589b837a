#include "engine/render/Sprite.h"

#include <new>

#include "engine/core/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

constexpr std::uint16_t kQuadIndices[6] = {0, 1, 2, 2, 1, 3};

template <class Init>
Sprite* makeSprite(Init init) {
    Sprite* sprite = new (std::nothrow) Sprite();
    if (sprite != nullptr && init(*sprite)) {
        sprite->autorelease();
        return sprite;
    }
    if (sprite != nullptr) {
        sprite->release();
    }
    return nullptr;
}

}  // namespace

Sprite* Sprite::create() {
    return makeSprite([](Sprite& s) { return s.init(); });
}

Sprite* Sprite::create(const std::string& fileName) {
    return makeSprite([&](Sprite& s) { return s.initWithFile(fileName); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrameName(frameName); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return makeSprite([&](Sprite& s) { return s.initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    if (texture == nullptr) {
        log("Sprite: createWithTexture without texture");
        return nullptr;
    }
    return createWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    return makeSprite([&](Sprite& s) { return s.initWithTexture(texture, rect, rotated); });
}

bool Sprite::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

bool Sprite::initWithFile(const std::string& fileName) {
    if (fileName.empty()) {
        log("Sprite: no file name");
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (texture == nullptr) {
        log("Sprite: cannot load %s", fileName.c_str());
        return false;
    }
    return initWithTexture(texture, Rect(Vec2(), texture->getContentSize()), false);
}

bool Sprite::initWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        return false;  // the cache logged the missing name
    }
    return initWithSpriteFrame(frame);
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log("Sprite: no sprite frame");
        return false;
    }
    if (!init()) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithTexture(Texture2D* texture, const Rect& rect, bool rotated) {
    if (texture == nullptr) {
        log("Sprite: no texture");
        return false;
    }
    SpriteFrame* frame = SpriteFrame::createWithTexture(texture, rect, rotated, Vec2(), rect.size);
    return frame != nullptr && initWithSpriteFrame(frame);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (m_frame.get() == frame) {
        return;
    }
    m_frame = RefPtr<SpriteFrame>(frame);
    Node::setContentSize(frame != nullptr ? frame->getOriginalSize() : Size());
    m_quadDirty = true;
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        log("Sprite: frame %s not found, the sprite keeps its picture", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::setTexture(Texture2D* texture) {
    if (texture == nullptr) {
        setSpriteFrame(static_cast<SpriteFrame*>(nullptr));
        return;
    }
    if (m_frame && m_frame->getTexture() == texture && !m_frame->isRotated() &&
        m_frame->getRect() == Rect(Vec2(), texture->getContentSize())) {
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture, Rect(Vec2(), texture->getContentSize())));
}

bool Sprite::setTexture(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (texture == nullptr) {
        log("Sprite: cannot load %s, the sprite keeps its picture", fileName.c_str());
        return false;
    }
    setTexture(texture);
    return true;
}

Texture2D* Sprite::getTexture() const { return m_frame ? m_frame->getTexture() : nullptr; }

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    Texture2D* texture = getTexture();
    if (texture == nullptr) {
        log("Sprite: setTextureRect without a texture");
        return;
    }
    setSpriteFrame(SpriteFrame::createWithTexture(texture, rect, rotated, Vec2(), rect.size));
}

void Sprite::setFlippedX(bool flipped) {
    if (m_flippedX != flipped) {
        m_flippedX = flipped;
        m_quadDirty = true;
    }
}

void Sprite::setFlippedY(bool flipped) {
    if (m_flippedY != flipped) {
        m_flippedY = flipped;
        m_quadDirty = true;
    }
}

void Sprite::setContentSize(const Size& size) {
    if (size == getContentSize()) {
        return;
    }
    Node::setContentSize(size);
    m_quadDirty = true;
}

void Sprite::updateQuad() {
    m_quadDirty = false;
    if (!m_frame) {
        return;
    }
    const SpriteFrame& frame = *m_frame;
    const Size& original = frame.getOriginalSize();
    const Size& content = getContentSize();
    const float sx = original.width > 0.0f ? content.width / original.width : 1.0f;
    const float sy = original.height > 0.0f ? content.height / original.height : 1.0f;
    // The trimmed rectangle sits at its offset from the centre of the original picture.
    const float x0 = ((original.width - frame.getRect().size.width) * 0.5f + frame.getOffset().x) * sx;
    const float y0 = ((original.height - frame.getRect().size.height) * 0.5f + frame.getOffset().y) * sy;
    const float x1 = x0 + frame.getRect().size.width * sx;
    const float y1 = y0 + frame.getRect().size.height * sy;
    float left = x0;
    float right = x1;
    float bottom = y0;
    float top = y1;
    if (m_flippedX) {
        left = content.width - x0;
        right = content.width - x1;
    }
    if (m_flippedY) {
        bottom = content.height - y0;
        top = content.height - y1;
    }
    m_local[0] = Vec2(left, bottom);
    m_local[1] = Vec2(right, bottom);
    m_local[2] = Vec2(left, top);
    m_local[3] = Vec2(right, top);
    float u[4];
    float v[4];
    frame.getCornerUVs(u, v);
    for (int i = 0; i < 4; ++i) {
        m_vertices[i].u = u[i];
        m_vertices[i].v = v[i];
    }
}

void Sprite::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t /*flags*/) {
    if (!m_frame || getOpacity() == 0) {
        return;
    }
    if (m_quadDirty) {
        updateQuad();
    }
    const Color4B color(getColor(), getOpacity());
    for (int i = 0; i < 4; ++i) {
        m_vertices[i].position = worldTransform.apply(m_local[i]);
        m_vertices[i].color = color;
    }
    renderer.drawTriangles(m_frame->getTexture(), m_vertices, 4, kQuadIndices, 6, m_blend);
}

}  // namespace engine
