/*
 * Shows one card face with five sample cards, an unlock bar, a count and buttons to buy or use it.
 * Most faces are completed card by card with gold, while cup faces (unlock type 1 or 2) are
 * unlocked as a whole once enough cups are won. refreshState is the centre: it reads
 * ThemesManager, unlocks a cup face whose condition now holds, and sets every control from the
 * result. The click handlers change the stored state first and then post messages, and touch on
 * the buttons follows both their visibility and the scroll pause.
 */
#include "theme/ThemeCardFaceItem.h"

#include <cmath>
#include <string>

#include "challenge/ChallengeManager.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lang/CStrinCfg.h"
#include "lang/MultiLangManager.h"
#include "platform/PlatformFunc.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "theme/ThemeEnum.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"
#include "theme/ThemesUnlockDialog.h"
#include "ui/LayerHandler.h"
#include "ui/SpriteFactories.h"
#include "ui/qorUIProgressBar.h"
#include "view/CardNode.h"
#include "view/ViewMessages.h"

namespace {

constexpr const char* kItemBg = "LayerTheme/cardface/classic_themes_item_bg.png";
constexpr const char* kBarFill = "LayerTheme/cardface/classic_themes_progressbar.png";
constexpr const char* kBarTrack = "LayerTheme/cardface/classic_themes_progressbg.png";
constexpr const char* kUseFrame = "common/btn_green.png";
constexpr const char* kBuyFrame = "common/btn_orange.png";
constexpr const char* kCoinIcon = "common/icon_coin.png";
constexpr const char* kKeyUse = "theme_use";
constexpr const char* kKeyUsing = "theme_using";
constexpr const char* kToastBuyFailed = "Unlock card face fail!";
constexpr const char* kEventBuyPrefix = "coin_card_face_";
constexpr const char* kEventChoosePrefix = "e_card_face_click_";

/// The five sample cards: (colour, value).
constexpr int kSamples[ThemeCardFaceItem::kSampleCount][2] = {{0, 10}, {1, 11}, {2, 12}, {3, 13}, {0, 1}};

// Geometry, in the item's space (origin bottom-left).
constexpr float kCardsX = 92.0f;        // first card's centre
constexpr float kCardsStep = 84.0f;     // cards overlap a little, like a hand
constexpr float kCardsY = 188.0f;
constexpr float kBarX = 250.0f;
constexpr float kBarY = 66.0f;
constexpr float kButtonsX = 548.0f;
constexpr float kUseY = 146.0f;
constexpr float kBuyY = 232.0f;
constexpr float kButtonWidth = 168.0f;
constexpr float kButtonHeight = 72.0f;

// Adapting to the content is switched off before the size is set, so that the button keeps its 168
// x 72 and not the frame's own size.
engine::Button* makeButton(const char* frame) {
    engine::Button* button = engine::Button::create(frame, "", "", engine::Widget::TextureResType::Plist);
    button->setScale9Enabled(true);
    button->ignoreContentAdaptWithSize(false);
    button->setContentSize(engine::Size(kButtonWidth, kButtonHeight));
    button->setPressedActionEnabled(true);
    return button;
}

// The text starts empty and is filled in by refreshState. Shrinking it to the box keeps a long
// translation or price inside its button.
engine::Text* makeLabel(float fontSize, const engine::Size& box) {
    engine::Text* text = engine::Text::create("", MultiLangManager::getInstance()->getLanguageFont(), fontSize);
    text->setTextAreaSize(box);
    text->setTextHorizontalAlignment(engine::TextHAlignment::Center);
    text->setTextVerticalAlignment(engine::TextVAlignment::Center);
    text->setOverflow(engine::Label::Overflow::Shrink);
    return text;
}

void post(const char* message) {
    engine::NotificationCenter::getInstance()->postNotification(message);
}

}  // namespace

// Face ids start at 1 and item indexes at 0, so face 4 gets index 3.
ThemeCardFaceItem* ThemeCardFaceItem::create(int faceId) {
    return engine::createObject<ThemeCardFaceItem>(engine::Size(kWidth, kHeight), faceId - 1);
}

// The unlock type doubles as the number of cups needed: type 2 with one cup fails, with two it
// holds. Any other type is no cup face and gives false, however many cups there are.
bool ThemeCardFaceItem::isCupConditionMet(int faceId) {
    const int type = ThemesManager::getInstance()->getCardFaceUnlockType(faceId);
    if (type != 1 && type != 2) {
        return false;
    }
    return ChallengeManager::getInstance()->getCupNum() >= type;
}

