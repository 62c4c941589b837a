#pragma once

#include <cairo.h>

#include <map>
#include <string>

#include "Surface.h"

namespace engine {
class SpriteFrame;
class Texture2D;
}  // namespace engine

namespace assetgen {

class FontSet;

/// Overview pages of the built sheets, for reviewing the art at a glance. The sheets are read
/// back through the engine's own sprite-frame cache (search path, data decode hook, image
/// decryption), so the pages show what the game will load, and the cards are assembled from
/// their frames with the element positions the card sprite uses.
///
/// Pages written to the output folder:
/// - cards_face_N.png: the 52 cards of face N and a table of fanned tableau piles;
/// - cards_backs.png: the 24 backs;
/// - cards_frames.png: every frame of the sheet in its frame box, with its name;
/// - sheet_cards.png: the sheet texture itself.
class ContactSheet {
public:
    ContactSheet(const FontSet& fonts, double zoom) : m_fonts(fonts), m_zoom(zoom > 0 ? zoom : 1.0) {}
    ~ContactSheet();
    ContactSheet(const ContactSheet&) = delete;
    ContactSheet& operator=(const ContactSheet&) = delete;

    /// False (with a message) when the sheets cannot be read or a page cannot be written.
    bool render(const std::string& resourceFolder, const std::string& outFolder);

private:
    struct TableCard {
        int suit;
        int value;
        bool open;
    };

    bool writePage(const Surface& page, const std::string& path) const;
    void label(cairo_t* cr, const std::string& text, double x, double y, double size, bool centred,
               double grey = 0.92) const;
    void tableBackground(cairo_t* cr, double width, double height) const;

    /// Draws frame `name` with its content box's top-left at (x, y); false when it is missing.
    bool drawFrame(cairo_t* cr, const std::string& name, double x, double y) const;
    /// Draws frame `name` anchored like a child sprite of a card image whose top-left is (x, y).
    bool drawElement(cairo_t* cr, const std::string& name, int face, int kind, double x, double y) const;
    /// A whole card (face up or down) as the card sprite composes it, top-left at (x, y).
    void drawCard(cairo_t* cr, int face, int back, const TableCard& card, double x, double y) const;

    Surface facePage(int face) const;
    Surface backsPage() const;
    Surface framesPage() const;

    cairo_surface_t* surfaceOf(engine::Texture2D* texture) const;
    engine::SpriteFrame* frame(const std::string& name) const;

    const FontSet& m_fonts;
    double m_zoom;
    double m_cardWidth = 92.0;   // image size of "card_1_0.png"
    double m_imageHeight = 146.0;
    mutable std::map<engine::Texture2D*, Surface> m_surfaces;
};

}  // namespace assetgen
