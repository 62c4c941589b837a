/*
 * Binds three dialog ids to their classes, which is what lets LayerHandler turn an id into a
 * dialog.
 */
#include "theme/ThemesDialogs.h"

#include "theme/ThemesCardDialog.h"
#include "theme/ThemesDialog.h"
#include "theme/ThemesUnlockDialog.h"
#include "ui/LayerHandler.h"

void registerThemesDialogs() {
    LayerHandler::registerDialogClass<ThemesDialog>(DIALOG_THEMES);
    LayerHandler::registerDialogClass<ThemesUnlockDialog>(DIALOG_THEMES_UNLOCK);
    LayerHandler::registerDialogClass<ThemesCardDialog>(DIALOG_THEMES_CARD);
}
