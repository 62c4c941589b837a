#pragma once

#include <array>

#include "theme/ThemeItem.h"

class CardNode;
class qorUIProgressBar;

namespace engine {
class Button;
class Sprite;
class Text;
}  // namespace engine

/// A card face of the themes screen (648 x 315): five sample cards drawn with the face (10 of
/// colour 0, jack of 1, queen of 2, king of 3, ace of 0), the unlock bar with "n/52", the use
/// button (active for a complete face; the lock mark stands in otherwise) and, for faces bought
/// card by card, the buy button with the next card's price. Item index: the face id - 1.
///
/// Cup faces (unlock types 1 and 2) are completed as soon as the player holds 1 (type 1) or 2
/// (type 2) cups. Buying takes the price, unlocks a random locked card, makes the face current
/// and opens the unlock notice; too little gold opens the shop. A tap outside the buttons opens
/// the face's card list (DIALOG_THEMES_CARD).
class ThemeCardFaceItem : public ThemeItem {
public:
    static constexpr float kWidth = 648.0f;
    static constexpr float kHeight = 315.0f;
    static constexpr int kSampleCount = 5;
    static constexpr int kShopFromThemes = 2;

    /// Autoreleased; null when init fails.
    static ThemeCardFaceItem* create(int faceId);

    int getFaceId() const { return getItemIndex() + 1; }
    void initView() override;
    using ThemeItem::updateView;
    /// Selected when `currentFace` or the last face is this face; the unlock state is read again.
    void updateView(int currentFace) override;
    /// Also switches the buttons' own touch, which the base does not reach inside the item.
    void setPauseTouch(bool pause) override;
    void onClickItem(WScrollItem* item) override;

    void onClickBuy();
    void onClickUse();

    /// Whether the player holds the cups a cup face needs (false for other faces).
    static bool isCupConditionMet(int faceId);

    engine::Button* getUseButton() const { return m_useBtn; }
    engine::Button* getBuyButton() const { return m_buyBtn; }
    engine::Sprite* getLockMark() const { return m_lock; }
    qorUIProgressBar* getProgressBar() const { return m_bar; }
    engine::Text* getCountText() const { return m_count; }
    engine::Text* getPriceText() const { return m_price; }
    CardNode* getSampleCard(int index) const;

private:
    /// The bar, the count, the buttons and the lock from ThemesManager (completing a cup face
    /// whose condition holds).
    void refreshState();
    void applyButtonTouch();

    std::array<CardNode*, kSampleCount> m_samples{};  // children
    qorUIProgressBar* m_bar = nullptr;
    engine::Text* m_count = nullptr;
    engine::Button* m_useBtn = nullptr;
    engine::Text* m_useText = nullptr;
    engine::Button* m_buyBtn = nullptr;
    engine::Text* m_price = nullptr;
    engine::Sprite* m_lock = nullptr;
    bool m_complete = false;
};
