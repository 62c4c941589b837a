// Court pictures: a jack, queen or king per suit and face theme, drawn from cairo paths.
//
// A figure is a bust in "figure units": the head is centred on the origin and is two units
// tall (chin at y = 1, crown of the head at y = -1), y down. The painter scales the units to
// the picture and clips to it. The double-headed pictures (faces 1, 4, 5) draw the bust in
// the upper half of a framed box and the same half turned by 180 degrees below, as on
// traditional cards; the single pictures (faces 3, 6) draw one half-length figure on a panel.
//
// What tells the pictures apart: the rank by the headwear, hair and beard (king: tall crown
// and beard; queen: small crown and long hair; jack: feathered cap, no beard); the suit by
// the robe colours, the hair colour, the object held (see heldItem) and the suit symbol; the
// face theme by the palette, outlines, panel and frame.
//
// [SECTION] Looks       palettes per face theme and suit
// [SECTION] Bust        the figure, part by part
// [SECTION] Items       the objects the figures hold
// [SECTION] Pictures    frames, panels and the two layouts
#include "CourtPainter.h"

#include <cmath>

#include "FacePainter.h"
#include "Paint.h"
#include "SuitShape.h"

namespace assetgen {
namespace {

// [SECTION] Looks

enum class Item { Sword, Sceptre, Axe, Orb, Fan, Rose, Tulip, Lily, Halberd, Torch, Leaf, Arrow };

/// The object a figure holds, by rank and suit.
Item heldItem(int value, int suit) {
    // The columns follow the suit order used by the colour tables: spade, heart, diamond, club. A
    // value other than 13 or 12 takes the jack row, and masking the suit with 3 keeps the column
    // within the four entries. Value 12 with suit 1 gives the Rose.
    static const Item kings[4] = {Item::Sword, Item::Sceptre, Item::Axe, Item::Orb};
    static const Item queens[4] = {Item::Fan, Item::Rose, Item::Tulip, Item::Lily};
    static const Item jacks[4] = {Item::Halberd, Item::Torch, Item::Leaf, Item::Arrow};
    const Item* row = value == 13 ? kings : (value == 12 ? queens : jacks);
    return row[suit & 3];
}

// Everything about a figure that depends on theme, suit and rank, worked out once by lookFor()
// before drawing starts. The colours have no initial value here, so a new theme must set each of
// them; the three members with initial values may be left alone.
struct Look {
    Colour robe;       // main garment, by suit
    Colour robeAlt;    // second garment colour
    Colour gold;       // crowns, trims
    Colour skin;
    Colour hair;
    Colour outline;
    // Measured in card image pixels, not figure units; Bust::outline() converts it. At 0 the
    // shapes are filled without an edge, but lines drawn through Bust::stroke() still appear.
    double outlineWidth = 0.0;  // pixels; 0 for none
    // When false, fillShaded() falls back to a flat fill. The head follows the same flag, so skin
    // and garments are either both shaded or both flat.
    bool shaded = true;          // gradients on garments
    // Also one of two conditions for eyes with whites; the other is a large enough figure scale.
    bool detailedFace = true;    // brows and nose
    Colour panelTop;
    Colour panelBottom;
    Colour frame;
};

// A face without a row of its own uses the classic colours. doubleHeaded() relies on this too,
// passing face 1 to get the classic colour for an inner frame line.
Colour suitRobe(int face, int suit) {
    // Rows: spade, heart, diamond, club.
    static const std::uint32_t classic[4] = {0x2B4C9B, 0xC3272B, 0xE2A923, 0x2F6B3F};
    static const std::uint32_t modern[4] = {0x3D5A80, 0xEE6C4D, 0xF2A541, 0x3BA17C};
    static const std::uint32_t vintage[4] = {0x4B5D70, 0x9C3B2E, 0xB5862F, 0x5C6B3A};
    static const std::uint32_t royal[4] = {0x1F3A93, 0x9B1B30, 0x6A2C8E, 0x1E7B4F};
    static const std::uint32_t easy[4] = {0x1565C0, 0xD32F2F, 0xF5A000, 0x2E7D32};
    const std::uint32_t* row = classic;
    switch (face) {
    case 3: row = modern; break;
    case 4: row = vintage; break;
    case 5: row = royal; break;
    case 6: row = easy; break;
    default: break;
    }
    return Colour::hex(row[suit & 3]);
}

// Spade borrows the diamond colour, heart the spade colour, and diamond and club both borrow
// heart. No suit may be its own partner, or the panel and sash would vanish into the robe. For
// face 5 and suit 3 the partner is 1, giving 0x9B1B30. Face 3 has its own pale colours instead.
Colour suitRobeAlt(int face, int suit) {
    // The second colour is another suit's, so that every picture has two garment colours.
    static const int partner[4] = {2, 0, 1, 1};
    if (face == 3) {
        static const std::uint32_t soft[4] = {0xF4D8A8, 0x98C1D9, 0xE0FBFC, 0xF9C6B0};
        return Colour::hex(soft[suit & 3]);
    }
    return suitRobe(face, partner[suit & 3]);
}

Colour hairColour(int value, int suit, int face) {
    // By rank, then suit: dark brown, auburn, blond, black/grey.
    static const std::uint32_t kings[4] = {0x4A3222, 0x8C3A1E, 0xC9A04E, 0xB9B4AC};
    static const std::uint32_t queens[4] = {0x2A1D17, 0x9A4424, 0xD8B25A, 0x5A3A24};
    static const std::uint32_t jacks[4] = {0x1E1A18, 0xD2A650, 0xA5482A, 0x6B4428};
    const std::uint32_t* row = value == 13 ? kings : (value == 12 ? queens : jacks);
    Colour c = Colour::hex(row[suit & 3]);
    // Blending a brown into the hair brings it closer to the muted colours of this theme.
    if (face == 4) {
        c = c.mix(Colour::hex(0x7A5A3A), 0.35);
    }
    return c;
}

Colour skinColour(int value, int suit, int face) {
    if (face == 3 || face == 6) {
        // Modern themes show a range of skin tones across the suits.
        static const std::uint32_t tones[4][3] = {{0xF2C9A0, 0xE0A57A, 0xC68A5E},
                                                  {0xF6D2B4, 0x8D5A3B, 0xEBB992},
                                                  {0xB97E55, 0xF3CDA8, 0xDDA37B},
                                                  {0xE8B58D, 0xF0C4A0, 0x9A6442}};
        // The column is the rank counted from the jack: 11 gives 0, 12 gives 1, 13 gives 2. The
        // queen of hearts therefore gets 0x8D5A3B. The value must not be below 11, because the
        // remainder would then be able to go negative and index outside the row.
        return Colour::hex(tones[suit & 3][(value - 11) % 3]);
    }
    if (face == 4) {
        return Colour::hex(0xEBCB9F);
    }
    return Colour::hex(0xF6D3B0);
}

// Colours that depend on the suit or rank come from the helper functions, the rest from the
// switch. Cases that do not mention detailedFace keep its initial value of true.
Look lookFor(int face, int suit, int value) {
    Look l;
    // The robe has to be set before the switch, since faces 3 and 6 derive their panel and frame
    // colours from it.
    l.robe = suitRobe(face, suit);
    l.robeAlt = suitRobeAlt(face, suit);
    l.skin = skinColour(value, suit, face);
    l.hair = hairColour(value, suit, face);
    switch (face) {
    case 3:  // modern: flat, no outlines, pastel panel
        l.gold = Colour::hex(0xF2C14E);
        // Still needed although this theme has no outlines: the quill of the jack's feather and
        // the pleats of the king's ruff are stroked in a translucent version of this colour.
        l.outline = Colour::hex(0x26324A);
        l.outlineWidth = 0.0;
        l.shaded = false;
        l.detailedFace = false;
        // Both panel colours are tints of the robe, so each suit gets its own background. The
        // larger factor at the top makes the gradient palest there.
        l.panelTop = l.robe.lighter(0.86);
        l.panelBottom = l.robe.lighter(0.70);
        l.frame = l.robe.lighter(0.55);
        break;
    case 4:  // vintage: sepia ink, muted colours
        l.gold = Colour::hex(0xC49A45);
        l.outline = Colour::hex(0x3E2A1A);
        l.outlineWidth = 0.55;
        l.shaded = true;
        l.panelTop = Colour::hex(0xF3E6C6);
        l.panelBottom = Colour::hex(0xE8D5A8);
        l.frame = Colour::hex(0x6B4E2E);
        break;
    case 5:  // royal: jewel tones and gold
        l.gold = Colour::hex(0xD4AF37);
        l.outline = Colour::hex(0x2A2116);
        l.outlineWidth = 0.5;
        l.shaded = true;
        l.panelTop = Colour::hex(0xFFFDF5);
        l.panelBottom = Colour::hex(0xF3E7C2);
        l.frame = Colour::hex(0xB8922E);
        break;
    case 6:  // easy view: bold colours, dark outlines
        l.gold = Colour::hex(0xFFC629);
        l.outline = Colour::hex(0x1C1C1C);
        l.outlineWidth = 0.8;
        l.shaded = false;
        l.detailedFace = true;
        l.panelTop = l.robe.lighter(0.88);
        l.panelBottom = l.robe.lighter(0.74);
        // Darker than the robe, unlike the tinted frame of face 3, so that the panel edge stays as
        // bold as the figure's outlines.
        l.frame = l.robe.darker(0.1);
        break;
    default:  // classic: traditional colours, black ink
        l.gold = Colour::hex(0xF0C02F);
        l.outline = Colour::hex(0x1A1A1A);
        l.outlineWidth = 0.55;
        l.shaded = false;
        l.panelTop = Colour::hex(0xFFFDF6);
        l.panelBottom = Colour::hex(0xFBF3DE);
        l.frame = Colour::hex(0x1A1A1A);
        break;
    }
    return l;
}

// [SECTION] Bust

class Bust {
public:
    // The look is kept by reference and must outlive this object. The scale has to be the same
    // factor the caller passes to cairo_scale(), because line widths are divided by it and it also
    // decides how much detail is drawn.
    Bust(cairo_t* cr, const Look& look, int value, int suit, double scale)
        : m_cr(cr), m_look(look), m_value(value), m_suit(suit), m_scale(scale) {}

