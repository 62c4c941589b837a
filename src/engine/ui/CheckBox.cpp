#include "engine/ui/CheckBox.h"

#include "engine/render/SpriteFrame.h"

namespace engine {

CheckBox* CheckBox::create() {
    return createObject<CheckBox>();
}

CheckBox* CheckBox::create(const std::string& background, const std::string& cross, TextureResType type) {
    CheckBox* box = create();
    if (box != nullptr) {
        box->loadTextures(background, "", cross, "", "", type);
    }
    return box;
}

CheckBox::CheckBox() {
    ignoreContentAdaptWithSize(true);
}

bool CheckBox::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void CheckBox::loadTextures(const std::string& background, const std::string& backgroundSelected,
                            const std::string& cross, const std::string& backgroundDisabled,
                            const std::string& crossDisabled, TextureResType type) {
    loadTextureBackGround(background, type);
    loadTextureBackGroundSelected(backgroundSelected, type);
    loadTextureFrontCross(cross, type);
    loadTextureBackGroundDisabled(backgroundDisabled, type);
    loadTextureFrontCrossDisabled(crossDisabled, type);
}

bool CheckBox::loadPart(Part part, const std::string& name, TextureResType type) {
    SpriteFrame* frame = loadSpriteFrame(name, type, "CheckBox");
    if (frame == nullptr) {
        return false;
    }
    Picture& picture = m_parts[part];
    const Size original = frame->getRect().size;
    picture.renderer = RefPtr<Scale9Sprite>(
        Scale9Sprite::createWithSpriteFrame(frame, Rect(0.0f, 0.0f, original.width, original.height)));
    picture.name = name;
    picture.type = type;
    if (part == kBox) {
        adaptSizeToRenderer();
    }
    onSizeChanged();
    updateRendererAppearance();
    return true;
}

bool CheckBox::loadTextureBackGround(const std::string& name, TextureResType type) {
    return loadPart(kBox, name, type);
}
bool CheckBox::loadTextureBackGroundSelected(const std::string& name, TextureResType type) {
    return loadPart(kBoxPressed, name, type);
}
bool CheckBox::loadTextureFrontCross(const std::string& name, TextureResType type) {
    return loadPart(kCross, name, type);
}
bool CheckBox::loadTextureBackGroundDisabled(const std::string& name, TextureResType type) {
    return loadPart(kBoxDisabled, name, type);
}
bool CheckBox::loadTextureFrontCrossDisabled(const std::string& name, TextureResType type) {
    return loadPart(kCrossDisabled, name, type);
}

Size CheckBox::getVirtualRendererSize() const {
    return shown(kBox) != nullptr ? shown(kBox)->getOriginalSize() : Size();
}

void CheckBox::onSizeChanged() {
    const Size& size = getContentSize();
    for (Picture& picture : m_parts) {
        if (picture.renderer) {
            picture.renderer->setPreferredSize(size);
            picture.renderer->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        }
    }
}

void CheckBox::updateRendererAppearance() {
    for (Picture& picture : m_parts) {
        if (picture.renderer) {
            picture.renderer->setColor(getColor());
            picture.renderer->setOpacity(getOpacity());
        }
    }
}

void CheckBox::onClicked() {
    m_selected = !m_selected;
    RefPtr<CheckBox> keep(this);
    if (m_eventCallback) {
        m_eventCallback(this, m_selected ? EventType::Selected : EventType::Unselected);
    }
}

void CheckBox::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) {
    Scale9Sprite* box = shown(kBox);
    Scale9Sprite* cross = shown(kCross);
    if (!isEnabled()) {
        if (shown(kBoxDisabled) != nullptr) box = shown(kBoxDisabled);
        if (shown(kCrossDisabled) != nullptr) cross = shown(kCrossDisabled);
    } else if (isHighlighted() && shown(kBoxPressed) != nullptr) {
        box = shown(kBoxPressed);
    }
    drawRenderer(box, renderer, worldTransform, flags);
    if (m_selected) {
        drawRenderer(cross, renderer, worldTransform, flags);
    }
}

Widget* CheckBox::createCloneInstance() const {
    return CheckBox::create();
}

void CheckBox::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* box = dynamic_cast<const CheckBox*>(model);
    if (box == nullptr) {
        return;
    }
    for (int part = 0; part < kPartCount; ++part) {
        if (box->m_parts[part].renderer) {
            loadPart(static_cast<Part>(part), box->m_parts[part].name, box->m_parts[part].type);
        }
    }
    m_selected = box->m_selected;
    m_eventCallback = box->m_eventCallback;
    if (!isIgnoreContentAdaptWithSize()) {
        setContentSize(box->getContentSize());
    }
}

}  // namespace engine
