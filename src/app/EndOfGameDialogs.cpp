/*
 * Binds four dialog names to their classes, so that code elsewhere can open these dialogs through
 * LayerHandler by name, without including their headers.
 */
#include "app/EndOfGameDialogs.h"

#include "app/GameCtrlLayer.h"
#include "app/GameFailDialog.h"
#include "app/GameWinDialog.h"
#include "player/RateDialog.h"
#include "ui/LayerHandler.h"

void registerEndOfGameDialogs() {
    LayerHandler::registerDialogClass<GameCtrlLayer>(DIALOG_GAME_CTRL);
    LayerHandler::registerDialogClass<GameFailDialog>(DIALOG_GAME_FAIL);
    LayerHandler::registerDialogClass<GameWinDialog>(DIALOG_GAME_WIN);
    LayerHandler::registerDialogClass<RateDialog>(DIALOG_RATE);
}
