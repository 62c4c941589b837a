#pragma once

/// Registers the game menu (DIALOG_GAME_CTRL), the fail and win dialogs (DIALOG_GAME_FAIL,
/// DIALOG_GAME_WIN) and the rate prompt (DIALOG_RATE) with LayerHandler. Called by the table
/// scene when it starts; calling it again changes nothing.
void registerEndOfGameDialogs();
