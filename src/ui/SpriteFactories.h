#pragma once

#include <string>

#include "engine/math/Size.h"

namespace engine {
class Scale9Sprite;
class Sprite;
}  // namespace engine

/// Sprite factories of the widgets and screens. Both return autoreleased nodes and never null,
/// so a missing picture shows nothing instead of crashing the screen that asked for it.

/// The sprite frame of that name when the SpriteFrameCache has it, else the image file of that
/// name, else (empty name, or the file cannot be loaded) an empty sprite. The node is named
/// `name`.
engine::Sprite* qor_CreateSprite(const std::string& name);

/// A nine-slice of the cached sprite frame of that name, else of the image file. `size`
/// (points) becomes the preferred size when both components are greater than 0. When neither
/// can be loaded: an empty nine-slice, logged.
engine::Scale9Sprite* qor_CreateScale9Sprite(const std::string& name, const engine::Size& size = engine::Size());
