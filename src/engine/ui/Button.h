#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A clickable picture with a normal, a pressed and a disabled look. Touch is on by default.
///
/// While pressed it shows the pressed picture when it has one; otherwise, with the pressed
/// action on (the default), the normal picture grows by the zoom scale (0.1 = 10 %). Switch it
/// off when the caller animates the press itself. When disabled it shows the disabled picture,
/// or the normal one in grey. A title is a child Text (by convention named "txt"); the button
/// does not manage it. The content size follows the normal picture unless
/// ignoreContentAdaptWithSize(false) stretches the pictures to it.
class Button : public Widget {
public:
    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "",
                          TextureResType type = TextureResType::Local);

    Button();
    bool init() override;

    /// Empty names leave that look unset. Each missing picture is logged.
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::Local);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::Local);

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return m_scale9; }
    /// Applied to all three pictures (frame pixels, origin top-left).
    void setCapInsets(const Rect& capInsets);
    const Rect& getCapInsets() const { return m_capInsets; }

    void setPressedActionEnabled(bool enabled);
    bool isPressedActionEnabled() const { return m_pressedActionEnabled; }
    void setZoomScale(float scale) { m_zoomScale = scale; onPressStateChanged(); }
    float getZoomScale() const { return m_zoomScale; }

    Size getVirtualRendererSize() const override;
    Scale9Sprite* getVirtualRenderer() override { return m_normal.get(); }
    Scale9Sprite* getRendererPressed() const { return m_pressed.get(); }
    Scale9Sprite* getRendererDisabled() const { return m_disabled.get(); }
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

protected:
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void onPressStateChanged() override;
    void onSizeChanged() override;
    void updateRendererAppearance() override;

private:
    struct Look {
        std::string name;
        TextureResType type = TextureResType::Local;
        bool loaded = false;
    };

    bool loadLook(Look& look, RefPtr<Scale9Sprite>& renderer, const std::string& name, TextureResType type);
    void applyInsets(Scale9Sprite* renderer, const Look& look) const;
    Scale9Sprite* currentRenderer() const;

    RefPtr<Scale9Sprite> m_normal;
    RefPtr<Scale9Sprite> m_pressed;
    RefPtr<Scale9Sprite> m_disabled;
    Look m_normalLook;
    Look m_pressedLook;
    Look m_disabledLook;
    bool m_scale9 = false;
    Rect m_capInsets;
    bool m_pressedActionEnabled = true;
    float m_zoomScale = 0.1f;
};

}  // namespace engine
