#include "engine/ui/ImageView.h"

#include "engine/render/SpriteFrame.h"

namespace engine {

ImageView* ImageView::create() {
    return createObject<ImageView>();
}

ImageView* ImageView::create(const std::string& name, TextureResType type) {
    ImageView* view = create();
    if (view != nullptr) {
        view->loadTexture(name, type);
    }
    return view;
}

ImageView::ImageView() : m_renderer(Scale9Sprite::create()) {
    ignoreContentAdaptWithSize(true);
}

bool ImageView::init() {
    return Widget::init();
}

bool ImageView::loadTexture(const std::string& name, TextureResType type) {
    SpriteFrame* frame = loadSpriteFrame(name, type, "ImageView");
    if (frame == nullptr) {
        return false;
    }
    m_textureName = name;
    m_resType = type;
    m_hasPicture = true;
    m_renderer->setSpriteFrame(frame);
    applyInsets();
    adaptSizeToRenderer();
    onSizeChanged();
    updateRendererAppearance();
    return true;
}

void ImageView::setScale9Enabled(bool enabled) {
    if (enabled == m_scale9) {
        return;
    }
    m_scale9 = enabled;
    applyInsets();
}

void ImageView::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    applyInsets();
}

void ImageView::applyInsets() {
    if (!m_hasPicture) {
        return;
    }
    const Size original = m_renderer->getOriginalSize();
    m_renderer->setCapInsets(m_scale9 ? m_capInsets : Rect(0.0f, 0.0f, original.width, original.height));
}

void ImageView::setGrey(bool grey) {
    m_renderer->setState(grey ? Scale9Sprite::State::Grey : Scale9Sprite::State::Normal);
}

Size ImageView::getVirtualRendererSize() const {
    return m_hasPicture ? m_renderer->getOriginalSize() : Size();
}

void ImageView::onSizeChanged() {
    const Size& size = getContentSize();
    m_renderer->setPreferredSize(size);
    m_renderer->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
}

void ImageView::updateRendererAppearance() {
    m_renderer->setColor(getColor());
    m_renderer->setOpacity(getOpacity());
}

void ImageView::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) {
    if (m_hasPicture) {
        drawRenderer(m_renderer.get(), renderer, worldTransform, flags);
    }
}

Widget* ImageView::createCloneInstance() const {
    return ImageView::create();
}

void ImageView::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* view = dynamic_cast<const ImageView*>(model);
    if (view == nullptr) {
        return;
    }
    m_scale9 = view->m_scale9;
    m_capInsets = view->m_capInsets;
    if (view->m_hasPicture) {
        loadTexture(view->m_textureName, view->m_resType);
    }
    setGrey(view->isGrey());
    if (!isIgnoreContentAdaptWithSize()) {
        setContentSize(view->getContentSize());
        onSizeChanged();
    }
}

}  // namespace engine
