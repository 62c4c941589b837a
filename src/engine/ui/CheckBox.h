#pragma once

#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/ui/Widget.h"

namespace engine {

/// A box that a click turns on and off. Pictures: the box (normal, and optionally while pressed
/// and when disabled) and the cross shown on top while selected (optionally a disabled one).
/// Both are centred and stretched to the content size, which follows the box picture unless
/// ignoreContentAdaptWithSize(false). Touch is on by default. The event callback hears each
/// change made by a click (not changes made with setSelected).
class CheckBox : public Widget {
public:
    enum class EventType { Selected, Unselected };
    using EventCallback = std::function<void(Ref* sender, EventType type)>;

    static CheckBox* create();
    static CheckBox* create(const std::string& background, const std::string& cross,
                            TextureResType type = TextureResType::Local);

    CheckBox();
    bool init() override;

    /// Empty names leave that picture unset; missing pictures are logged.
    void loadTextures(const std::string& background, const std::string& backgroundSelected, const std::string& cross,
                      const std::string& backgroundDisabled, const std::string& crossDisabled,
                      TextureResType type = TextureResType::Local);
    bool loadTextureBackGround(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTextureBackGroundSelected(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTextureFrontCross(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTextureBackGroundDisabled(const std::string& name, TextureResType type = TextureResType::Local);
    bool loadTextureFrontCrossDisabled(const std::string& name, TextureResType type = TextureResType::Local);

    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void addEventListener(EventCallback callback) { m_eventCallback = std::move(callback); }

    Size getVirtualRendererSize() const override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) override;

protected:
    Widget* createCloneInstance() const override;
    void copyProperties(const Widget* model) override;
    void onSizeChanged() override;
    void updateRendererAppearance() override;
    void onClicked() override;

private:
    enum Part { kBox, kBoxPressed, kCross, kBoxDisabled, kCrossDisabled, kPartCount };
    struct Picture {
        RefPtr<Scale9Sprite> renderer;
        std::string name;
        TextureResType type = TextureResType::Local;
    };

    bool loadPart(Part part, const std::string& name, TextureResType type);
    Scale9Sprite* shown(Part part) const { return m_parts[part].renderer.get(); }

    Picture m_parts[kPartCount];
    bool m_selected = false;
    EventCallback m_eventCallback;
};

}  // namespace engine
