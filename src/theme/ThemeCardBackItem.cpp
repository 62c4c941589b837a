/*
 * Shows one card back with its price tag and lock, and turns a tap into a purchase, a choice or
 * both. ThemesManager holds which backs are locked and which is current, and GameData holds the
 * gold; the item keeps only its nodes and follows those two. updateView brings the picture in line
 * with them, while onClickItem changes them and then posts messages for the rest of the screen.
 */
#include "theme/ThemeCardBackItem.h"

#include "engine/core/NotificationCenter.h"
#include "engine/render/Scale9Sprite.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Text.h"
#include "platform/PlatformFunc.h"
#include "play/PlayMessages.h"
#include "player/GameData.h"
#include "theme/ThemeEnum.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"
#include "theme/ThemesUnlockDialog.h"
#include "ui/LayerHandler.h"
#include "ui/SpriteFactories.h"

namespace {
constexpr const char* kPriceBg = "LayerTheme/classic_themes_price_bg.png";
constexpr const char* kCoinIcon = "common/icon_coin.png";
constexpr const char* kEventBuyPrefix = "coin_card_back_";
constexpr const char* kEventChoosePrefix = "e_card_back_click_";
}  // namespace

// Back ids start at 1 and item indexes at 0: back 3 gets index 2, and getBackId adds the 1 again.
ThemeCardBackItem* ThemeCardBackItem::create(int backId) {
    return engine::createObject<ThemeCardBackItem>(engine::Size(kWidth, kHeight), backId - 1);
}

void ThemeCardBackItem::initView() {
    ThemeItem::initView();
    engine::Sprite* card = addPicture(numbered("card_", getBackId(), "_0.png"), 0);
    card->setScale(kCardScale);

    // The price tag across the card's foot: coin and price centred together.
    m_priceTag = engine::Node::create();
    // The tag's children are placed around this point: the coin 32 to the left, the price 14 to
    // the right. Hiding this one node hides them all.
    m_priceTag->setPosition(kWidth / 2.0f, 24.0f);
    addChild(m_priceTag, 2);
    engine::Scale9Sprite* tagBg = qor_CreateScale9Sprite(kPriceBg, engine::Size(112.0f, 40.0f));
    m_priceTag->addChild(tagBg);
    engine::Sprite* coin = qor_CreateSprite(kCoinIcon);
    const float coinHeight = coin->getContentSize().height;
    // Brings the icon to a height of 30 whatever its picture's size: one 60 high is scaled by 0.5.
    // A height of zero would divide by zero, so the scale stays 1.
    coin->setScale(coinHeight > 0.0f ? 30.0f / coinHeight : 1.0f);
    coin->setPosition(-32.0f, 0.0f);
    m_priceTag->addChild(coin);
    engine::Text* price = engine::Text::create(std::to_string(ThemesManager::kCardBackPrice), engine::Text::kDefaultFont, 24.0f);
    price->setTextColor(engine::Color4B(255, 226, 120, 255));
    price->setPosition(engine::Vec2(14.0f, 0.0f));
    m_priceTag->addChild(price);

    m_lock = qor_CreateSprite(kLockMark);
    m_lock->setScale(0.75f);
    m_lock->setPosition(kWidth - 16.0f, kHeight - 18.0f);
    addChild(m_lock, 2);
    // Comes last because it shows or hides the tag and the lock, which must exist by now.
    updateView(ThemesManager::getInstance()->getCardBackID());
}

void ThemeCardBackItem::updateView(int currentBack) {
    setSelectVisible(currentBack == getBackId());
    setIsLocked(ThemesManager::getInstance()->isLockedCardBack(getBackId()));
}

void ThemeCardBackItem::setIsLocked(bool locked) {
    ThemeItem::setIsLocked(locked);
    // Both nodes are null until initView has made them, so an earlier call reaches only the base
    // class.
    if (m_priceTag != nullptr) {
        m_priceTag->setVisible(locked);
    }
    if (m_lock != nullptr) {
        m_lock->setVisible(locked);
    }
}

void ThemeCardBackItem::onClickItem(WScrollItem*) {
    ThemesManager* themes = ThemesManager::getInstance();
    const int back = getBackId();
    if (back == themes->getCardBackID()) {
        return;
    }
    engine::NotificationCenter* center = engine::NotificationCenter::getInstance();
    if (themes->isLockedCardBack(back)) {
        GameData* data = GameData::getInstance();
        // Gold equal to the price is enough: with a price of 1000, 1000 buys and 999 opens the
        // shop. Returning here leaves the lock, the gold and the current back as they were.
        if (data->getGameGold() < ThemesManager::kCardBackPrice) {
            LayerHandler::getInstance()->open(DIALOG_SHOP, kShopFromThemes);
            return;
        }
        // The price is taken before the message is posted, so a gold counter that reads the total
        // on it gets the reduced one.
        data->addGameGold(-ThemesManager::kCardBackPrice);
        center->postNotification(kMsgGameAddGold);
        themes->setUnlockCardBack(back);
        setIsLocked(false);
        // A card back has no single card to name, hence the -1 where a card face passes the
        // unlocked card.
        ThemesUnlockDialog::openFor(THEME_CARD_BACK, back, -1);
        PlatformFunc::logFBNullParamEvent(numbered(kEventBuyPrefix, back));
    }
    // A back just bought falls through to here and is chosen by the same tap, so a purchase logs
    // both the buy and the choose event.
    themes->setCardBackID(back);
    center->postNotification(kMsgThemeCardBack);
    PlatformFunc::logFBNullParamEvent(numbered(kEventChoosePrefix, back));
}
