/*
 * Draws one cell of the table grid and turns a tap on it into a table choice. Each cell shows its
 * numbered picture, and cell 0 lays the saved photo, cut by a mask, over it. updateCustomBg runs
 * when that cell is built and again when a new photo arrives, so it can be called repeatedly. A
 * choice is stored in ThemesManager before the message is posted, so listeners that read the table
 * id get the new one.
 */
#include "theme/ThemeCardTableItem.h"

#include <algorithm>

#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/ClippingNode.h"
#include "platform/PlatformFunc.h"
#include "player/UDManager.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"
#include "ui/SpriteFactories.h"

namespace {
constexpr const char* kEventCustom = "background_custom";
constexpr const char* kEventTablePrefix = "e_background_click_";
}  // namespace

ThemeCardTableItem* ThemeCardTableItem::create(int tableId) {
    return engine::createObject<ThemeCardTableItem>(engine::Size(kWidth, kHeight), tableId);
}

std::string ThemeCardTableItem::pictureName(int tableId) {
    return numbered("LayerTheme/table/classic_themes_btn_bg", tableId, ".png");
}

void ThemeCardTableItem::initView() {
    ThemeItem::initView();
    addPicture(pictureName(getItemIndex()), 0);
    if (getItemIndex() == kCustomItem) {
        updateCustomBg();
    }
}

bool ThemeCardTableItem::updateCustomBg() {
    // The photo hangs below the clip and leaves with it. Both pointers are cleared first because
    // the early returns below must leave the cell without a photo.
    if (m_clip != nullptr) {
        m_clip->removeFromParent();
        m_clip = nullptr;
        m_photo = nullptr;
    }
    const std::string path = UDManager::getInstance()->getCustomBgPath();
    if (path.empty() || !engine::FileUtils::getInstance()->isFileExist(path)) {
        return false;  // no photo saved: the dialog hides this item
    }
    engine::TextureCache::getInstance()->removeTextureForKey(path);  // a new photo may reuse the name
    engine::Sprite* photo = engine::Sprite::create(path);
    if (photo == nullptr || photo->getContentSize().width <= 0.0f || photo->getContentSize().height <= 0.0f) {
        engine::log("QQQ Error :: updateCustomBg the get custom image is null");
        return false;
    }
    // Covers the mask's box: scaled by the larger ratio, centred; the mask cuts the rest.
    const engine::Size& size = photo->getContentSize();
    // A 1000 x 500 photo gives the ratios 0.165 and 0.498; 0.498 draws it 498 x 249, full height
    // with the sides cut.
    photo->setScale(std::max(kPhotoWidth / size.width, kPhotoHeight / size.height));
    engine::Sprite* stencil = qor_CreateSprite(kPhotoMask);
    // The lower bound of 1 keeps a mask without a size from causing a division by zero.
    stencil->setScale(kPhotoWidth / std::max(1.0f, stencil->getContentSize().width),
                      kPhotoHeight / std::max(1.0f, stencil->getContentSize().height));
    m_clip = engine::ClippingNode::create(stencil);
    m_clip->setAlphaThreshold(0.05f);
    m_clip->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    m_clip->addChild(photo);
    addChild(m_clip, 1);
    m_photo = photo;
    return true;
}

void ThemeCardTableItem::onClickItem(WScrollItem*) {
    ThemesManager* themes = ThemesManager::getInstance();
    const int table = getItemIndex();
    // Returns before the id is stored, so -1 does not become the current table.
    if (table == kPhotoItem) {
        PlatformFunc::logFBNullParamEvent(kEventCustom);
        PlatformFunc::getPhotoByGallery();
        return;
    }
    if (table == themes->getCardTableID()) {
        return;
    }
    themes->setCardTableID(table);
    engine::NotificationCenter::getInstance()->postNotification(kMsgThemeCardTable);
    PlatformFunc::logFBNullParamEvent(numbered(kEventTablePrefix, table));
}
