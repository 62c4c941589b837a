/*
 * Pairs five dialog ids with their classes; the class goes in as a template argument, which is why
 * the full header of each dialog is included here.
 */
#include "app/SettingsDialogs.h"

#include "app/GuideDialog.h"
#include "app/QuitGameDialog.h"
#include "app/SettingDialog.h"
#include "lang/LanguageDialog.h"
#include "player/GradeDialog.h"
#include "ui/LayerHandler.h"

void registerSettingsDialogs() {
    LayerHandler::registerDialogClass<SettingDialog>(DIALOG_SETTING);
    LayerHandler::registerDialogClass<GradeDialog>(DIALOG_GRADE);
    LayerHandler::registerDialogClass<LanguageDialog>(DIALOG_LANGUAGE);
    LayerHandler::registerDialogClass<GuideDialog>(DIALOG_GUIDE);
    LayerHandler::registerDialogClass<QuitGameDialog>(DIALOG_QUIT_GAME);
}
