#pragma once

#include <cairo.h>

#include <map>
#include <string>
#include <vector>

#include "Surface.h"

namespace engine {
class SpriteFrame;
class Texture2D;
}  // namespace engine

namespace assetgen {

class FontSet;

/// Review pages of the interface sheets ("GameScene", "common", the dialog sheets and the
/// localised "language/<file>" sheets), read back through the engine's
/// sprite-frame cache like the cards pages (ContactSheet sets up the search path and decoding).
///
/// Pages: sheet_GameScene.png and sheet_common.png (every frame in its frame box with its name;
/// nine-slice frames also stretched, sliced at the engine's default thirds), ui_table.png (a
/// 720-point table with the menu bar, empty places, a hint frame, a lifted stack and the
/// counters), ui_dialog.png (a dialog built from the kit), sheet_<Sheet>.png for each dialog
/// sheet (DialogSheets), ui_calendar.png (a month of the challenge calendar with its cup bar) and
/// sheet_language_<file>.png for each localised sheet that has been built (a missing one is
/// skipped with a note on stderr).
class UiSheetPages {
public:
    UiSheetPages(const FontSet& fonts, double zoom) : m_fonts(fonts), m_zoom(zoom > 0 ? zoom : 1.0) {}

    /// False (with a message) when a sheet cannot be read or a page cannot be written.
    bool render(const std::string& outFolder);

private:
    bool drawFrame(cairo_t* cr, const std::string& name, double x, double y, double alpha = 1.0) const;
    /// Draws frame `name` centred on (cx, cy).
    bool drawCentred(cairo_t* cr, const std::string& name, double cx, double cy, double scale = 1.0) const;
    /// Draws an untrimmed frame nine-sliced at the default thirds into (x, y, w, h).
    bool drawSliced(cairo_t* cr, const std::string& name, double x, double y, double w, double h,
                    double alpha = 1.0) const;
    void label(cairo_t* cr, const std::string& text, double x, double y, double size, bool centred,
               const char* role = "label", double grey = 0.95) const;

    Surface framesPage(const std::string& title, const std::vector<std::string>& names,
                       const std::vector<std::string>& nineSlice) const;
    Surface tablePage() const;
    Surface dialogPage() const;
    /// A month of the challenge calendar built from the LayerChalleng frames, with the cup bar.
    Surface calendarPage() const;

    cairo_surface_t* surfaceOf(engine::Texture2D* texture) const;
    engine::SpriteFrame* frame(const std::string& name) const;
    bool writePage(const Surface& page, const std::string& path) const;

    const FontSet& m_fonts;
    double m_zoom;
    mutable std::map<engine::Texture2D*, Surface> m_surfaces;
};

}  // namespace assetgen