    /// Draws the figure; the caller has translated to the head centre and scaled to units.
    void draw(bool single) {
        // Parts are painted from back to front, each covering the edges of the ones before, so the
        // order of the calls below is what hides the joins. Moving one changes which part lies on
        // top.
        const Item item = heldItem(m_value, m_suit);
        // These are the long objects held upright at x = 1.95. Painted first, their lower parts
        // disappear behind the robe and they seem to rise from behind the shoulder. The remaining
        // objects are held in front of the body on the other side.
        const bool itemBehind = item == Item::Sword || item == Item::Sceptre || item == Item::Axe ||
                                item == Item::Halberd || item == Item::Arrow || item == Item::Torch;
        if (itemBehind) {
            drawItem(item, single);
        }
        // The back hair goes under the robe so that the queen's long hair ends behind her
        // shoulders. The neck follows the robe because it paints skin over the top of the bodice,
        // and the headwear comes last to cover the upper edge of the hair.
        backHair();
        robe(single);
        neck();
        collar();
        head();
        face();
        frontHair();
        beard();
        headwear();
        if (!itemBehind) {
            drawItem(item, single);
        } else {
            // The hand must be painted after the robe, so it cannot be part of drawItem() for
            // these objects. Its height repeats handY from drawItem(); change the two together.
            // Objects held in front paint their own hand.
            hand(1.95, single ? 3.2 : 2.9);
        }
    }

private:
    // Fill the current path, outline it, clear it.
    void fill(const Colour& c) {
        // The path is kept through the fill because outline() needs it, and outline() then clears
        // it. Every caller can therefore start its next shape with an empty path.
        paint::setColour(m_cr, c);
        cairo_fill_preserve(m_cr);
        outline();
    }
    // The gradient runs across the shape from x0 to x1, in figure units: dark at both edges and
    // brightest slightly left of the middle, which makes flat shapes look round. For the crown,
    // from -0.95 to 0.95, the bright stop falls at -0.95 + 0.45 * 1.9 = -0.095. Points outside the
    // range take the edge colour.
    void fillShaded(const Colour& c, double x0, double x1) {
        if (!m_look.shaded) {
            fill(c);
            return;
        }
        cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
        const Colour edge = c.darker(0.28);
        const Colour mid = c.lighter(0.12);
        cairo_pattern_add_color_stop_rgba(g, 0, edge.r, edge.g, edge.b, edge.a);
        cairo_pattern_add_color_stop_rgba(g, 0.45, mid.r, mid.g, mid.b, mid.a);
        cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, edge.a);
        cairo_set_source(m_cr, g);
        cairo_fill_preserve(m_cr);
        // The context holds its own reference to the pattern once it is the source, so ours can be
        // released here.
        cairo_pattern_destroy(g);
        outline();
    }
    // Ends every filled shape and leaves the path empty, whether or not a line is drawn. The
    // factor thins or thickens the line for small parts such as jewels.
    void outline(double factor = 1.0) {
        if (m_look.outlineWidth > 0) {
            // Cairo measures line widths in the scaled units, so dividing by the scale turns them
            // back into pixels. At scale 6.9 a width of 0.55 becomes about 0.08 units, which is
            // drawn 0.55 pixels wide.
            cairo_set_line_width(m_cr, m_look.outlineWidth * factor / m_scale);
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
            paint::setColour(m_cr, m_look.outline);
            cairo_stroke(m_cr);
        } else {
            // Without this the shape kept by cairo_fill_preserve() would stay in the path and be
            // filled again, in the wrong colour, together with the next one.
            cairo_new_path(m_cr);
        }
    }
    // For open lines such as brows, stems and trims. Unlike outline() it does not look at the
    // theme's outline width, so these lines also appear in the theme without outlines. The width
    // is in pixels, and the path is cleared afterwards.
    void stroke(const Colour& c, double pixels) {
        cairo_set_line_width(m_cr, pixels / m_scale);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        paint::setColour(m_cr, c);
        cairo_stroke(m_cr);
    }
    Colour ink() const { return m_look.outlineWidth > 0 ? m_look.outline : m_look.outline.withAlpha(0.85); }

    bool king() const { return m_value == 13; }
    bool queen() const { return m_value == 12; }
    bool jack() const { return m_value == 11; }

    // An egg shape, widest at y = -0.12 with a half width of 0.8, and narrowing to the chin. The
    // hair, beard and headwear use fixed coordinates fitted to these numbers, so a change here has
    // to be carried through to them. It only builds the path; head() fills it.
    void headShape() {
        cairo_move_to(m_cr, 0, -1);
        cairo_curve_to(m_cr, 0.46, -1, 0.8, -0.66, 0.8, -0.12);
        cairo_curve_to(m_cr, 0.8, 0.42, 0.46, 1.0, 0, 1.0);
        cairo_curve_to(m_cr, -0.46, 1.0, -0.8, 0.42, -0.8, -0.12);
        cairo_curve_to(m_cr, -0.8, -0.66, -0.46, -1, 0, -1);
        cairo_close_path(m_cr);
    }

    void backHair() {
        if (queen()) {
            // Long hair falling behind the shoulders.
            cairo_move_to(m_cr, 0, -1.18);
            // Starts just above the crown of the head and runs down to y = 2.45. The robe's
            // shoulder line is near y = 1.46 at x = 1.25, so robe() covers the ends.
            cairo_curve_to(m_cr, -0.95, -1.18, -1.12, -0.45, -1.1, 0.35);
            cairo_curve_to(m_cr, -1.08, 1.2, -1.42, 1.75, -1.25, 2.45);
            cairo_line_to(m_cr, -0.45, 2.1);
            cairo_line_to(m_cr, 0.45, 2.1);
            cairo_line_to(m_cr, 1.25, 2.45);
            cairo_curve_to(m_cr, 1.42, 1.75, 1.08, 1.2, 1.1, 0.35);
            cairo_curve_to(m_cr, 1.12, -0.45, 0.95, -1.18, 0, -1.18);
            cairo_close_path(m_cr);
            fill(m_look.hair);
        } else if (king()) {
            // Reaches from x = -0.98 to 0.98, so a strip about 0.18 wide shows on each side of the
            // head.
            paint::roundedRect(m_cr, -0.98, -0.95, 1.96, 1.75, 0.6);
            fill(m_look.hair);
        } else {
            // Jack: a bob that covers the ears.
            cairo_move_to(m_cr, -0.96, 0.55);
            cairo_curve_to(m_cr, -1.1, -0.2, -0.95, -1.1, 0, -1.1);
            cairo_curve_to(m_cr, 0.95, -1.1, 1.1, -0.2, 0.96, 0.55);
            cairo_curve_to(m_cr, 0.8, 0.7, 0.6, 0.6, 0.55, 0.4);
            cairo_line_to(m_cr, -0.55, 0.4);
            cairo_curve_to(m_cr, -0.6, 0.6, -0.8, 0.7, -0.96, 0.55);
            cairo_close_path(m_cr);
            fill(m_look.hair);
        }
    }

