/*
 * Gathers the registration functions of five dialog groups into one call, so that a caller needs
 * just this one.
 */
#include "app/GameDialogs.h"

#include "app/EndOfGameDialogs.h"
#include "app/SettingsDialogs.h"
#include "challenge/ChallengeDialogs.h"
#include "theme/ShopDialog.h"
#include "theme/ThemesDialogs.h"

void registerGameDialogs() {
    registerEndOfGameDialogs();
    registerShopDialog();
    registerThemesDialogs();
    registerChallengeDialogs();
    registerSettingsDialogs();
}