void ThemeCardFaceItem::initView() {
    ThemeItem::initView();
    engine::Scale9Sprite* bg = qor_CreateScale9Sprite(kItemBg, engine::Size(kWidth, kHeight));
    bg->setPosition(kWidth / 2.0f, kHeight / 2.0f);
    addChild(bg, -1);

    const int face = getFaceId();
    for (int i = 0; i < kSampleCount; ++i) {
        CardNode* card = CardNode::create(Card(kSamples[i][0], kSamples[i][1], true), face, 0);
        // A card that can't be made is skipped and leaves a gap in the row; the others keep their
        // places.
        if (card == nullptr) {
            continue;
        }
        // The five centres lie at x 92, 176, 260, 344 and 428. The z-orders 1 to 5 put each card
        // over its left neighbour, above the background at -1 and below the controls at 10 and 11.
        card->setPosition(kCardsX + kCardsStep * static_cast<float>(i), kCardsY);
        addChild(card, i + 1);
        m_samples[static_cast<std::size_t>(i)] = card;
    }

    m_bar = qorUIProgressBar::create(kBarFill, kBarTrack);
    m_bar->setPosition(kBarX, kBarY);
    addChild(m_bar, 10);
    m_count = makeLabel(26.0f, engine::Size(130.0f, 40.0f));
    m_count->setTextColor(engine::Color4B(70, 92, 140, 255));
    m_count->setPosition(engine::Vec2(kButtonsX, kBarY));
    addChild(m_count, 10);

    m_useBtn = makeButton(kUseFrame);
    m_useBtn->setPosition(engine::Vec2(kButtonsX, kUseY));
    m_useBtn->addClickEventListener([this](engine::Ref*) { onClickUse(); });
    m_useText = makeLabel(32.0f, engine::Size(kButtonWidth - 24.0f, kButtonHeight - 12.0f));
    // Relative to the button, not the item: its middle, raised by 3.
    m_useText->setPosition(engine::Vec2(kButtonWidth / 2.0f, kButtonHeight / 2.0f + 3.0f));
    m_useBtn->addChild(m_useText);
    addChild(m_useBtn, 11);

    m_buyBtn = makeButton(kBuyFrame);
    m_buyBtn->setPosition(engine::Vec2(kButtonsX, kBuyY));
    m_buyBtn->addClickEventListener([this](engine::Ref*) { onClickBuy(); });
    engine::Sprite* coin = qor_CreateSprite(kCoinIcon);
    const float coinHeight = coin->getContentSize().height;
    // Brings the icon to a height of 40, so one 80 high gets 0.5. The check avoids a division by
    // zero for an empty picture.
    coin->setScale(coinHeight > 0.0f ? 40.0f / coinHeight : 1.0f);
    coin->setPosition(36.0f, kButtonHeight / 2.0f + 3.0f);
    m_buyBtn->addChild(coin);
    m_price = makeLabel(32.0f, engine::Size(100.0f, kButtonHeight - 12.0f));
    // The price box is 100 wide and centred at 106, so it spans 56 to 156: right of the coin
    // centred at 36 and within the button's width of 168.
    m_price->setPosition(engine::Vec2(106.0f, kButtonHeight / 2.0f + 3.0f));
    m_buyBtn->addChild(m_price);
    addChild(m_buyBtn, 11);

    m_lock = qor_CreateSprite(kLockMark);
    // Shares the use button's place. refreshState shows the button for a complete face and the
    // lock otherwise, so the two never show together after it.
    m_lock->setPosition(kButtonsX, kUseY);
    addChild(m_lock, 11);

    ThemesManager* themes = ThemesManager::getInstance();
    // Has to follow the creation of the nodes: refreshState skips those that are still null, and
    // they would keep their initial look.
    updateView(themes->getCardFaceID());
}

// An index outside the samples gives null, so callers have to check the result.
CardNode* ThemeCardFaceItem::getSampleCard(int index) const {
    return index >= 0 && index < kSampleCount ? m_samples[static_cast<std::size_t>(index)] : nullptr;
}

// The mark can be on two items at once, the current face and the last one. `currentFace` decides
// only the mark; refreshState asks ThemesManager for the current face itself.
void ThemeCardFaceItem::updateView(int currentFace) {
    ThemesManager* themes = ThemesManager::getInstance();
    const int face = getFaceId();
    setSelectVisible(face == currentFace || face == themes->getCardFaceLastID());
    refreshState();
}

