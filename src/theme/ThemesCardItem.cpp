/*
 * Builds a grid cell around a single card picture and recolours that picture when the lock state
 * changes. The card exists only after init has run through initView, so setLocked belongs after
 * create.
 */
#include "theme/ThemesCardItem.h"

#include "theme/ThemesManager.h"
#include "view/CardNode.h"

namespace {
constexpr engine::Color3B kLockedTint(150, 150, 150);
constexpr engine::Color3B kUnlockedTint(255, 255, 255);
}  // namespace

ThemesCardItem* ThemesCardItem::create(int faceId, int cardIndex) {
    return engine::createObject<ThemesCardItem>(faceId, cardIndex);
}

bool ThemesCardItem::init(int faceId, int cardIndex) {
    if (cardIndex < 0 || cardIndex >= ThemesManager::kCardsPerFace) {
        return false;
    }
    m_faceId = faceId;  // read by initView, which init(size, index) calls
    return WScrollItem::init(engine::Size(kWidth, kHeight), cardIndex);
}

void ThemesCardItem::initView() {
    // Index 5 is colour 1 (5 mod 4) and value 2 (5 div 4 + 1).
    const Card card = ThemesManager::getCardFaceDescCardData(getItemIndex());
    m_card = CardNode::create(card, m_faceId, 0);
    if (m_card == nullptr) {
        return;
    }
    m_card->setScale(kCardScale);
    m_card->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    addChild(m_card);
}

void ThemesCardItem::setLocked(bool locked) {
    // The flag is kept even when no card could be created.
    m_locked = locked;
    if (m_card != nullptr) {
        m_card->setCardColor(locked ? kLockedTint : kUnlockedTint);
    }
}
