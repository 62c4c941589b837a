#pragma once

/// Loads, at once, what every screen of the table uses: the sprite sheets "common", "cards" and
/// "GameScene", the skeletons "anim/CardCollect", "anim/claimwand", "anim/magicwand" and
/// "anim/coin_light", and the language manager. The loading scene spreads the same steps over
/// frames; tools and the desktop build's headless runs call this. Missing files are logged by
/// the resource handler. Main thread only.
void loadSharedResources();