    void robe(bool single) {
        // The hem lies past the visible area so that no lower edge shows. For the single figure it
        // lands at y = 71.93 + 6.5 * 10.2 = 138.2, below the panel's end at 133. For a
        // straight-split half it is 63.13 + 4.3 * 6.9 = 92.8, past the middle line at 90.
        const double bottom = single ? 6.5 : 4.3;
        // Shoulders and body; the half figures of double-headed pictures are broader, down to
        // the waist, to fill their half of the frame.
        const double spread = single ? 2.8 : 3.8;
        cairo_move_to(m_cr, -0.45, 1.3);
        if (single) {
            cairo_curve_to(m_cr, -1.25, 1.42, -2.15, 1.6, -2.5, 2.35);
        } else {
            cairo_curve_to(m_cr, -1.3, 1.38, -2.3, 1.5, -2.9, 2.0);
            cairo_curve_to(m_cr, -3.5, 2.4, -3.8, 2.8, -3.8, 3.3);
        }
        cairo_line_to(m_cr, -spread, bottom);
        cairo_line_to(m_cr, spread, bottom);
        if (single) {
            cairo_line_to(m_cr, 2.5, 2.35);
            cairo_curve_to(m_cr, 2.15, 1.6, 1.25, 1.42, 0.45, 1.3);
        } else {
            cairo_line_to(m_cr, 3.8, 3.3);
            cairo_curve_to(m_cr, 3.8, 2.8, 3.5, 2.4, 2.9, 2.0);
            cairo_curve_to(m_cr, 2.3, 1.5, 1.3, 1.38, 0.45, 1.3);
        }
        cairo_close_path(m_cr);
        // The gradient spans the full width at the hem, so the brightest part of the robe runs
        // near the centre line, behind the front panel.
        fillShaded(m_look.robe, -spread, spread);
        if (!single) {
            // Sleeves: the arms come down in front of the body.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(m_cr, side * 2.7, 1.95);
                cairo_curve_to(m_cr, side * 2.2, 2.6, side * 2.0, 3.4, side * 2.15, bottom);
                // Only a dark line suggests each arm; there is no separate sleeve shape to fill.
                stroke(m_look.robe.darker(0.4), 0.7);
            }
        }

