#pragma once

/// Loads, at once, what every screen of the table uses: the sprite sheets "common", "cards" and
/// "GameScene", the skeletons "anim/CardCollect", "anim/claimwand", "anim/magicwand" and
/// "anim/coin_light", and the language manager: the loading scene's steps that the play screen
/// needs, without the splash (LoadingScene spreads them over frames; the game itself, headless
/// runs included, goes through it). For tools and benchmarks that build a table scene directly.
/// Missing files are logged by the resource handler. Main thread only.
void loadSharedResources();
