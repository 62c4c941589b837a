#include "engine/render/Texture2D.h"

#include "engine/core/Log.h"

namespace engine {

Texture2D* Texture2D::createWithImage(Image image) { return createObject<Texture2D>(std::move(image)); }

Texture2D::~Texture2D() = default;

bool Texture2D::init(Image image) {
    if (!image.isValid()) {
        log("Texture2D: cannot make a texture of an empty image");
        return false;
    }
    m_image = std::move(image);
    return true;
}

void Texture2D::updateImage(Image image) {
    if (!image.isValid()) {
        log("Texture2D: update with an empty image ignored");
        return;
    }
    m_image = std::move(image);
    ++m_contentVersion;
    m_opaque = -1;
    m_grey = RefPtr<Texture2D>();
}

bool Texture2D::isOpaque() const {
    if (m_opaque < 0) {
        const std::vector<std::uint8_t>& px = m_image.getData();
        bool opaque = true;
        for (std::size_t i = 3; i < px.size() && opaque; i += 4) {
            opaque = px[i] == 255;
        }
        m_opaque = opaque ? 1 : 0;
    }
    return m_opaque == 1;
}

void Texture2D::setContentScale(float scale) {
    if (!(scale >= 1.0f)) {
        log("Texture2D: content scale %g refused, keeping %g", static_cast<double>(scale),
            static_cast<double>(m_contentScale));
        return;
    }
    m_contentScale = scale;
}

void Texture2D::setAntiAliased(bool antiAliased) {
    if (m_antiAliased == antiAliased) {
        return;
    }
    m_antiAliased = antiAliased;
    ++m_contentVersion;  // sampling is part of the uploaded state
}

Texture2D* Texture2D::getGreyTexture() {
    if (m_grey) {
        return m_grey.get();
    }
    Image grey = m_image;
    std::vector<std::uint8_t>& px = grey.getData();
    for (std::size_t i = 0; i + 3 < px.size(); i += 4) {
        const unsigned luminance = (299u * px[i] + 587u * px[i + 1] + 114u * px[i + 2] + 500u) / 1000u;
        const auto l = static_cast<std::uint8_t>(luminance > 255u ? 255u : luminance);
        px[i] = l;
        px[i + 1] = l;
        px[i + 2] = l;
    }
    m_grey = RefPtr<Texture2D>(createObject<Texture2D>(std::move(grey)));
    if (m_grey) {
        m_grey->setAntiAliased(m_antiAliased);
        m_grey->setContentScale(m_contentScale);
    }
    return m_grey.get();
}

}  // namespace engine
