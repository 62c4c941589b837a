#include "app/GameDialogs.h"

#include "app/EndOfGameDialogs.h"
#include "app/SettingsDialogs.h"
#include "challenge/ChallengeDialogs.h"
#include "theme/ShopDialog.h"

void registerGameDialogs() {
    registerEndOfGameDialogs();
    registerShopDialog();
    registerChallengeDialogs();
    registerSettingsDialogs();
}
