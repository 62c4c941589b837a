/*
 * Keeps two renderers built from the same sprite frame, a cut bar and a nine-sliced sprite, and
 * draws one of them according to m_scale9. loadTexture creates both together, so a check of m_bar
 * covers m_nineSlice too. The setters store their value whether or not a picture is loaded, and
 * layoutRenderers brings both renderers in line with the direction, percentage and content size.
 * Switching nine-slicing on or off therefore needs no reload.
 */
#include "engine/ui/LoadingBar.h"

#include <algorithm>

#include "engine/render/Sprite.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

LoadingBar* LoadingBar::create() {
    return createObject<LoadingBar>();
}

// The bar is returned even when the picture cannot be found. The percentage defaults to 0 here,
// while a bar from the plain create() starts at the member's 100.
LoadingBar* LoadingBar::create(const std::string& textureName, TextureResType type, float percent) {
    LoadingBar* bar = create();
    if (bar != nullptr) {
        bar->loadTexture(textureName, type);
        bar->setPercent(percent);
    }
    return bar;
}

LoadingBar::LoadingBar() {
    ignoreContentAdaptWithSize(true);
}

bool LoadingBar::init() {
    return Widget::init();
}

bool LoadingBar::loadTexture(const std::string& name, TextureResType type) {
    // A failed lookup returns before any member changes, so the earlier picture and its name stay
    // in use.
    SpriteFrame* frame = loadSpriteFrame(name, type, "LoadingBar");
    if (frame == nullptr) {
        return false;
    }
    m_textureName = name;
    m_resType = type;
    m_pictureSize = frame->getOriginalSize();
    m_bar = RefPtr<ProgressTimer>(ProgressTimer::create(Sprite::createWithSpriteFrame(frame)));
    m_bar->setType(ProgressTimer::Type::Bar);
    // Rate (1, 0) lets the percentage cut the width alone; the full height always shows.
    m_bar->setBarChangeRate(Vec2(1.0f, 0.0f));
    m_nineSlice = RefPtr<Scale9Sprite>(Scale9Sprite::createWithSpriteFrame(frame, m_capInsets));
    adaptSizeToRenderer();
    // The new renderers know neither percentage, direction nor colour yet, so both steps run even
    // when the content size stayed the same.
    layoutRenderers();
    updateRendererAppearance();
    return true;
}

void LoadingBar::setDirection(Direction direction) {
    if (direction != m_direction) {
        m_direction = direction;
        layoutRenderers();
    }
}

void LoadingBar::setPercent(float percent) {
    const float clamped = std::clamp(percent, 0.0f, 100.0f);
    if (clamped != m_percent) {
        m_percent = clamped;
        layoutRenderers();
    }
}

void LoadingBar::setScale9Enabled(bool enabled) {
    if (enabled != m_scale9) {
        m_scale9 = enabled;
        layoutRenderers();
    }
}

void LoadingBar::setCapInsets(const Rect& capInsets) {
    m_capInsets = capInsets;
    if (m_nineSlice) {
        m_nineSlice->setCapInsets(capInsets);
    }
}

Size LoadingBar::getVirtualRendererSize() const {
    return m_pictureSize;
}

void LoadingBar::onSizeChanged() {
    layoutRenderers();
}

void LoadingBar::layoutRenderers() {
    // Without a picture there is nothing to place; loadTexture lays out later from the stored
    // values.
    if (!m_bar) {
        return;
    }
    const Size& size = getContentSize();
    const bool fromRight = m_direction == Direction::Right;
    // The midpoint is the edge that stays fixed while the bar is cut. At 30 percent, midpoint 0
    // shows the fractions 0 to 0.3 of the width and midpoint 1 shows 0.7 to 1.
    m_bar->setMidpoint(Vec2(fromRight ? 1.0f : 0.0f, 0.0f));
    m_bar->setPercentage(m_percent);
    m_bar->setAnchorPoint(Vec2());
    m_bar->setPosition(Vec2());
    const Size picture = m_bar->getContentSize();
    // The whole picture is stretched to the content size and the cut scales with it: a picture 200
    // wide in a bar 300 wide gets scale 1.5. An empty picture keeps scale 1 to avoid dividing by
    // zero.
    m_bar->setScaleXY(picture.width > 0.0f ? size.width / picture.width : 1.0f,
                      picture.height > 0.0f ? size.height / picture.height : 1.0f);
    // Anchored at the edge the bar fills from, the sprite grows towards the other one. At 40
    // percent of a width of 300 it is 120 wide, starting at x = 0 or ending at x = 300.
    m_nineSlice->setAnchorPoint(Vec2(fromRight ? 1.0f : 0.0f, 0.0f));
    m_nineSlice->setPosition(Vec2(fromRight ? size.width : 0.0f, 0.0f));
    m_nineSlice->setPreferredSize(Size(size.width * m_percent / 100.0f, size.height));
}

void LoadingBar::updateRendererAppearance() {
    if (m_bar) {
        m_bar->setColor(getColor());
        m_bar->setOpacity(getOpacity());
        m_nineSlice->setColor(getColor());
        m_nineSlice->setOpacity(getOpacity());
    }
}

void LoadingBar::draw(Renderer& renderer, const AffineTransform& worldTransform, std::uint32_t flags) {
    if (!m_bar || m_percent <= 0.0f) {
        return;
    }
    if (m_scale9) {
        drawRenderer(m_nineSlice.get(), renderer, worldTransform, flags);
    } else {
        drawRenderer(m_bar.get(), renderer, worldTransform, flags);
    }
}

Widget* LoadingBar::createCloneInstance() const {
    return LoadingBar::create();
}

void LoadingBar::copyProperties(const Widget* model) {
    Widget::copyProperties(model);
    const auto* bar = dynamic_cast<const LoadingBar*>(model);
    if (bar == nullptr) {
        return;
    }
    m_direction = bar->m_direction;
    m_percent = bar->m_percent;
    m_scale9 = bar->m_scale9;
    // The cap insets must be set before loadTexture, which hands them to the new nine-sliced
    // sprite.
    m_capInsets = bar->m_capInsets;
    if (!bar->m_textureName.empty()) {
        loadTexture(bar->m_textureName, bar->m_resType);
    }
    if (!isIgnoreContentAdaptWithSize()) {
        setContentSize(bar->getContentSize());
    }
    // The fields above were set without their setters, so the layout is brought up to date here
    // even if no texture was loaded.
    layoutRenderers();
}

}  // namespace engine
