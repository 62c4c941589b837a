#pragma once

/// Registers every dialog class of the game with LayerHandler under its DialogName: the game
/// menu and end-of-game dialogs, the rate prompt, the shop, the themes screens, the daily
/// challenge screens, and the settings, statistics, language, guide and quit screens. The table
/// scene calls it when it starts; calling it again changes nothing.
void registerGameDialogs();
