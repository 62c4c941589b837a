#pragma once

/// Registers the settings (DIALOG_SETTING), the statistics (DIALOG_GRADE), the language picker
/// (DIALOG_LANGUAGE), the guide (DIALOG_GUIDE) and the quit confirmation (DIALOG_QUIT_GAME) with
/// LayerHandler. Called by the table scene when it starts; calling it again changes nothing.
void registerSettingsDialogs();