        if (king()) {
            // Front panel in the second colour with gold edges and ermine along them.
            cairo_move_to(m_cr, -0.62, 1.5);
            cairo_line_to(m_cr, 0.62, 1.5);
            cairo_line_to(m_cr, 0.85, bottom);
            cairo_line_to(m_cr, -0.85, bottom);
            cairo_close_path(m_cr);
            fillShaded(m_look.robeAlt, -0.85, 0.85);
            // The band is laid over the panel and follows the shoulders, which are wider in the
            // double-headed figure, hence the two sets of coordinates.
            if (single) {
                ermineBand(-2.45, 2.3, 0.0, 2.75, 2.45, 2.3, 0.42);
            } else {
                ermineBand(-2.95, 2.05, 0.0, 2.55, 2.95, 2.05, 0.4);
            }
            panelDots(-0.7, 2.95, 0.7, bottom);
        } else if (queen()) {
            // Bodice with a square neckline, a gold necklace and patterned sleeves.
            cairo_move_to(m_cr, -0.55, 1.45);
            cairo_line_to(m_cr, 0.55, 1.45);
            cairo_line_to(m_cr, 0.7, bottom);
            cairo_line_to(m_cr, -0.7, bottom);
            cairo_close_path(m_cr);
            fillShaded(m_look.robeAlt, -0.7, 0.7);
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(m_cr, side * 1.55, 1.75);
                if (single) {
                    cairo_curve_to(m_cr, side * 2.25, 2.1, side * 2.45, 2.8, side * 2.55, bottom);
                } else {
                    cairo_curve_to(m_cr, side * 2.3, 2.0, side * 2.8, 2.6, side * 2.9, bottom);
                }
                stroke(m_look.gold, 1.1);
            }
            panelDots(-0.55, 2.3, 0.55, bottom);
        } else {
            // Tunic with a sash across it and buttons.
            if (single) {
                cairo_move_to(m_cr, -2.2, 1.95);
                cairo_line_to(m_cr, -1.55, 1.65);
                // The sash's right end is placed relative to the hem, at y = 4.3 and 5.3, so it
                // stays above the panel's lower edge at the single figure's scale.
                cairo_line_to(m_cr, 2.3, bottom - 2.2);
                cairo_line_to(m_cr, 2.3, bottom - 1.2);
            } else {
                cairo_move_to(m_cr, -2.7, 2.0);
                cairo_line_to(m_cr, -2.1, 1.65);
                // The sash ends exactly on the hem, and 4.3 repeats the value of bottom for this
                // layout. A new hem height has to be entered here as well.
                cairo_line_to(m_cr, 2.9, 4.3);
                cairo_line_to(m_cr, 1.8, 4.3);
            }
            cairo_close_path(m_cr);
            fill(m_look.robeAlt);
            for (int i = 0; i < 4; ++i) {
                // Four buttons down the centre line, at y = 1.9, 2.45, 3.0 and 3.55, painted over
                // the sash.
                paint::ellipse(m_cr, 0, 1.9 + i * 0.55, 0.09, 0.09);
                fill(m_look.gold);
            }
        }
        if (single) {
            // The suit symbol on the chest.
            const double h = 0.95;
            // King and queen carry the symbol on the front panel. The jack's is moved to x =
            // -1.35, which keeps it clear of the row of buttons and below the sash.
            SuitShape::addPath(m_cr, m_suit, king() ? 0 : (queen() ? 0 : -1.35), king() ? 4.3 : (queen() ? 4.1 : 3.9),
                               h);
            // Red suits use white here, the others the theme's gold, so that the symbol stands out
            // from the garment.
            fill(SuitShape::isRed(m_suit) ? Colour::hex(0xFFFFFF) : m_look.gold);
        }
    }

    // A curved strip: the upper edge runs from (x0, y0) to (x1, y1), and the lower edge is the
    // same curve moved down by the thickness. ym is the height of the control points, so the curve
    // does not reach it. With ends at 2.3 and ym at 2.75, the middle of the upper edge lies at
    // 0.25 * 2.3 + 0.75 * 2.75 = 2.64.
    void ermineBand(double x0, double y0, double xm, double ym, double x1, double y1, double thickness) {
        cairo_move_to(m_cr, x0, y0);
        cairo_curve_to(m_cr, x0 * 0.5, ym, x1 * 0.5, ym, x1, y1);
        cairo_line_to(m_cr, x1, y1 + thickness);
        cairo_curve_to(m_cr, x1 * 0.5, ym + thickness, x0 * 0.5, ym + thickness, x0, y0 + thickness);
        cairo_close_path(m_cr);
        fill(Colour::hex(0xFBFAF5));
        (void)xm;
        // Black tufts.
        for (int i = 0; i < 7; ++i) {
            // Taking the middle of each seventh keeps the tufts away from the two ends. For a band
            // from -2.45 to 2.45 the first is at x = -2.1 and the fourth at 0.
            const double t = (i + 0.5) / 7.0;
            const double x = x0 + (x1 - x0) * t;
            // A sine arch stands in for the sag of the band. It starts from y0 at both ends, so it
            // fits bands whose ends are level, as they are in both calls from robe().
            const double y = y0 + (ym + 0.12 - y0) * std::sin(t * M_PI) + thickness * 0.35;
            cairo_move_to(m_cr, x, y - 0.08);
            cairo_line_to(m_cr, x, y + 0.12);
            stroke(Colour::hex(0x1A1A1A), 0.9);
        }
    }

    void panelDots(double x0, double y0, double x1, double y1) {
        // At small scales the dots would be specks of less than a pixel. The double-headed
        // figures, at 6.9, return here; the single figures, at 10.2, get the pattern.
        if (m_scale < 7.5) {
            return;
        }
        // The margins keep the dots away from the panel's edges. On the king's panel, from -0.7 to
        // 0.7 and from 2.95 to 6.5, this gives three columns at -0.5, 0 and 0.5 and six rows.
        for (double y = y0; y < y1 - 0.2; y += 0.6) {
            for (double x = x0 + 0.2; x < x1 - 0.1; x += 0.5) {
                paint::ellipse(m_cr, x, y, 0.06, 0.06);
                paint::setColour(m_cr, m_look.gold.withAlpha(0.9));
                cairo_fill(m_cr);
            }
        }
    }

    void neck() {
        // The top part lies behind the chin and is covered when head() is drawn. The slightly
        // darker skin reads as the shadow under the head.
        cairo_rectangle(m_cr, -0.3, 0.6, 0.6, 0.95);
        fill(m_look.skin.darker(0.08));
        if (queen()) {
            // Square neckline showing skin, with a necklace.
            cairo_move_to(m_cr, -0.55, 1.35);
            cairo_line_to(m_cr, 0.55, 1.35);
            cairo_line_to(m_cr, 0.55, 1.95);
            cairo_line_to(m_cr, -0.55, 1.95);
            cairo_close_path(m_cr);
            fill(m_look.skin);
            for (int i = -3; i <= 3; ++i) {
                // The cosine lets the chain hang: the middle bead is at y = 1.72, the outermost
                // two, at x = -0.45 and 0.45, at about 1.64.
                paint::ellipse(m_cr, i * 0.15, 1.62 + 0.1 * std::cos(i * 0.45), 0.075, 0.075);
                fill(m_look.gold);
            }
        }
    }

    void collar() {
        // Each rank has its own collar. The jack and queen branches return early, and what remains
        // after them is the king's. All are drawn before the head, which may overlap their inner
        // edges.
        if (jack()) {
            // A flat white collar.
            cairo_move_to(m_cr, -0.75, 1.3);
            cairo_line_to(m_cr, 0, 1.8);
            cairo_line_to(m_cr, 0.75, 1.3);
            cairo_line_to(m_cr, 0.55, 1.15);
            cairo_line_to(m_cr, 0, 1.45);
            cairo_line_to(m_cr, -0.55, 1.15);
            cairo_close_path(m_cr);
            fill(Colour::hex(0xFFFFFF));
            return;
        }
        if (queen()) {
            // A standing lace collar behind the neck.
            cairo_move_to(m_cr, -0.6, 1.4);
            cairo_curve_to(m_cr, -1.1, 0.9, -1.2, 0.5, -1.05, 0.35);
            cairo_curve_to(m_cr, -0.8, 0.9, -0.5, 1.1, -0.32, 1.2);
            cairo_close_path(m_cr);
            fill(Colour::hex(0xFFFFFF).withAlpha(0.95));
            cairo_move_to(m_cr, 0.6, 1.4);
            cairo_curve_to(m_cr, 1.1, 0.9, 1.2, 0.5, 1.05, 0.35);
            cairo_curve_to(m_cr, 0.8, 0.9, 0.5, 1.1, 0.32, 1.2);
            cairo_close_path(m_cr);
            fill(Colour::hex(0xFFFFFF).withAlpha(0.95));
            return;
        }
        // King: a pleated ruff.
        paint::ellipse(m_cr, 0, 1.38, 1.0, 0.26);
        fill(Colour::hex(0xFFFFFF));
        // The pleat lines need room: at 6.9 they are left out, at 10.2 they are drawn. They lean
        // slightly inwards towards the bottom.
        if (m_scale >= 7.0) {
            for (int i = -3; i <= 3; ++i) {
                cairo_move_to(m_cr, i * 0.26, 1.2);
                cairo_line_to(m_cr, i * 0.24, 1.56);
                stroke(m_look.outline.withAlpha(0.45), 0.5);
            }
        }
    }

    void head() {
        headShape();
        if (m_look.shaded) {
            // The centre lies up and to the left of the face, so the light seems to come from
            // there. outline() on the next line relies on the head path still being current after
            // this fill.
            paint::fillRadial(m_cr, -0.15, -0.2, 1.2, m_look.skin.lighter(0.12), m_look.skin.darker(0.1));
            outline();
        } else {
            fill(m_look.skin);
        }
    }

    void face() {
        const Colour eye = Colour::hex(0x2A1E1A);
        // Eyes.
        for (int side = -1; side <= 1; side += 2) {
            // Whites and pupils need both a detailed theme and enough pixels. At scale 6.9 a white
            // would be only about 2 pixels wide, so a single dark oval is used. The white must
            // come first because the pupil lies on it.
            if (m_look.detailedFace && m_scale >= 7.0) {
                paint::ellipse(m_cr, side * 0.3, -0.06, 0.15, 0.085);
                paint::setColour(m_cr, Colour::hex(0xFFFFFF));
                cairo_fill(m_cr);
                paint::ellipse(m_cr, side * 0.3, -0.05, 0.075, 0.075);
                paint::setColour(m_cr, eye);
                cairo_fill(m_cr);
            } else {
                paint::ellipse(m_cr, side * 0.3, -0.05, 0.085, 0.1);
                paint::setColour(m_cr, eye);
                cairo_fill(m_cr);
            }
            if (m_look.detailedFace) {
                // Brows in the hair colour, a little darker.
                cairo_move_to(m_cr, side * 0.14, -0.27);
                cairo_curve_to(m_cr, side * 0.25, -0.36, side * 0.4, -0.36, side * 0.48, -0.28);
                // Brows depend on the theme alone, so they also appear at the small scale where
                // the eyes are simplified.
                stroke(m_look.hair.darker(0.3), 0.75);
            }
            // Cheeks.
            paint::ellipse(m_cr, side * 0.45, 0.32, 0.17, 0.12);
            // The queen's cheeks are more opaque, which reads as rouge. These spots have no
            // outline, so they are filled directly instead of through fill().
            paint::setColour(m_cr, Colour::hex(0xE8736A, queen() ? 0.45 : 0.25));
            cairo_fill(m_cr);
        }
        if (m_look.detailedFace) {
            // The nose is a single line bulging to one side, which hints at a slight turn of the
            // head.
            cairo_move_to(m_cr, 0.03, -0.02);
            cairo_curve_to(m_cr, 0.1, 0.15, 0.14, 0.3, 0.02, 0.36);
            stroke(m_look.skin.darker(0.35), 0.6);
        }
        // Mouth.
        cairo_move_to(m_cr, -0.17, 0.6);
        cairo_curve_to(m_cr, -0.06, 0.68, 0.06, 0.68, 0.17, 0.6);
        // For a king this mouth is partly covered by the moustache, and beard() draws another a
        // little lower.
        stroke(queen() ? Colour::hex(0xC4313B) : m_look.skin.darker(0.45), queen() ? 1.0 : 0.7);
    }

    // Each shape is a closed band with the hairline as its lower edge. The upper edge is tucked
    // behind the crown or hat band, so these must be drawn after the face and before the headwear.
    void frontHair() {
        if (queen()) {
            // Hair parted in the middle, framing the forehead.
            cairo_move_to(m_cr, -0.82, -0.1);
            cairo_curve_to(m_cr, -0.85, -0.75, -0.45, -1.02, 0, -0.98);
            cairo_curve_to(m_cr, 0.45, -1.02, 0.85, -0.75, 0.82, -0.1);
            cairo_curve_to(m_cr, 0.62, -0.45, 0.35, -0.62, 0, -0.68);
            cairo_curve_to(m_cr, -0.35, -0.62, -0.62, -0.45, -0.82, -0.1);
            cairo_close_path(m_cr);
            fill(m_look.hair);
        } else if (jack()) {
            // A fringe.
            cairo_move_to(m_cr, -0.8, -0.3);
            cairo_curve_to(m_cr, -0.8, -0.9, -0.4, -1.02, 0, -1.0);
            cairo_curve_to(m_cr, 0.4, -1.02, 0.8, -0.9, 0.8, -0.3);
            cairo_curve_to(m_cr, 0.5, -0.5, 0.2, -0.58, -0.1, -0.52);
            cairo_curve_to(m_cr, -0.4, -0.5, -0.6, -0.45, -0.8, -0.3);
            cairo_close_path(m_cr);
            fill(m_look.hair);
        } else {
            // King: hair at the temples.
            cairo_move_to(m_cr, -0.8, -0.05);
            cairo_curve_to(m_cr, -0.82, -0.6, -0.6, -0.8, -0.3, -0.85);
            cairo_line_to(m_cr, 0.3, -0.85);
            cairo_curve_to(m_cr, 0.6, -0.8, 0.82, -0.6, 0.8, -0.05);
            cairo_curve_to(m_cr, 0.7, -0.4, 0.5, -0.6, 0.2, -0.62);
            cairo_line_to(m_cr, -0.2, -0.62);
            cairo_curve_to(m_cr, -0.5, -0.6, -0.7, -0.4, -0.8, -0.05);
            cairo_close_path(m_cr);
            fill(m_look.hair);
        }
    }

    void beard() {
        if (!king()) {
            return;
        }
        // Beard shapes by suit: full round, forked, short pointed, long.
        double chin = 1.45;
        // chin is the height at which the outer edge turns towards the middle, so a larger value
        // gives a longer beard. Suit 0 keeps 1.45.
        switch (m_suit) {
        case 1: chin = 1.55; break;
        case 2: chin = 1.3; break;
        case 3: chin = 1.95; break;
        default: break;
        }
        cairo_move_to(m_cr, -0.8, -0.05);
        cairo_curve_to(m_cr, -0.9, 0.7, -0.6, chin - 0.2, -0.2, chin);
        if (m_suit == 1) {
            // The notch between the two points of the forked beard: with chin at 1.55 it rises to
            // y = 1.33.
            cairo_line_to(m_cr, 0, chin - 0.22);
            cairo_line_to(m_cr, 0.2, chin);
        } else if (m_suit == 0) {
            cairo_curve_to(m_cr, -0.08, chin + 0.06, 0.08, chin + 0.06, 0.2, chin);
        } else {
            // A single point that goes a little below chin. For suit 3 the tip is at 1.95 + 0.12 =
            // 2.07, so it hangs over the ruff, which is why the beard is painted after the collar.
            cairo_line_to(m_cr, 0, chin + 0.12);
            cairo_line_to(m_cr, 0.2, chin);
        }
        cairo_curve_to(m_cr, 0.6, chin - 0.2, 0.9, 0.7, 0.8, -0.05);
        // From here the path returns along the inner edge, up to y = 0.86 in the middle. That
        // leaves the cheeks and the skin around the mouth uncovered, and the mouth drawn below
        // needs this gap.
        cairo_curve_to(m_cr, 0.66, 0.3, 0.55, 0.55, 0.35, 0.56);
        cairo_curve_to(m_cr, 0.3, 0.82, 0.15, 0.86, 0, 0.86);
        cairo_curve_to(m_cr, -0.15, 0.86, -0.3, 0.82, -0.35, 0.56);
        cairo_curve_to(m_cr, -0.55, 0.55, -0.66, 0.3, -0.8, -0.05);
        cairo_close_path(m_cr);
        fill(m_look.hair);
        // Moustache.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(m_cr, 0, 0.42);
            cairo_curve_to(m_cr, side * 0.2, 0.36, side * 0.45, 0.42, side * 0.58, 0.62);
            cairo_curve_to(m_cr, side * 0.4, 0.58, side * 0.2, 0.56, 0, 0.54);
            cairo_close_path(m_cr);
            fill(m_look.hair.darker(0.15));
        }
        // The mouth shows between moustache and beard.
        cairo_move_to(m_cr, -0.14, 0.66);
        cairo_curve_to(m_cr, -0.05, 0.7, 0.05, 0.7, 0.14, 0.66);
        stroke(Colour::hex(0x8A3A30), 0.8);
    }

    // A flattened stone with a small highlight up and to the left, matching the light on the head.
    // Offsets and sizes follow the radius, so a jewel of any size keeps its look.
    void jewel(double x, double y, double r, const Colour& c) {
        paint::ellipse(m_cr, x, y, r, r * 0.8);
        paint::setColour(m_cr, c);
        cairo_fill_preserve(m_cr);
        // This also clears the stone's path; otherwise the highlight would fill the whole stone
        // white again.
        outline(0.7);
        paint::ellipse(m_cr, x - r * 0.35, y - r * 0.3, r * 0.3, r * 0.25);
        paint::setColour(m_cr, Colour::hex(0xFFFFFF, 0.7));
        cairo_fill(m_cr);
    }

    void headwear() {
        const Colour gold = m_look.gold;
        // For the red suits the cap is a darker version of the robe; the others get a fixed red,
        // which contrasts with their robes. Only the king's headwear uses it.
        const Colour velvet = SuitShape::isRed(m_suit) ? m_look.robe.darker(0.15) : Colour::hex(0xB3202A);
        if (king()) {
            // Velvet cap, five-pointed crown with pearls and jewels.
            cairo_move_to(m_cr, -0.78, -1.1);
            cairo_curve_to(m_cr, -0.78, -1.85, 0.78, -1.85, 0.78, -1.1);
            cairo_close_path(m_cr);
            fill(velvet);
            const double tipsX[5] = {-0.92, -0.46, 0, 0.46, 0.92};
            const double tipsY[5] = {-1.68, -1.88, -2.1, -1.88, -1.68};
            cairo_move_to(m_cr, -0.88, -1.08);
            // Draws the zigzag from left to right, with a valley halfway between neighbouring
            // tips. Between tips at -0.92 and -0.46 the valley is at x = -0.69. The check on i
            // leaves out a valley after the last tip, where tipsX[i + 1] would be past the end of
            // the array.
            for (int i = 0; i < 5; ++i) {
                cairo_line_to(m_cr, tipsX[i], tipsY[i]);
                if (i < 4) {
                    cairo_line_to(m_cr, (tipsX[i] + tipsX[i + 1]) / 2, -1.38);
                }
            }
            cairo_line_to(m_cr, 0.88, -1.08);
            cairo_close_path(m_cr);
            fillShaded(gold, -0.95, 0.95);
            for (int i = 0; i < 5; ++i) {
                // The pearl sits 0.08 above its point. The middle one makes the highest part of
                // the crown, at -2.1 - 0.08 - 0.1 = -2.28, a number to keep in mind when placing
                // the figure in its box.
                paint::ellipse(m_cr, tipsX[i], tipsY[i] - 0.08, 0.1, 0.1);
                fill(Colour::hex(0xFFFDF2));
            }
            // The band hides the open base of the points and the lower edge of the cap. It must
            // come before the jewels and the suit symbol, which sit on it.
            paint::roundedRect(m_cr, -0.9, -1.2, 1.8, 0.4, 0.08);
            fillShaded(gold.darker(0.05), -0.9, 0.9);
            jewel(-0.52, -1.0, 0.12, Colour::hex(0x2E7D32));
            jewel(0.52, -1.0, 0.12, Colour::hex(0x1565C0));
            SuitShape::addPath(m_cr, m_suit, 0, -1.0, 0.3);
            fill(SuitShape::isRed(m_suit) ? Colour::hex(0xD32F2F) : Colour::hex(0x222222));
        } else if (queen()) {
            // A small crown with rounded points.
            const double tipsX[5] = {-0.66, -0.33, 0, 0.33, 0.66};
            const double tipsY[5] = {-1.4, -1.55, -1.7, -1.55, -1.4};
            cairo_move_to(m_cr, -0.68, -1.0);
            for (int i = 0; i < 5; ++i) {
                // The metal stops 0.08 below each tip, and the pearl centred on the tip covers the
                // end, giving the points their rounded look.
                cairo_line_to(m_cr, tipsX[i], tipsY[i] + 0.08);
                if (i < 4) {
                    cairo_line_to(m_cr, (tipsX[i] + tipsX[i + 1]) / 2, -1.22);
                }
            }
            cairo_line_to(m_cr, 0.68, -1.0);
            cairo_close_path(m_cr);
            fillShaded(gold, -0.7, 0.7);
            for (int i = 0; i < 5; ++i) {
                paint::ellipse(m_cr, tipsX[i], tipsY[i], 0.1, 0.1);
                // The middle stone is red for red suits and blue for the others. The jewel on the
                // band takes the opposite colour, so the two always differ.
                fill(i == 2 ? (SuitShape::isRed(m_suit) ? Colour::hex(0xD32F2F) : Colour::hex(0x1E88E5))
                            : Colour::hex(0xFFFDF2));
            }
            paint::roundedRect(m_cr, -0.7, -1.08, 1.4, 0.28, 0.06);
            fillShaded(gold.darker(0.05), -0.7, 0.7);
            jewel(0, -0.94, 0.1, SuitShape::isRed(m_suit) ? Colour::hex(0x1E88E5) : Colour::hex(0xD32F2F));
        } else {
            // A beret tilted to one side, with a band and a long feather.
            cairo_move_to(m_cr, 0.55, -1.2);
            // The feather is painted first so that the beret covers its root. It needs free space
            // on the right, up to x = 2.15.
            cairo_curve_to(m_cr, 0.95, -1.85, 1.65, -2.3, 2.15, -2.15);
            cairo_curve_to(m_cr, 1.75, -1.85, 1.3, -1.35, 0.8, -1.02);
            cairo_close_path(m_cr);
            fill(SuitShape::isRed(m_suit) ? Colour::hex(0xFFFFFF) : m_look.gold.lighter(0.3));
            cairo_move_to(m_cr, 0.65, -1.1);
            cairo_curve_to(m_cr, 1.1, -1.6, 1.6, -1.95, 2.05, -2.1);
            stroke(m_look.outline.withAlpha(0.6), 0.5);
            paint::ellipse(m_cr, 0.22, -1.22, 1.18, 0.42);
            // The gradient limits are the ends of the ellipse: 0.22 - 1.18 = -0.96 and 0.22 + 1.18
            // = 1.4. Moving or resizing the beret means changing them too.
            fillShaded(m_look.robeAlt, -0.96, 1.4);
            paint::roundedRect(m_cr, -0.9, -1.06, 1.8, 0.26, 0.1);
            fill(m_look.gold);
            paint::ellipse(m_cr, 0.65, -0.93, 0.11, 0.11);
            fill(SuitShape::isRed(m_suit) ? Colour::hex(0xD32F2F) : Colour::hex(0x1E88E5));
        }
    }

    // Must be called after the object it holds, so that the object seems to pass behind the
    // fingers.
    void hand(double x, double y) {
        paint::ellipse(m_cr, x, y, 0.3, 0.22);
        fill(m_look.skin);
    }

    // [SECTION] Items

    void drawItem(Item item, bool single) {
        // The height at which the figure holds things; most lower ends below are measured from it,
        // so one drawing serves both layouts. The upright objects stay around x = 1.95, where
        // draw() later puts the hand.
        const double handY = single ? 3.2 : 2.9;
        const Colour metal = Colour::hex(0xD9DEE3);
        const Colour wood = Colour::hex(0x7A4E2A);
        switch (item) {
        case Item::Sword:
            cairo_move_to(m_cr, 1.95, -2.5);
            cairo_line_to(m_cr, 2.16, -2.15);
            cairo_line_to(m_cr, 2.14, handY - 0.5);
            cairo_line_to(m_cr, 1.76, handY - 0.5);
            cairo_line_to(m_cr, 1.74, -2.15);
            cairo_close_path(m_cr);
            fillShaded(metal, 1.74, 2.16);
            cairo_move_to(m_cr, 1.95, -2.1);
            cairo_line_to(m_cr, 1.95, handY - 0.6);
            stroke(metal.darker(0.3), 0.5);
            paint::roundedRect(m_cr, 1.4, handY - 0.62, 1.1, 0.24, 0.1);
            fill(m_look.gold);
            paint::ellipse(m_cr, 1.95, handY + 0.45, 0.14, 0.14);
            fill(m_look.gold);
            break;
        case Item::Sceptre:
            // The height is counted from the top of the shaft, so the lower end is at -1.3 + handY
            // + 1.5, which is 0.2 below the centre of the hand. The wooden shafts of the axe and
            // halberd are built the same way.
            cairo_rectangle(m_cr, 1.85, -1.3, 0.2, handY + 1.5);
            fill(m_look.gold);
            paint::ellipse(m_cr, 1.95, -1.5, 0.28, 0.28);
            fillShaded(m_look.gold, 1.67, 2.23);
            cairo_rectangle(m_cr, 1.9, -2.15, 0.1, 0.4);
            fill(m_look.gold);
            cairo_rectangle(m_cr, 1.78, -2.0, 0.34, 0.1);
            fill(m_look.gold);
            break;
        case Item::Axe:
            cairo_rectangle(m_cr, 1.85, -2.0, 0.2, handY + 2.2);
            fill(wood);
            cairo_move_to(m_cr, 1.95, -1.85);
            cairo_curve_to(m_cr, 2.65, -2.2, 3.0, -1.6, 2.95, -1.05);
            cairo_curve_to(m_cr, 2.6, -1.2, 2.3, -1.15, 1.95, -1.2);
            cairo_close_path(m_cr);
            fillShaded(metal, 1.95, 3.0);
            break;
        case Item::Halberd:
            cairo_rectangle(m_cr, 1.86, -1.7, 0.19, handY + 2.0);
            fill(wood);
            cairo_move_to(m_cr, 1.955, -2.5);
            cairo_line_to(m_cr, 2.12, -1.75);
            cairo_line_to(m_cr, 1.79, -1.75);
            cairo_close_path(m_cr);
            fill(metal);
            cairo_move_to(m_cr, 2.0, -1.7);
            cairo_curve_to(m_cr, 2.5, -1.75, 2.7, -1.45, 2.65, -1.0);
            cairo_line_to(m_cr, 2.0, -1.2);
            cairo_close_path(m_cr);
            fill(metal);
            break;
        case Item::Arrow:
            cairo_move_to(m_cr, 1.95, -1.9);
            cairo_line_to(m_cr, 1.95, handY + 0.8);
            stroke(wood, 1.0);
            cairo_move_to(m_cr, 1.95, -2.45);
            cairo_line_to(m_cr, 2.18, -1.85);
            cairo_line_to(m_cr, 1.72, -1.85);
            cairo_close_path(m_cr);
            fill(metal);
            // The two vanes mirror each other on either side of the shaft.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(m_cr, 1.95, handY - 1.3);
                cairo_line_to(m_cr, 1.95 + side * 0.25, handY - 1.55);
                cairo_line_to(m_cr, 1.95 + side * 0.25, handY - 1.0);
                cairo_line_to(m_cr, 1.95, handY - 0.75);
                cairo_close_path(m_cr);
                fill(SuitShape::isRed(m_suit) ? m_look.robe : m_look.robeAlt);
            }
            break;
        case Item::Torch:
            cairo_move_to(m_cr, 1.85, -1.0);
            cairo_line_to(m_cr, 2.08, -1.0);
            cairo_line_to(m_cr, 2.02, handY + 0.6);
            cairo_line_to(m_cr, 1.9, handY + 0.6);
            cairo_close_path(m_cr);
            fill(wood);
            cairo_move_to(m_cr, 1.96, -2.3);
            cairo_curve_to(m_cr, 2.45, -1.8, 2.4, -1.2, 1.96, -1.05);
            cairo_curve_to(m_cr, 1.5, -1.2, 1.5, -1.7, 1.96, -2.3);
            cairo_close_path(m_cr);
            fill(Colour::hex(0xF57C00));
            cairo_move_to(m_cr, 1.96, -1.85);
            cairo_curve_to(m_cr, 2.2, -1.55, 2.15, -1.25, 1.96, -1.15);
            cairo_curve_to(m_cr, 1.75, -1.25, 1.75, -1.55, 1.96, -1.85);
            cairo_close_path(m_cr);
            // The inner flame is filled directly so that it has no outline and blends into the
            // outer one.
            paint::setColour(m_cr, Colour::hex(0xFFE082));
            cairo_fill(m_cr);
            break;
        case Item::Orb: {
            const double x = -1.45;
            // Puts the bottom of the orb at handY. The hand is then centred just under it, so the
            // orb seems to rest on it.
            const double y = handY - 0.45;
            paint::ellipse(m_cr, x, y, 0.45, 0.45);
            fillShaded(m_look.gold, x - 0.45, x + 0.45);
            // Both bands are collected in one path and stroked together, which avoids a visible
            // overlap where they cross.
            cairo_move_to(m_cr, x - 0.45, y);
            cairo_line_to(m_cr, x + 0.45, y);
            cairo_move_to(m_cr, x, y - 0.45);
            cairo_line_to(m_cr, x, y + 0.45);
            stroke(m_look.gold.darker(0.35), 0.6);
            cairo_rectangle(m_cr, x - 0.05, y - 0.85, 0.1, 0.4);
            fill(m_look.gold);
            cairo_rectangle(m_cr, x - 0.17, y - 0.73, 0.34, 0.09);
            fill(m_look.gold);
            hand(x, y + 0.5);
            break;
        }
        case Item::Fan: {
            const double x = -1.5;
            const double y = handY - 0.2;
            cairo_move_to(m_cr, x, y);
            // The arc continues from the current point at (x, y), so closing it gives a wedge.
            // Angles grow clockwise here because y points down, and negative angles therefore open
            // upwards. The sweep is 0.7 pi, or 126 degrees.
            cairo_arc(m_cr, x, y, 0.95, -M_PI * 0.95, -M_PI * 0.25);
            cairo_close_path(m_cr);
            fill(m_look.robeAlt.lighter(0.35));
            for (int i = 0; i <= 6; ++i) {
                // Seven ribs at steps of 21 degrees; the first and last lie on the two straight
                // edges of the fan. The 0.95 pi and 0.7 pi have to agree with the arc above.
                const double a = -M_PI * 0.95 + i * (M_PI * 0.7) / 6;
                cairo_move_to(m_cr, x, y);
                cairo_line_to(m_cr, x + 0.95 * std::cos(a), y + 0.95 * std::sin(a));
            }
            stroke(m_look.gold.darker(0.2), 0.5);
            hand(x, y + 0.1);
            break;
        }
        case Item::Rose:
        case Item::Tulip:
        case Item::Lily: {
            // The three flowers share the stem, the leaf and the hand; only the blossom differs.
            // (x, y) is the centre of the blossom, and the stem continues 1.4 below it so that it
            // shows beneath the hand.
            const double x = -1.45;
            const double y = handY - 0.95;
            cairo_move_to(m_cr, x, y);
            cairo_curve_to(m_cr, x + 0.1, y + 0.5, x - 0.05, y + 0.9, x + 0.05, y + 1.4);
            stroke(Colour::hex(0x2E7D32), 1.0);
            cairo_move_to(m_cr, x + 0.02, y + 0.55);
            cairo_curve_to(m_cr, x + 0.35, y + 0.3, x + 0.6, y + 0.4, x + 0.65, y + 0.55);
            cairo_curve_to(m_cr, x + 0.45, y + 0.7, x + 0.25, y + 0.7, x + 0.02, y + 0.55);
            cairo_close_path(m_cr);
            fill(Colour::hex(0x43A047));
            if (item == Item::Rose) {
                paint::ellipse(m_cr, x, y, 0.42, 0.38);
                fill(Colour::hex(0xD81B3C));
                // An open curl for the inner petals. The preceding fill() left no current point,
                // so no connecting line is drawn to the start of the arc.
                cairo_arc(m_cr, x, y, 0.22, 0.3, M_PI * 1.8);
                stroke(Colour::hex(0x8E0F25), 0.6);
            } else if (item == Item::Tulip) {
                cairo_move_to(m_cr, x - 0.4, y - 0.45);
                cairo_line_to(m_cr, x - 0.2, y - 0.2);
                cairo_line_to(m_cr, x, y - 0.5);
                cairo_line_to(m_cr, x + 0.2, y - 0.2);
                cairo_line_to(m_cr, x + 0.4, y - 0.45);
                cairo_curve_to(m_cr, x + 0.45, y + 0.2, x + 0.2, y + 0.35, x, y + 0.35);
                cairo_curve_to(m_cr, x - 0.2, y + 0.35, x - 0.45, y + 0.2, x - 0.4, y - 0.45);
                cairo_close_path(m_cr);
                fill(Colour::hex(0xF9A825));
            } else {
                for (int i = 0; i < 3; ++i) {
                    // The petals are turned by -0.9, 0 and 0.9 radians from upright, about 52
                    // degrees apart, around a common point just below the blossom's centre.
                    const double a = -M_PI / 2 + (i - 1) * 0.9;
                    cairo_save(m_cr);
                    cairo_translate(m_cr, x, y + 0.15);
                    cairo_rotate(m_cr, a + M_PI / 2);
                    cairo_move_to(m_cr, 0, 0);
                    cairo_curve_to(m_cr, 0.28, -0.2, 0.2, -0.55, 0, -0.7);
                    cairo_curve_to(m_cr, -0.2, -0.55, -0.28, -0.2, 0, 0);
                    cairo_close_path(m_cr);
                    // Restoring undoes the rotation but not the path, which Cairo does not save
                    // with the state. The petal is therefore still there, in its turned position,
                    // for fill().
                    cairo_restore(m_cr);
                    fill(Colour::hex(0xFFFFFF));
                }
                // Covers the spot where the three petals meet, so it has to be drawn after the
                // loop.
                paint::ellipse(m_cr, x, y + 0.1, 0.09, 0.09);
                fill(Colour::hex(0xF9A825));
            }
            hand(x + 0.05, y + 1.1);
            break;
        }
        case Item::Leaf: {
            const double x = -1.5;
            // Chosen so that the leaf's lower tip, at y + 1.2, falls on handY, where the hand is
            // then painted over it.
            const double y = handY - 1.2;
            cairo_move_to(m_cr, x, y + 1.2);
            cairo_curve_to(m_cr, x - 0.75, y + 0.6, x - 0.55, y - 0.6, x + 0.1, y - 1.05);
            cairo_curve_to(m_cr, x + 0.55, y - 0.35, x + 0.55, y + 0.6, x, y + 1.2);
            cairo_close_path(m_cr);
            fill(Colour::hex(0x5FA84A));
            cairo_move_to(m_cr, x, y + 1.2);
            cairo_curve_to(m_cr, x - 0.05, y + 0.4, x, y - 0.4, x + 0.1, y - 1.0);
            stroke(Colour::hex(0x2F6B2A), 0.6);
            hand(x, y + 1.2);
            break;
        }
        }
    }

    cairo_t* m_cr;
    // Refers to the caller's Look, so a Bust should be no more than a temporary beside it, as in
    // both layouts.
    const Look& m_look;
    int m_value;
    int m_suit;
    // Pixels per figure unit. Besides converting line widths it selects detail: ruff pleats and
    // full eyes from 7.0, panel dots from 7.5.
    double m_scale;
};