// More than a redraw: it can unlock a cup face in ThemesManager. It may be called repeatedly,
// since a face that is already complete is not unlocked again.
void ThemeCardFaceItem::refreshState() {
    ThemesManager* themes = ThemesManager::getInstance();
    const int face = getFaceId();
    const int type = themes->getCardFaceUnlockType(face);
    const bool cupFace = type == 1 || type == 2;
    if (cupFace && isCupConditionMet(face) && themes->getCardFaceDescNum(face) < ThemesManager::kCardsPerFace) {
        themes->unlockCardFaceDesc(face);
    }
    // Read only after the possible unlock above, so a cup face that has just met its condition
    // shows as complete in this same pass.
    const int unlocked = themes->getCardFaceDescNum(face);
    m_complete = unlocked >= ThemesManager::kCardsPerFace;
    // A cup face shows all or nothing: the condition holds or it does not.
    const int shown = cupFace && !m_complete ? 0 : unlocked;
    if (m_bar != nullptr) {
        m_bar->setPercentage(100.0f * static_cast<float>(shown) / static_cast<float>(ThemesManager::kCardsPerFace));
    }
    if (m_count != nullptr) {
        m_count->setString(std::to_string(shown) + "/" + std::to_string(ThemesManager::kCardsPerFace));
    }
    // Gold never completes a cup face, so its buy button stays hidden; for the other faces it
    // disappears with the last card.
    const bool buyable = !cupFace && !m_complete;
    if (m_buyBtn != nullptr) {
        m_buyBtn->setVisible(buyable);
    }
    if (m_price != nullptr) {
        m_price->setString(std::to_string(themes->getNeedGoldBuyFace()));
    }
    setIsLocked(!m_complete);
    const bool current = face == themes->getCardFaceID();
    if (m_useBtn != nullptr) {
        m_useBtn->setVisible(m_complete);
        // The current face keeps its button visible but disabled, with the "using" text as a
        // label.
        m_useBtn->setEnabled(m_complete && !current);
    }
    if (m_useText != nullptr) {
        m_useText->setString(getLocalString(current ? kKeyUsing : kKeyUse));
    }
    if (m_lock != nullptr) {
        m_lock->setVisible(!m_complete);
    }
    // Must come after the visibility changes above, because touch is derived from them. Otherwise
    // a button shown just now would not react yet.
    applyButtonTouch();
}

void ThemeCardFaceItem::setPauseTouch(bool pause) {
    ThemeItem::setPauseTouch(pause);
    applyButtonTouch();
}

// Setting touch from both conditions means that ending a pause wakes only the visible buttons, not
// a hidden buy or use button.
void ThemeCardFaceItem::applyButtonTouch() {
    const bool paused = getPauseTouch();
    if (m_useBtn != nullptr) {
        m_useBtn->setTouchEnabled(!paused && m_useBtn->isVisible());
    }
    if (m_buyBtn != nullptr) {
        m_buyBtn->setTouchEnabled(!paused && m_buyBtn->isVisible());
    }
}

// A tap outside the buttons opens the face's card dialog, for locked and complete faces alike.
void ThemeCardFaceItem::onClickItem(WScrollItem*) {
    LayerHandler::getInstance()->open(DIALOG_THEMES_CARD, getFaceId());
}

void ThemeCardFaceItem::onClickBuy() {
    ThemesManager* themes = ThemesManager::getInstance();
    GameData* data = GameData::getInstance();
    const int face = getFaceId();
    // Read once, before the unlock, so the amount checked against the player's gold is the amount
    // taken later, even if the unlock changes the next price.
    const int price = themes->getNeedGoldBuyFace();
    if (data->getGameGold() < price) {
        LayerHandler::getInstance()->open(DIALOG_SHOP, kShopFromThemes);
        return;
    }
    // The unlock comes before the payment: a negative result means no card was unlocked, and the
    // player then sees a toast and keeps the gold.
    const int card = themes->unlockCardFaceRandom(face);
    if (card < 0) {
        LayerHandler::getInstance()->showToast(kToastBuyFailed);
        return;
    }
    data->addGameGold(-price);
    post(kMsgGameAddGold);
    // Buying a card also chooses its face. It is stored before the two messages, so their
    // observers find the new face in place.
    themes->setCardFaceID(face);
    post(kMsgThemeCardFace);
    post(kMsgRefreshCardQueue);
    // Runs after the unlock and the choice, so the count, the price and the buttons reflect both.
    refreshState();
    ThemesUnlockDialog::openFor(THEME_CARD_FACE, face, card);
    PlatformFunc::logFBNullParamEvent(numbered(kEventBuyPrefix, face));
}

// Both conditions are checked again here, so a call for an incomplete or already current face
// changes nothing and posts nothing.
void ThemeCardFaceItem::onClickUse() {
    ThemesManager* themes = ThemesManager::getInstance();
    const int face = getFaceId();
    if (face == themes->getCardFaceID() || !m_complete) {
        return;
    }
    themes->setCardFaceID(face);
    post(kMsgThemeCardFace);
    post(kMsgRefreshCardQueue);
    PlatformFunc::logFBParamsEvent(numbered(kEventChoosePrefix, face), "position", "2");
}
