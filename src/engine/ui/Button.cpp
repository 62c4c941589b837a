#include "engine/ui/Button.h"

#include "engine/render/SpriteFrame.h"

namespace engine {

Button* Button::create() {
    return createObject<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled,
                       TextureResType type) {
    Button* button = create();
    if (button != nullptr) {
        button->loadTextures(normal, pressed, disabled, type);
    }
    return button;
}

Button::Button() {
    ignoreContentAdaptWithSize(true);
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                          TextureResType type) {
    loadTextureNormal(normal, type);
    loadTexturePressed(pressed, type);
    loadTextureDisabled(disabled, type);
}

bool Button::loadLook(Look& look, RefPtr<Scale9Sprite>& renderer, const std::string& name, TextureResType type) {
    SpriteFrame* frame = loadSpriteFrame(name, type, "Button");
    if (frame == nullptr) {
        return false;
    }
    if (!renderer) {
        renderer = RefPtr<Scale9Sprite>(Scale9Sprite::create());
    }
    renderer->setSpriteFrame(frame);
    look.name = name;
    look.type = type;
    look.loaded = true;
    applyInsets(renderer.get(), look);
    onSizeChanged();
    updateRendererAppearance();
    return true;
}

bool Button::loadTextureNormal(const std::string& name, TextureResType type) {
    if (!loadLook(m_normalLook, m_normal, name, type)) {
        return false;
    }
    adaptSizeToRenderer();
    onSizeChanged();
    return true;
}

bool Button::loadTexturePressed(const std::string& name, TextureResType type) {
    return loadLook(m_pressedLook, m_pressed, name, type);
}

bool Button::loadTextureDisabled(const std::string& name, TextureResType type) {
    return loadLook(m_disabledLook, m_disabled, name, type);
}

void Button::applyInsets(Scale9Sprite* renderer, const Look& look) const {
    if (renderer == nullptr || !look.loaded) {
        return;
    }
    const Size original = renderer->getOriginalSize();
    renderer->setCapInsets(m_scale9 ? m_capInsets : Rect(0.0f, 0.0f, original.width, original.height));
}

void Button::setScale9Enabled(bool enabled) {
    if (enabled == m_scale9) {
        return;
    }
    m_scale9 = enabled;
    applyInsets(m_normal.get(), m_normalLook);
    applyInsets(m_pressed.get(), m_pressedLook);
    applyInsets(m_disabled.get(), m_disabledLook);
}

void Button::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    applyInsets(m_normal.get(), m_normalLook);
    applyInsets(m_pressed.get(), m_pressedLook);
    applyInsets(m_disabled.get(), m_disabledLook);
}

void Button::setPressedActionEnabled(bool enabled) {
    m_pressedActionEnabled = enabled;
    onPressStateChanged();
}

Size Button::getVirtualRendererSize() const {
    return m_normalLook.loaded ? m_normal->getOriginalSize() : Size();
}

Scale9Sprite* Button::currentRenderer() const {
    if (!isEnabled()) {
        return m_disabledLook.loaded ? m_disabled.get() : m_normal.get();
    }
    if (isHighlighted() && m_pressedLook.loaded) {
        return m_pressed.get();
    }
    return m_normal.get();
}

void Button::onPressStateChanged() {
    if (!m_normal) {
        return;
    }
    const bool zoom = isEnabled() && isHighlighted() && !m_pressedLook.loaded && m_pressedActionEnabled;
    m_normal->setScale(zoom ? 1.0f + m_zoomScale : 1.0f);
    const bool grey = !isEnabled() && !m_disabledLook.loaded;
    m_normal->setState(grey ? Scale9Sprite::State::Grey : Scale9Sprite::State::Normal);
}

void Button::onSizeChanged() {
    const Size& size = getContentSize();
    for (Scale9Sprite* renderer : {m_normal.get(), m_pressed.get(), m_disabled.get()}) {
        if (renderer != nullptr) {
            renderer->setPreferredSize(size);
            renderer->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        }
    }
}

void Button::updateRendererAppearance() {
    for (Scale9Sprite* renderer : {m_normal.get(), m_pressed.get(), m_disabled.get()}) {
        if (renderer != nullptr) {
            renderer->setColor(getColor());
            renderer->setOpacity(getOpacity());
        }
    }
}

void Button::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) {
    Scale9Sprite* current = currentRenderer();
    if (current != nullptr && current->getSpriteFrame() != nullptr) {
        drawRenderer(current, renderer, worldTransform, flags);
    }
}

Widget* Button::createCloneInstance() const {
    return Button::create();
}

void Button::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* button = dynamic_cast<const Button*>(model);
    if (button == nullptr) {
        return;
    }
    m_scale9 = button->m_scale9;
    m_capInsets = button->m_capInsets;
    m_pressedActionEnabled = button->m_pressedActionEnabled;
    m_zoomScale = button->m_zoomScale;
    if (button->m_normalLook.loaded) loadTextureNormal(button->m_normalLook.name, button->m_normalLook.type);
    if (button->m_pressedLook.loaded) loadTexturePressed(button->m_pressedLook.name, button->m_pressedLook.type);
    if (button->m_disabledLook.loaded) loadTextureDisabled(button->m_disabledLook.name, button->m_disabledLook.type);
    if (!isIgnoreContentAdaptWithSize()) {
        setContentSize(button->getContentSize());
    }
    onPressStateChanged();
}

}  // namespace engine
