#pragma once

#include <string>

#include "Surface.h"

namespace assetgen {

/// The table pictures as the build wrote them ("background/game_bg_N.jpg"), read back through
/// the engine (search path, data decode hook, image decryption) so that the dialog art shows the
/// real tables. `open` must be called once before `whole`.
class BuiltTables {
public:
    /// Makes the engine read from `resourceFolder` as the game does.
    static void open(const std::string& resourceFolder);

    /// Table `id` (1..23) as the table scene shows it: a mirrored half is joined with its mirror
    /// image into the full 720-wide picture. An empty surface (with a message) when it cannot
    /// be read.
    static Surface whole(int id);

    /// Draws `picture` scaled to cover the rectangle (x, y, w, h) of `cr`, centred, with a good
    /// downscaling filter.
    static void cover(cairo_t* cr, const Surface& picture, double x, double y, double w, double h);
};

}  // namespace assetgen
