#pragma once

/// Registers the themes screen (DIALOG_THEMES), its unlock notice (DIALOG_THEMES_UNLOCK) and the
/// card list of a face (DIALOG_THEMES_CARD) with LayerHandler. Called by the table scene when it
/// starts; calling it again changes nothing.
void registerThemesDialogs();