// [SECTION] Pictures

// The court picture's box in the card image: below the index row, above the anchor at y 134.
constexpr double kBoxLeft = 9.0;
// With the left edge at 9 the box is 74 wide and centred on x = 46, the middle of a card image 92
// pixels wide. From top to bottom it measures 86.
constexpr double kBoxRight = 83.0;
constexpr double kBoxTop = 47.0;
constexpr double kBoxBottom = 133.0;

// Draws the background, then the same half twice, the second time turned, and finally the frame
// lines, so that they cover the edges of the figures. All coordinates inside the loop are written
// for the upper half.
void doubleHeaded(cairo_t* cr, const FaceStyle& style, const FacePainter& faces, const Look& look, int suit,
                  int value) {
    const double w = kBoxRight - kBoxLeft;
    const double h = kBoxBottom - kBoxTop;
    const double cx = kBoxLeft + w / 2;
    const double mid = kBoxTop + h / 2;
    // Vintage splits the halves along a diagonal, the others straight across.
    const bool diagonal = style.face == 4;
    const bool royal = style.face == 5;
    // The rise is 86 * 0.14 = 12.04, so the line runs from y = 102.04 at the left to 77.96 at the
    // right. It goes through the centre of the box, so turning it by 180 degrees gives the same
    // line and the two halves fit without a gap.
    const double tilt = diagonal ? h * 0.14 : 0.0;  // rise of the dividing line at the right edge
    cairo_save(cr);
    if (royal) {
        paint::roundedRect(cr, kBoxLeft, kBoxTop, w, h, 5);
    } else {
        cairo_rectangle(cr, kBoxLeft, kBoxTop, w, h);
    }
    // Clipping uses up the current path, but the outer frame line needs it at the end, so a copy
    // is kept. It belongs to this function and must be freed after use.
    cairo_path_t* box = cairo_copy_path(cr);
    paint::fillVertical(cr, kBoxTop, look.panelTop, kBoxBottom, look.panelBottom);
    cairo_clip(cr);
    if (royal) {
        // A faint gold lozenge pattern.
        for (double d = -h; d < w + h; d += 7) {
            // One line in each diagonal direction per step. Starting a full box height to the left
            // and ending one to the right fills the corners as well; the clip removes what sticks
            // out.
            cairo_move_to(cr, kBoxLeft + d, kBoxTop);
            cairo_line_to(cr, kBoxLeft + d - h, kBoxBottom);
            cairo_move_to(cr, kBoxLeft + d, kBoxTop);
            cairo_line_to(cr, kBoxLeft + d + h, kBoxBottom);
        }
        cairo_set_line_width(cr, 0.5);
        paint::setColour(cr, look.frame.withAlpha(0.18));
        cairo_stroke(cr);
    }

    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        if (half == 1) {
            // A half turn about the centre of the box: the corner at (9, 47) lands on (83, 133).
            // The save and restore around each half keep this and its clip from affecting the
            // other.
            cairo_translate(cr, cx, mid);
            cairo_rotate(cr, M_PI);
            cairo_translate(cr, -cx, -mid);
        }
        // Keeps each half on its own side of the dividing line. The polygon may reach one pixel
        // outside the box because this clip is combined with the one already set.
        cairo_move_to(cr, kBoxLeft - 1, kBoxTop - 1);
        cairo_line_to(cr, kBoxRight + 1, kBoxTop - 1);
        cairo_line_to(cr, kBoxRight + 1, mid - tilt);
        cairo_line_to(cr, kBoxLeft - 1, mid + tilt);
        cairo_close_path(cr);
        cairo_clip(cr);
        // The suit symbol in the half's upper left corner.
        faces.suit(cr, style, suit, kBoxLeft + 7.5, kBoxTop + 8, 9, false);
        // Below both detail limits in Bust, so these figures have simple eyes, no ruff pleats and
        // no panel dots. Raising it to 7.0 or more would change the drawing as well as its size.
        const double scale = 6.9;
        // The head centre lands at y = 47 + 1.5 + 2.12 * 6.9 = 63.13. The king's top pearl, 2.28
        // units higher, then reaches 47.4, just inside the box. Shifting the figure left leaves
        // more room for the feather and weapons at the right.
        cairo_translate(cr, cx - (diagonal ? 5.0 : 2.5), kBoxTop + 1.5 + 2.12 * scale);
        cairo_scale(cr, scale, scale);
        Bust(cr, look, value, suit, scale).draw(false);
        cairo_restore(cr);
    }
    // The frame lines are centred on the box edge, so the clip would cut away their outer half.
    // This also lifts a clip set by the caller, until the last cairo_restore() brings it back.
    cairo_reset_clip(cr);
    // Frame: the line between the halves, the outer line, and an inner line.
    cairo_move_to(cr, kBoxLeft, mid + tilt);
    cairo_line_to(cr, kBoxRight, mid - tilt);
    cairo_set_line_width(cr, royal ? 1.0 : 0.8);
    paint::setColour(cr, royal ? look.frame : look.frame.withAlpha(0.8));
    cairo_stroke(cr);
    if (royal) {
        // A small diamond on the middle of the dividing line. This theme has no tilt, so its side
        // corners lie on the line.
        cairo_move_to(cr, cx, mid - 3);
        cairo_line_to(cr, cx + 3, mid);
        cairo_line_to(cr, cx, mid + 3);
        cairo_line_to(cr, cx - 3, mid);
        cairo_close_path(cr);
        paint::setColour(cr, look.frame);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // The copied path fits again because both halves have restored the transformation that was
    // active when it was copied.
    cairo_append_path(cr, box);
    cairo_path_destroy(box);
    cairo_set_line_width(cr, royal ? 1.4 : 1.0);
    paint::setColour(cr, look.frame);
    cairo_stroke(cr);
    if (royal) {
        // Inset by 2.2 on each side, hence the 4.4 taken from width and height. The smaller corner
        // radius keeps the line roughly parallel to the outer one.
        paint::roundedRect(cr, kBoxLeft + 2.2, kBoxTop + 2.2, w - 4.4, h - 4.4, 3.5);
        cairo_set_line_width(cr, 0.5);
        paint::setColour(cr, look.frame);
        cairo_stroke(cr);
    } else if (diagonal) {
        cairo_rectangle(cr, kBoxLeft + 2.0, kBoxTop + 2.0, w - 4, h - 4);
        cairo_set_line_width(cr, 0.5);
        paint::setColour(cr, look.frame.withAlpha(0.7));
        cairo_stroke(cr);
    } else {
        cairo_rectangle(cr, kBoxLeft + 1.5, kBoxTop + 1.5, w - 3, h - 3);
        cairo_set_line_width(cr, 0.6);
        // Takes the suit's colour from the classic row whatever the face, so the inner line shows
        // the suit while the outer frame is the same for all four.
        paint::setColour(cr, suitRobe(1, suit).withAlpha(0.9));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void single(cairo_t* cr, const FaceStyle& style, const Look& look, int suit, int value) {
    // The single panel is one pixel wider than the box on each side, running from 8 to 84.
    const double left = kBoxLeft - 1;
    const double right = kBoxRight + 1;
    const double w = right - left;
    cairo_save(cr);
    if (style.face == 6) {
        // An arch-topped panel.
        const double r = w / 2;
        cairo_move_to(cr, left, kBoxBottom);
        cairo_line_to(cr, left, kBoxTop + r * 0.55);
        // The sides end at y = 47 + 38 * 0.55 = 67.9, and both control points lie at 45.1, above
        // the box. The curve itself only rises to 0.25 * 67.9 + 0.75 * 45.1 = 50.8, which is the
        // top of the arch.
        cairo_curve_to(cr, left, kBoxTop - r * 0.05, right, kBoxTop - r * 0.05, right, kBoxTop + r * 0.55);
        cairo_line_to(cr, right, kBoxBottom - 4);
        cairo_arc(cr, right - 4, kBoxBottom - 4, 4, 0, M_PI / 2);
        cairo_line_to(cr, left + 4, kBoxBottom);
        cairo_arc(cr, left + 4, kBoxBottom - 4, 4, M_PI / 2, M_PI);
        cairo_close_path(cr);
    } else {
        paint::roundedRect(cr, left, kBoxTop, w, kBoxBottom - kBoxTop, 8);
    }
    // Kept for the edge line at the end, as clipping consumes the path; freed once it has been
    // appended again.
    cairo_path_t* panel = cairo_copy_path(cr);
    paint::fillVertical(cr, kBoxTop, look.panelTop, kBoxBottom, look.panelBottom);
    cairo_clip(cr);
    if (style.face == 3) {
        // Flat geometry: a diagonal two-tone ground and a disc behind the head.
        cairo_move_to(cr, left, kBoxBottom);
        cairo_line_to(cr, right, kBoxTop + 30);
        cairo_line_to(cr, right, kBoxBottom);
        cairo_close_path(cr);
        paint::setColour(cr, look.panelBottom.darker(0.05));
        cairo_fill(cr);
        // Centred at (43.5, 72) to sit behind the head, whose centre is at (43.5, 71.93). If the
        // figure is moved, the disc has to follow.
        paint::ellipse(cr, (left + right) / 2 - 2.5, kBoxTop + 25, 22, 22);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    } else {
        // Soft rays behind the figure.
        cairo_save(cr);
        cairo_translate(cr, (left + right) / 2, kBoxTop + 28);
        for (int i = 0; i < 12; ++i) {
            cairo_move_to(cr, 0, 0);
            // Twelve wedges of 15 degrees, one every 30, so rays and gaps are equally wide. The
            // radius of 80 is enough to pass the farthest panel corner, which is about 69 away;
            // the clip trims the rest.
            cairo_arc(cr, 0, 0, 80, i * M_PI / 6, i * M_PI / 6 + M_PI / 12);
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Large enough for every detail in Bust: ruff pleats, panel dots and, in a detailed theme,
    // full eyes.
    const double scale = 10.2;
    cairo_save(cr);
    // The head centre lands at y = 47 + 3 + 2.15 * 10.2 = 71.93 and the chin at about 82.1. The
    // shift of 2.5 to the left makes room for the objects held at the right.
    cairo_translate(cr, (left + right) / 2 - 2.5, kBoxTop + 3.0 + 2.15 * scale);
    cairo_scale(cr, scale, scale);
    Bust(cr, look, value, suit, scale).draw(true);
    cairo_restore(cr);
    // As in the double-headed layout, the clip is lifted so that the edge line keeps its full
    // width and lies over the figure.
    cairo_reset_clip(cr);
    cairo_new_path(cr);
    cairo_append_path(cr, panel);
    cairo_path_destroy(panel);
    cairo_set_line_width(cr, style.face == 6 ? 1.2 : 0.8);
    paint::setColour(cr, look.frame);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void CourtPainter::paint(cairo_t* cr, const FaceStyle& style, const FacePainter& faces, int suit, int value) const {
    // The value should be 11, 12 or 13. The look stays alive in this function while the layout and
    // its Bust refer to it.
    const Look look = lookFor(style.face, suit, value);
    // The layout comes from style.court and the colours from style.face, so the two can be
    // combined freely. Any other court kind draws nothing. The single layout does not need the
    // face painter because Bust puts the suit symbol on the chest itself.
    if (style.court == CourtKind::DoubleHeaded) {
        doubleHeaded(cr, style, faces, look, suit, value);
    } else if (style.court == CourtKind::Single) {
        single(cr, style, look, suit, value);
    }
}

}  // namespace assetgen
