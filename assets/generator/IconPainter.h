#pragma once

#include <cairo.h>

namespace assetgen {

/// The interface icons, drawn in a square of `size` pixels with a soft shadow below.
///
/// Glyph icons (settings .. arrow) are white, so that a sprite's colour tints them; object
/// icons (wand .. check) carry their own colours.
class IconPainter {
public:
    enum class Icon {
        // white glyphs
        Settings,
        Themes,
        Game,
        Play,
        Hint,
        Undo,
        Auto,
        Arrow,
        Back,
        // coloured objects
        Wand,
        Coin,
        Crown,
        CrownUnlit,
        Star,
        StarUnlit,
        Lock,
        Check,
    };

    /// Draws `icon` in the square (x, y, size, size) of `cr`.
    static void paint(cairo_t* cr, Icon icon, double x, double y, double size);

    /// The path of the icon's silhouette in a 64-unit square (glyphs only; used for shadows).
    static void glyphPath(cairo_t* cr, Icon icon);
};

}  // namespace assetgen
