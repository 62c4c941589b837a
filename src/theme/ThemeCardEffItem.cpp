/*
 * Shows one background effect as a picture and, on a tap, stores it in ThemesManager and tells the
 * screen.
 */
#include "theme/ThemeCardEffItem.h"

#include "engine/core/NotificationCenter.h"
#include "platform/PlatformFunc.h"
#include "theme/ThemeMessages.h"
#include "theme/ThemesManager.h"

ThemeCardEffItem* ThemeCardEffItem::create(int effectId) {
    // The id is the index itself, with no 1 taken off, because effect 0 (none) is an item too.
    return engine::createObject<ThemeCardEffItem>(engine::Size(kWidth, kHeight), effectId);
}

void ThemeCardEffItem::initView() {
    ThemeItem::initView();
    addPicture(numbered("LayerTheme/eff/classic_themes_btn_ef", getItemIndex(), ".png"), 0);
}

void ThemeCardEffItem::onClickItem(WScrollItem*) {
    ThemesManager* themes = ThemesManager::getInstance();
    const int effect = getItemIndex();
    if (effect == themes->getCardEffectID()) {
        return;
    }
    // Stored before the message goes out, so observers that ask for the current effect get the new
    // one.
    themes->setCardEffectID(effect);
    engine::NotificationCenter::getInstance()->postNotification(kMsgThemeCardEffect);
    PlatformFunc::logFBNullParamEvent(numbered("e_bg_effect_click_", effect));
}
