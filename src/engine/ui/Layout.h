#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A panel: a widget that holds other nodes, with an optional background (a solid colour and/or
/// a picture, nine-slice or stretched) and optional rectangle clipping of its children.
///
/// Clipping cuts the subtree to the panel's content rectangle in world space (the box around it
/// when rotated) with Renderer::pushClipRect; touches outside it do not reach the widgets inside.
/// The content size does not follow the background picture. Touch is off by default; a panel
/// with touch on takes (and swallows) the touches on its area.
class Layout : public Widget {
public:
    enum class BackGroundColorType { None, Solid };

    static Layout* create();
    Layout();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { m_colorType = type; }
    BackGroundColorType getBackGroundColorType() const { return m_colorType; }
    /// Also switches the colour type to Solid.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return m_backgroundColor; }
    void setBackGroundColorOpacity(std::uint8_t opacity) { m_backgroundOpacity = opacity; }
    std::uint8_t getBackGroundColorOpacity() const { return m_backgroundOpacity; }

    /// The background picture, stretched to the content size; false (logged) when it is missing.
    bool setBackGroundImage(const std::string& name, TextureResType type = TextureResType::Local);
    void removeBackGroundImage();
    const std::string& getBackGroundImageName() const { return m_backgroundImageName; }
    /// Nine-slice the background with the cap insets (frame pixels, origin top-left).
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return m_backgroundScale9; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return m_backgroundCapInsets; }
    Scale9Sprite* getBackGroundImageRenderer() const { return m_backgroundImage.get(); }

    void setClippingEnabled(bool enabled) { m_clipping = enabled; }
    bool isClippingEnabled() const { return m_clipping; }
    /// The content rectangle in world space (the box around it when rotated).
    Rect getClippingRect() const { return getWorldBoundingBox(); }

    void visit(Renderer& renderer, const AffineTransform& parentTransform, std::uint32_t parentFlags) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

protected:
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void onSizeChanged() override;
    void updateRendererAppearance() override;

private:
    void applyBackgroundInsets();

    BackGroundColorType m_colorType = BackGroundColorType::None;
    Color3B m_backgroundColor;
    std::uint8_t m_backgroundOpacity = 255;
    RefPtr<Scale9Sprite> m_backgroundImage;
    std::string m_backgroundImageName;
    TextureResType m_backgroundResType = TextureResType::Local;
    bool m_backgroundScale9 = false;
    Rect m_backgroundCapInsets;
    bool m_clipping = false;
};

}  // namespace engine
