#include "engine/render/SpriteFrame.h"

#include "engine/core/Log.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame::~SpriteFrame() = default;

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2(), rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createObject<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame* SpriteFrame::create(const std::string& fileName) {
    Texture2D* texture = TextureCache::getInstance()->addImage(fileName);
    if (texture == nullptr) {
        return nullptr;
    }
    const Rect rect(Vec2(), texture->getContentSize());
    return createWithTexture(texture, rect);
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    if (texture == nullptr) {
        log("SpriteFrame: no texture");
        return false;
    }
    m_texture = RefPtr<Texture2D>(texture);
    m_rect = rect;
    const float scale = texture->getContentScale();
    m_rectInPixels = Rect(rect.origin.x * scale, rect.origin.y * scale, rect.size.width * scale, rect.size.height * scale);
    m_rotated = rotated;
    m_offset = offset;
    m_originalSize = originalSize;
    return true;
}

void SpriteFrame::uvAt(float fx, float fy, float& u, float& v) const {
    const float texW = m_texture ? static_cast<float>(m_texture->getPixelsWide()) : 1.0f;
    const float texH = m_texture ? static_cast<float>(m_texture->getPixelsHigh()) : 1.0f;
    const float w = m_rectInPixels.size.width;
    const float h = m_rectInPixels.size.height;
    float x = 0.0f;
    float y = 0.0f;
    if (m_rotated) {
        // Stored turned 90° clockwise: the upright top edge runs down the region's right side.
        x = m_rectInPixels.origin.x + fy * h;
        y = m_rectInPixels.origin.y + fx * w;
    } else {
        x = m_rectInPixels.origin.x + fx * w;
        y = m_rectInPixels.origin.y + (1.0f - fy) * h;
    }
    u = x / texW;
    v = y / texH;
}

void SpriteFrame::getCornerUVs(float u[4], float v[4]) const {
    uvAt(0.0f, 0.0f, u[0], v[0]);
    uvAt(1.0f, 0.0f, u[1], v[1]);
    uvAt(0.0f, 1.0f, u[2], v[2]);
    uvAt(1.0f, 1.0f, u[3], v[3]);
}

}  // namespace engine
