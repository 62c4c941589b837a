#pragma once

#include <string>

namespace engine {
class Scene;
}

/// The engine demo's second scene (--ui): a layout file with a panel, buttons, a text atlas, a
/// filling loading bar, a scrolling list, a page view, a radial progress timer, two playing
/// timelines, a picture-clipped photo and the animation types, all built from pictures and a
/// layout file written under `root` (the demo's resource folder, with its fonts).
/// Null (logged) when the layout file does not load.
engine::Scene* buildUiDemoScene(const std::string& root);

/// Runs the scene (already built, not yet running) off screen and writes the frames that show
/// it working next to `path`: "<path without .png>-<frame>.png". Returns the exit code.
int runUiDemoOffscreen(engine::Scene* scene, const std::string& path);
