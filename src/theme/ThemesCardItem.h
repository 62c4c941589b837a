#pragma once

#include "ui/WScrollItem.h"

class CardNode;

/// One card of the card-face list (ThemesCardDialog): the card of index `cardIndex` (colour =
/// index mod 4, value = index div 4 + 1) drawn face up with the face `faceId`, tinted grey
/// (150, 150, 150) while locked.
class ThemesCardItem : public WScrollItem {
public:
    static constexpr float kWidth = 130.0f;
    static constexpr float kHeight = 190.0f;
    /// The card picture (92 x 146 with its shadow) is drawn at this scale.
    static constexpr float kCardScale = 1.22f;

    /// Autoreleased; null when init fails or the index is outside 0..51.
    static ThemesCardItem* create(int faceId, int cardIndex);

    using WScrollItem::init;
    bool init(int faceId, int cardIndex);
    void initView() override;

    /// Grey when `locked`, white otherwise.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    CardNode* getCard() const { return m_card; }

private:
    int m_faceId = 0;
    bool m_locked = false;
    CardNode* m_card = nullptr;  // child
};
