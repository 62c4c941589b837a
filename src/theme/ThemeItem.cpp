/*
 * Gives the grid cells their common selection look and a helper for their picture. The frame and
 * badge are created hidden in initView and then switched as a pair. A refresh that passes one id
 * to a row of cells marks the cell whose index equals it, unless a kind overrides the comparison.
 */
#include "theme/ThemeItem.h"

#include "engine/core/Log.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "ui/SpriteFactories.h"

namespace {
constexpr int kSelectZOrder = 50;
}  // namespace

void ThemeItem::initView() {
    const engine::Size& size = getContentSize();
    // A 183 x 267 cell gets a 191 x 275 frame, centred so that it overlaps each edge by 4.
    m_selectFrame = qor_CreateScale9Sprite(
        kSelectFrame, engine::Size(size.width + 2.0f * kSelectOutset, size.height + 2.0f * kSelectOutset));
    m_selectFrame->setPosition(size.width / 2.0f, size.height / 2.0f);
    m_selectFrame->setVisible(false);
    addChild(m_selectFrame, kSelectZOrder);
    m_selectedBadge = qor_CreateSprite(kSelectedBadge);
    m_selectedBadge->setPosition(size.width - 6.0f, size.height - 6.0f);
    m_selectedBadge->setVisible(false);
    addChild(m_selectedBadge, kSelectZOrder + 1);
}

void ThemeItem::updateView(int currentId) {
    setSelectVisible(currentId == getItemIndex());
}

void ThemeItem::setSelectVisible(bool visible) {
    // Both pointers are null until initView has run; a call before that changes nothing.
    if (m_selectFrame != nullptr) {
        m_selectFrame->setVisible(visible);
    }
    if (m_selectedBadge != nullptr) {
        m_selectedBadge->setVisible(visible);
    }
}

bool ThemeItem::isSelectVisible() const {
    return m_selectFrame != nullptr && m_selectFrame->isVisible();
}

std::string ThemeItem::numbered(const char* prefix, int n, const char* suffix) {
    return prefix + std::to_string(n) + suffix;
}

engine::Sprite* ThemeItem::addPicture(const std::string& frame, int zOrder) {
    engine::Sprite* picture = qor_CreateSprite(frame);
    // A width of zero is the sign of a missing frame.
    if (picture->getContentSize().width <= 0.0f) {
        engine::log("Korrath ThemeItem: no picture %s", frame.c_str());
    }
    const engine::Size& size = getContentSize();
    picture->setPosition(size.width / 2.0f, size.height / 2.0f);
    addChild(picture, zOrder);
    return picture;
}
