#pragma once

#include <cairo.h>

#include <string>

#include "Surface.h"

namespace engine {
class Image;
}  // namespace engine

namespace assetgen {

class FontSet;

/// Review pages of the built skeletons and particle effects, read back and played through the
/// engine (search path, data decode hook, image decryption, armature data manager) and drawn by
/// its off-screen SDL target, so the pages show what the game will show.
///
/// Pages written to the output folder:
/// - anim_sheets.png: every skeleton's texture on a checkerboard;
/// - anim_<armature>.png: a strip of evenly spaced frames of each movement (for the
///   congratulation flag also a strip with a text set on its text bones);
/// - anim_particles.png: both particle effects after they have run for a while (the crown trail
///   behind a moving emitter).
class AnimPages {
public:
    explicit AnimPages(const FontSet& fonts) : m_fonts(fonts) {}

    /// False (with a message) when a skeleton cannot be loaded or a page cannot be written.
    bool render(const std::string& resourceFolder, const std::string& outFolder) const;

private:
    bool sheetsPage(const std::string& outFolder) const;
    bool skeletonPage(int index, const std::string& outFolder) const;
    bool particlesPage(const std::string& outFolder) const;

    void label(cairo_t* cr, const std::string& text, double x, double y, double size) const;
    /// Draws a captured frame with its top-left at (x, y), scaled by `scale`.
    static void drawImage(cairo_t* cr, const engine::Image& image, double x, double y, double scale);
    static bool writePage(const Surface& page, const std::string& path);

    const FontSet& m_fonts;
};

}  // namespace assetgen
