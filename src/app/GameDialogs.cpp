#include "app/GameDialogs.h"

#include "app/EndOfGameDialogs.h"
#include "challenge/ChallengeDialogs.h"
#include "theme/ShopDialog.h"

void registerGameDialogs() {
    registerEndOfGameDialogs();
    registerShopDialog();
    registerChallengeDialogs();
}
