#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A widget that shows one picture (a sprite frame or an image file).
///
/// By default the content size follows the picture (ignoreContentAdaptWithSize(true)); with
/// false the picture is stretched to the content size, as one piece or, with nine-slicing on,
/// by its cap insets (frame pixels, origin top-left). The renderer is always a Scale9Sprite (a
/// picture that is not nine-sliced is one centre cell), so the grey state works for both.
class ImageView : public Widget {
public:
    static ImageView* create();
    /// An image view of the picture; one without a picture (logged) when it is missing.
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::Local);

    ImageView();
    bool init() override;

    /// Replaces the picture; false (logged) when it cannot be found (the old one stays).
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::Local);
    const std::string& getTextureName() const { return m_textureName; }
    TextureResType getTextureResType() const { return m_resType; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }

    /// Grey (luminance) drawing of the picture, or normal.
    void setGrey(bool grey);
    bool isGrey() const { return m_renderer->getState() == Scale9Sprite::State::Grey; }

    Size getVirtualRendererSize() const override;
    Scale9Sprite* getVirtualRenderer() override { return m_renderer.get(); }
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

protected:
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void onSizeChanged() override;
    void updateRendererAppearance() override;

private:
    void applyInsets();

    RefPtr<Scale9Sprite> m_renderer;
    std::string m_textureName;
    TextureResType m_resType = TextureResType::Local;
    bool m_scale9 = false;
    Rect m_capInsets;
    bool m_hasPicture = false;
};

}  // namespace engine
