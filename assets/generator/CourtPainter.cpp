// Court pictures: a jack, queen or king per suit and face theme, drawn from cairo paths.
//
// A figure is a bust in "figure units": the head is centred on the origin and is two units
// tall (chin at y = 1, crown of the head at y = -1), y down. The painter scales the units to
// the picture and clips to it. The double-headed pictures (faces 1, 4, 5) draw a half figure
// (HalfFigure: its body at pixel size, the bust's head) in the upper half of a framed box and the
// same half turned by 180 degrees below, as on traditional cards; the single pictures (faces 3,
// 6) draw one half-length bust on a panel.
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

#include "CardLayout.h"
#include "FacePainter.h"
#include "Paint.h"
#include "SuitShape.h"

namespace assetgen {
namespace {

// [SECTION] Looks

enum class Item { Sword, Sceptre, Axe, Orb, Fan, Rose, Tulip, Lily, Halberd, Torch, Leaf, Arrow };

/// The object a figure holds, by rank and suit.
Item heldItem(int value, int suit) {
    // Each row is indexed by suit in the order spade, heart, diamond, club, the order suitRobe()
    // uses too. For example value 12 with suit 2 gives the Tulip.
    static const Item kings[4] = {Item::Sword, Item::Sceptre, Item::Axe, Item::Orb};
    static const Item queens[4] = {Item::Fan, Item::Rose, Item::Tulip, Item::Lily};
    static const Item jacks[4] = {Item::Halberd, Item::Torch, Item::Leaf, Item::Arrow};
    // A value that is neither 13 nor 12 takes the jack row. The mask in the next line keeps the
    // index within 0..3, so a suit of 5 would read as 1 and never run past the row.
    const Item* row = value == 13 ? kings : (value == 12 ? queens : jacks);
    return row[suit & 3];
}

// The style decisions for one picture, resolved once by lookFor() so that the drawing code seldom
// has to test the face number for a colour or finish. Bust and HalfFigure hold a reference to it
// and take no copy, so it must outlive them.
struct Look {
    int face = 1;
    Colour robe;       // main garment, by suit
    Colour robeAlt;    // second garment colour
    Colour gold;       // crowns, trims
    Colour skin;
    Colour hair;
    Colour outline;
    // Always in pixels: HalfFigure uses it as it stands, while Bust draws in scaled units and
    // divides it by its scale first.
    double outlineWidth = 0.0;  // pixels; 0 for none
    // Every branch of lookFor() sets this one, and only face 5 leaves it true. The two flags below
    // are set only by the faces that differ from the default.
    bool shaded = true;          // gradients on garments
    bool detailedFace = true;    // brows and nose
    // Read by HalfFigure::fill() alone; Bust has no hatching, so the head stays plain even when
    // this is set.
    bool hatched = false;        // engraved shading lines on garments (vintage)
    Colour panelTop;
    Colour panelBottom;
    Colour frame;
};

// The main garment colour. A face without a row of its own, face 1 included, falls back to the
// classic row. doubleHeaded() also calls this with a fixed face of 1 to colour its inner frame
// line, so the classic row affects more than the garments.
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

// Picks the second colour from the same face's robe row through the partner table. No entry of the
// table points at its own index, which keeps the two garment colours different: a club on face 1
// goes to partner 1 and gets the heart colour 0xC3272B.
Colour suitRobeAlt(int face, int suit) {
    // The second colour is another suit's, so that every picture has two garment colours.
    static const int partner[4] = {2, 0, 1, 1};
    // The modern face has its own pale second colours, so the partner table is not used for it.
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
    // Vintage hair is blended with one common brown, which draws the four suits' hair colours
    // closer together to suit the muted palette.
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
        // The column comes from the rank: jack 0, queen 1, king 2. For the king of hearts, (13 -
        // 11) % 3 = 2 in row 1 gives 0xEBB992. The value must be at least 11, because a smaller
        // one would give a negative index.
        return Colour::hex(tones[suit & 3][(value - 11) % 3]);
    }
    if (face == 4) {
        return Colour::hex(0xEBCB9F);
    }
    return Colour::hex(0xF6D3B0);
}

// Resolves the whole Look for one picture. The parameters run face, suit, value, while
// hairColour() and skinColour() take value, suit, face; all are plain ints, so the compiler will
// not notice a swapped pair.
Look lookFor(int face, int suit, int value) {
    Look l;
    l.face = face;
    l.robe = suitRobe(face, suit);
    l.robeAlt = suitRobeAlt(face, suit);
    l.skin = skinColour(value, suit, face);
    l.hair = hairColour(value, suit, face);
    // Each branch must set gold, outline, outline width, shading, panel and frame. What a branch
    // leaves out keeps the default from the struct, which is how faces 4 and 5 and the classic
    // face get brows and a nose.
    switch (face) {
    case 3:  // modern: flat, no outlines, pastel panel
        l.gold = Colour::hex(0xF2C14E);
        l.outline = Colour::hex(0x26324A);
        // With a width of 0, Bust::outline() drops the path instead of stroking it, which is what
        // makes these figures flat.
        l.outlineWidth = 0.0;
        l.shaded = false;
        l.detailedFace = false;
        // Panel and frame are tints of the robe, so their colour follows the suit without a table
        // of its own. The larger the argument the paler the tint, so the frame is the strongest of
        // the three.
        l.panelTop = l.robe.lighter(0.86);
        l.panelBottom = l.robe.lighter(0.70);
        l.frame = l.robe.lighter(0.55);
        break;
    case 4:  // vintage: sepia ink, muted colours
        l.gold = Colour::hex(0xC49A45);
        l.outline = Colour::hex(0x3E2A1A);
        l.outlineWidth = 0.6;
        l.shaded = false;
        // The one theme that is hatched; the hatching takes the place of the gradients, which are
        // switched off in the line above.
        l.hatched = true;
        l.panelTop = Colour::hex(0xF3E6C6);
        l.panelBottom = Colour::hex(0xE8D5A8);
        l.frame = Colour::hex(0x6B4E2E);
        break;
    case 5:  // royal: jewel tones and gold
        l.gold = Colour::hex(0xD4AF37);
        l.outline = Colour::hex(0x2A2116);
        l.outlineWidth = 0.5;
        // The one theme with gradients. It switches on Bust::fillShaded(), the radial shading of
        // the head and the gradient in HalfFigure::fill().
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
        // As on the modern face, the panel is tinted from the robe, but the frame below is darker
        // than the robe, to give a bold border.
        l.panelTop = l.robe.lighter(0.88);
        l.panelBottom = l.robe.lighter(0.74);
        l.frame = l.robe.darker(0.1);
        break;
    // Face 1 and any face number without a case of its own end here, matching the fallback in
    // suitRobe().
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
    // The scale must be the one the caller has passed to cairo_scale(). It changes nothing about
    // the position of the shapes; it is used to turn pixel line widths into units and to decide
    // which fine details are large enough to draw. The look is kept by reference.
    Bust(cairo_t* cr, const Look& look, int value, int suit, double scale)
        : m_cr(cr), m_look(look), m_value(value), m_suit(suit), m_scale(scale) {}

    /// Draws the figure; the caller has translated to the head centre and scaled to units.
    void draw() {
        // The parts are painted from back to front with nothing but order to separate them: hair
        // behind, robe, neck, collar, head, face, front hair, beard, headwear. Moving a call
        // changes what covers what; the beard, for instance, has to come after the collar to fall
        // over it.
        const Item item = heldItem(m_value, m_suit);
        // Long objects go first so that the robe covers their lower shaft and they appear to stand
        // behind the shoulder. The small ones go last, in front of the chest. HalfFigure::draw()
        // keeps the same list, and a new object has to be sorted the same way in both.
        const bool itemBehind = item == Item::Sword || item == Item::Sceptre || item == Item::Axe ||
                                item == Item::Halberd || item == Item::Arrow || item == Item::Torch;
        if (itemBehind) {
            drawItem(item);
        }
        backHair();
        robe();
        neck();
        const bool flat = m_look.face == 3;  // the geometric figures: no collars, the staff stands free
        if (!flat) {
            collar();
        }
        head();
        face();
        frontHair();
        beard();
        headwear();
        if (!itemBehind) {
            // The small objects paint their own hand inside drawItem(), after the object, so no
            // hand is added here.
            drawItem(item);
        } else if (!flat) {
            // The hand that grips a long object is painted last, over the robe. The position
            // repeats the shaft's x of 1.95 and the handY of 3.2 in drawItem(), so the two places
            // have to change together.
            hand(1.95, 3.2);
        }
    }

    /// For a half figure whose body the caller draws: the hair that falls behind the shoulders
    /// (before the body), then the neck, head and headwear (after it).
    void drawHairBehind() { backHair(); }
    // Runs the same back-to-front order as draw() from the neck upwards, without robe or object,
    // since HalfFigure paints those itself at pixel size between drawHairBehind() and this call.
    void drawHead() {
        neck();
        // The king's ruff is left out because the half figure's body already has a band of fur
        // across the shoulders.
        if (!king()) {
            collar();
        }
        head();
        face();
        frontHair();
        beard();
        headwear();
    }

private:
    // Fill the current path, outline it, clear it.
    void fill(const Colour& c) {
        // The fill keeps the path so that outline() can use the same shape. outline() then always
        // empties it, so each part can begin with cairo_move_to and never joins the one before.
        paint::setColour(m_cr, c);
        cairo_fill_preserve(m_cr);
        outline();
    }
    // Fills with a horizontal gradient, dark at x0 and x1 and lightest a little left of the
    // middle, to make a garment look rounded. The limits are in figure units and should match the
    // shape's width: for the robe, -2.8 to 2.8, the light falls at -2.8 + 0.45 * 5.6 = -0.28.
    // Without shading it is the same as fill().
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
        // The context holds its own reference to the pattern as its source, so ours can be dropped
        // here. Without this call one pattern would leak per shaded part.
        cairo_pattern_destroy(g);
        outline();
    }
    // Strokes and consumes the current path. The factor thins or thickens the line relative to the
    // look's width; jewel() uses 0.7 so that small stones are not drowned in ink.
    void outline(double factor = 1.0) {
        if (m_look.outlineWidth > 0) {
            // Line widths are measured in the scaled space, so pixels are divided by the scale:
            // 0.8 pixels at a scale of 10.2 becomes about 0.078 units.
            cairo_set_line_width(m_cr, m_look.outlineWidth * factor / m_scale);
            cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
            paint::setColour(m_cr, m_look.outline);
            cairo_stroke(m_cr);
        } else {
            // The path has to be cleared even when nothing is stroked, because the fill before it
            // preserved it and the next part would otherwise be added to this shape.
            cairo_new_path(m_cr);
        }
    }
    // Strokes the current path as an open line in the given colour, with no ink edge. The width is
    // in pixels; a caller that wants a width in figure units multiplies by m_scale first, as the
    // arched crown in headwear() does.
    void stroke(const Colour& c, double pixels) {
        cairo_set_line_width(m_cr, pixels / m_scale);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        paint::setColour(m_cr, c);
        cairo_stroke(m_cr);
    }

    // Most of the drawing code tests for king and queen and treats everything else as a jack, so a
    // value outside 11..13 would come out as a mixture of jack parts.
    bool king() const { return m_value == 13; }
    bool queen() const { return m_value == 12; }
    bool jack() const { return m_value == 11; }

    // Leaves the head's outline as the current path and paints nothing; head() fills it. The hair,
    // beard and headwear use coordinates that fit this outline, which is widest at x = 0.8 and y =
    // -0.12, so a change here has to be carried into them.
    void headShape() {
        if (m_look.face == 3) {
            paint::ellipse(m_cr, 0, 0, 0.82, 1.0);
            return;
        }
        cairo_move_to(m_cr, 0, -1);
        cairo_curve_to(m_cr, 0.46, -1, 0.8, -0.66, 0.8, -0.12);
        cairo_curve_to(m_cr, 0.8, 0.42, 0.46, 1.0, 0, 1.0);
        cairo_curve_to(m_cr, -0.46, 1.0, -0.8, 0.42, -0.8, -0.12);
        cairo_curve_to(m_cr, -0.8, -0.66, -0.46, -1, 0, -1);
        cairo_close_path(m_cr);
    }

    // Painted before the robe and the head, which then cover the middle and the lower ends. What
    // remains visible is the rim that stands out beyond the head.
    void backHair() {
        // There is no return after the veil: the queen's hair below is painted on top of it. The
        // veil reaches x = 1.4 where the hair reaches 1.1, so a border of it stays visible at both
        // sides.
        if (queen() && m_look.face == 4) {
            // A veil from the crown to the shoulders, behind the hair.
            cairo_move_to(m_cr, 0, -1.35);
            cairo_curve_to(m_cr, -1.15, -1.35, -1.35, -0.4, -1.4, 0.6);
            cairo_curve_to(m_cr, -1.45, 1.4, -1.7, 1.9, -1.6, 2.5);
            cairo_line_to(m_cr, 1.6, 2.5);
            cairo_curve_to(m_cr, 1.7, 1.9, 1.45, 1.4, 1.4, 0.6);
            cairo_curve_to(m_cr, 1.35, -0.4, 1.15, -1.35, 0, -1.35);
            cairo_close_path(m_cr);
            fill(Colour::hex(0xF4ECD8));
        }
        if (queen()) {
            // Long hair falling behind the shoulders.
            cairo_move_to(m_cr, 0, -1.18);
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
            // Reaches 0.98 to each side while the head is 0.8 wide there, so a narrow strip of
            // hair shows beside the face. It ends at y = -0.95 + 1.75 = 0.8, above the chin.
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

    /// Face 3's flat figure: a rounded block of colour with a V of the second colour and the
    /// suit as a large white sign on the chest; no sash, trims or folds.
    void geometricRobe() {
        // The block runs from y = 1.35 down to 7.35 and has no waist or arms. The V, the band and
        // the sign are laid on it one after the other, and each later one covers the earlier.
        paint::roundedRect(m_cr, -2.7, 1.35, 5.4, 6.0, 1.5);
        fill(m_look.robe);
        cairo_move_to(m_cr, -0.9, 1.35);
        // The king's V goes deeper, to 2.9, so that its tip still shows below the gold band, which
        // ends at 2.2 + 0.35 = 2.55.
        cairo_line_to(m_cr, 0, king() ? 2.9 : 2.5);
        cairo_line_to(m_cr, 0.9, 1.35);
        cairo_close_path(m_cr);
        fill(m_look.robeAlt);
        if (king()) {
            cairo_rectangle(m_cr, -2.7, 2.2, 5.4, 0.35);
            fill(m_look.gold);
        } else if (queen()) {
            // Draws the left and right copies: side takes the values -1 and 1 and mirrors each x.
            // The same loop is used for paired parts throughout the file.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(m_cr, side * 0.9, 1.4);
                cairo_line_to(m_cr, side * 1.9, 6.6);
                stroke(m_look.gold, 0.9);
            }
        } else {
            cairo_rectangle(m_cr, -2.7, 4.6, 5.4, 0.4);
            fill(m_look.robeAlt.darker(0.1));
        }
        // The sign comes last so that it lies on top of the bands. Its slight transparency lets a
        // little of the robe colour through.
        SuitShape::addPath(m_cr, m_suit, 0, 4.0, 1.5);
        fill(Colour::hex(0xFFFFFF, 0.92));
    }

    void robe() {
        if (m_look.face == 3) {
            geometricRobe();
            return;
        }
        // One common lower edge for robe, front panel and sleeve trims. If a part used its own
        // value, a strip of the garment below would show under it.
        const double bottom = 6.5;
        // Shoulders and body.
        const double spread = 2.8;
        cairo_move_to(m_cr, -0.45, 1.3);
        cairo_curve_to(m_cr, -1.25, 1.42, -2.15, 1.6, -2.5, 2.35);
        cairo_line_to(m_cr, -spread, bottom);
        cairo_line_to(m_cr, spread, bottom);
        cairo_line_to(m_cr, 2.5, 2.35);
        cairo_curve_to(m_cr, 2.15, 1.6, 1.25, 1.42, 0.45, 1.3);
        cairo_close_path(m_cr);
        // The gradient spans the robe's full width at the hem, so the darkest tones fall on its
        // outer edges.
        fillShaded(m_look.robe, -spread, spread);

        if (king()) {
            // Front panel in the second colour with gold edges and ermine along them.
            cairo_move_to(m_cr, -0.62, 1.5);
            cairo_line_to(m_cr, 0.62, 1.5);
            cairo_line_to(m_cr, 0.85, bottom);
            cairo_line_to(m_cr, -0.85, bottom);
            cairo_close_path(m_cr);
            fillShaded(m_look.robeAlt, -0.85, 0.85);
            // The ermine is painted after the front panel, so it crosses in front of it like a
            // cape. The dots that follow start at y = 2.95, below the shoulders.
            ermineBand(-2.45, 2.3, 0.0, 2.75, 2.45, 2.3, 0.42);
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
                cairo_curve_to(m_cr, side * 2.25, 2.1, side * 2.45, 2.8, side * 2.55, bottom);
                stroke(m_look.gold, 1.1);
            }
            panelDots(-0.55, 2.3, 0.55, bottom);
        } else {
            // Tunic with a sash across it and buttons.
            cairo_move_to(m_cr, -2.2, 1.95);
            cairo_line_to(m_cr, -1.55, 1.65);
            // The sash ends at x = 2.3, between y = 4.3 and y = 5.3. The robe's side is at about x
            // = 2.6 there, so the sash stays on the garment without a clip.
            cairo_line_to(m_cr, 2.3, bottom - 2.2);
            cairo_line_to(m_cr, 2.3, bottom - 1.2);
            cairo_close_path(m_cr);
            fill(m_look.robeAlt);
            for (int i = 0; i < 4; ++i) {
                // Four buttons at y = 1.9, 2.45, 3.0 and 3.55, painted after the sash and
                // therefore lying on it where they meet.
                paint::ellipse(m_cr, 0, 1.9 + i * 0.55, 0.09, 0.09);
                fill(m_look.gold);
            }
        }
        // The suit symbol on the chest.
        const double h = 0.95;
        // King and queen wear the symbol in the middle of the front panel. The jack's is moved to
        // x = -1.35, clear of the buttons at x = 0 and under the sash, whose lower edge is at
        // about y = 2.58 there.
        SuitShape::addPath(m_cr, m_suit, king() ? 0 : (queen() ? 0 : -1.35), king() ? 4.3 : (queen() ? 4.1 : 3.9), h);
        fill(SuitShape::isRed(m_suit) ? Colour::hex(0xFFFFFF) : m_look.gold);
    }

    // Draws a sagging white band from (x0, y0) to (x1, y1) and sets dark tufts along it. The
    // control points lie at half of x0 and half of x1, so the band only curves evenly when the two
    // ends lie on opposite sides of x = 0.
    void ermineBand(double x0, double y0, double xm, double ym, double x1, double y1, double thickness) {
        cairo_move_to(m_cr, x0, y0);
        // ym is the height of the control points, not of the band: the curve covers three quarters
        // of the way towards it. With ends at 2.3 and ym at 2.75 the middle of the upper edge is
        // at 0.25 * 2.3 + 0.75 * 2.75 = 2.64.
        cairo_curve_to(m_cr, x0 * 0.5, ym, x1 * 0.5, ym, x1, y1);
        cairo_line_to(m_cr, x1, y1 + thickness);
        cairo_curve_to(m_cr, x1 * 0.5, ym + thickness, x0 * 0.5, ym + thickness, x0, y0 + thickness);
        cairo_close_path(m_cr);
        fill(Colour::hex(0xFBFAF5));
        (void)xm;
        // Black tufts.
        for (int i = 0; i < 7; ++i) {
            // The half step centres each tuft in its seventh of the width, so none falls on an
            // end. For a band from -2.45 to 2.45 the first one is at x = -2.1.
            const double t = (i + 0.5) / 7.0;
            const double x = x0 + (x1 - x0) * t;
            // Half a sine wave stands in for the curve of the band: it adds nothing at the ends
            // and most in the middle, so the tufts sag with it without the curve having to be
            // evaluated.
            const double y = y0 + (ym + 0.12 - y0) * std::sin(t * M_PI) + thickness * 0.35;
            cairo_move_to(m_cr, x, y - 0.08);
            cairo_line_to(m_cr, x, y + 0.12);
            stroke(Colour::hex(0x1A1A1A), 0.9);
        }
    }

    void panelDots(double x0, double y0, double x1, double y1) {
        // At a small scale the dots would be specks: a radius of 0.06 at 7.5 pixels per unit is
        // 0.45 of a pixel. The single pictures, at 10.2, are above the limit.
        if (m_scale < 7.5) {
            return;
        }
        // The margins keep the dots off the panel's edges. For the king's panel, -0.7 to 0.7, the
        // columns are at -0.5, 0 and 0.5. The dots are filled directly, without an outline.
        for (double y = y0; y < y1 - 0.2; y += 0.6) {
            for (double x = x0 + 0.2; x < x1 - 0.1; x += 0.5) {
                paint::ellipse(m_cr, x, y, 0.06, 0.06);
                paint::setColour(m_cr, m_look.gold.withAlpha(0.9));
                cairo_fill(m_cr);
            }
        }
    }

    void neck() {
        // Starts at y = 0.6, above the chin at y = 1, so that the head painted later overlaps it
        // and no gap opens between them. The darker skin tone sets the neck off from the face.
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
            // Seven beads hung on a cosine: the middle one is lowest at y = 1.72, and the outer
            // ones at x = 0.45 rise to about 1.64, as y grows downwards.
            for (int i = -3; i <= 3; ++i) {
                paint::ellipse(m_cr, i * 0.15, 1.62 + 0.1 * std::cos(i * 0.45), 0.075, 0.075);
                fill(m_look.gold);
            }
        }
    }

    // Called after the neck and before the head, so the collar lies on the neck and the chin
    // covers its upper part. The jack and queen branches return, which leaves the ruff at the end
    // for the king.
    void collar() {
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
        // The pleats are skipped at small scales, where they would run together. At 10.2 they are
        // 0.26 * 10.2, or about 2.7 pixels, apart at the top.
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
            // The light is placed up and to the left of the centre, like the highlight in jewel().
            // The outline that follows needs the head's path to be still current at that point.
            paint::fillRadial(m_cr, -0.15, -0.2, 1.2, m_look.skin.lighter(0.12), m_look.skin.darker(0.1));
            outline();
        } else {
            fill(m_look.skin);
        }
    }

    // Paints the features straight onto the head, mostly without ink outlines, which would swamp
    // shapes this small. It has to run before frontHair() and beard(), because both overlap its
    // area.
    void face() {
        const Colour eye = Colour::hex(0x2A1E1A);
        // Eyes.
        for (int side = -1; side <= 1; side += 2) {
            // Whites with separate pupils need room as well as a detailed look. The half figures
            // draw their heads at 6.6, below this limit, so they get the plain dark eyes of the
            // other branch on every face theme.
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
                // The brows are controlled by the look alone and not by the scale, so the small
                // heads of the half figures have them too.
                cairo_curve_to(m_cr, side * 0.25, -0.36, side * 0.4, -0.36, side * 0.48, -0.28);
                stroke(m_look.hair.darker(0.3), 0.75);
            }
            // Cheeks.
            paint::ellipse(m_cr, side * 0.45, 0.32, 0.17, 0.12);
            // The blush is translucent so that the skin tone shows through; the queen's is
            // stronger.
            paint::setColour(m_cr, Colour::hex(0xE8736A, queen() ? 0.45 : 0.25));
            cairo_fill(m_cr);
        }
        if (m_look.detailedFace) {
            cairo_move_to(m_cr, 0.03, -0.02);
            cairo_curve_to(m_cr, 0.1, 0.15, 0.14, 0.3, 0.02, 0.36);
            stroke(m_look.skin.darker(0.35), 0.6);
        }
        // Mouth.
        cairo_move_to(m_cr, -0.17, 0.6);
        cairo_curve_to(m_cr, -0.06, 0.68, 0.06, 0.68, 0.17, 0.6);
        stroke(queen() ? Colour::hex(0xC4313B) : m_look.skin.darker(0.45), queen() ? 1.0 : 0.7);
    }

    // Each shape follows the head's outline across the top and comes back along the hairline on
    // the forehead. It is painted after the face and before the headwear, whose band then hides
    // the upper part.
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
        // chin is the y at which the beard's tips lie, with the bare chin at 1. Spades keep the
        // initial 1.45. Clubs reach 1.95, far enough to hang over the collar and the top of the
        // robe.
        switch (m_suit) {
        case 1: chin = 1.55; break;
        case 2: chin = 1.3; break;
        case 3: chin = 1.95; break;
        default: break;
        }
        // One closed path: down the left cheek, across the tip in a form that depends on the suit,
        // up the right cheek, and back along the inner edge around the mouth. Each form of the tip
        // must begin at (-0.2, chin) and end at (0.2, chin) for the two cheeks to match.
        cairo_move_to(m_cr, -0.8, -0.05);
        cairo_curve_to(m_cr, -0.9, 0.7, -0.6, chin - 0.2, -0.2, chin);
        if (m_suit == 1) {
            // The fork: the middle is raised by 0.22 above the two tips, so for hearts the tips
            // are at 1.55 and the notch at 1.33.
            cairo_line_to(m_cr, 0, chin - 0.22);
            cairo_line_to(m_cr, 0.2, chin);
        } else if (m_suit == 0) {
            // Bulges slightly below the tips for a rounded end.
            cairo_curve_to(m_cr, -0.08, chin + 0.06, 0.08, chin + 0.06, 0.2, chin);
        } else {
            // Diamonds and clubs both come to a point 0.12 below the tips, at 1.42 and 2.07; the
            // value of chin is what makes one short and the other long.
            cairo_line_to(m_cr, 0, chin + 0.12);
            cairo_line_to(m_cr, 0.2, chin);
        }
        cairo_curve_to(m_cr, 0.6, chin - 0.2, 0.9, 0.7, 0.8, -0.05);
        // The inner edge, drawn from right to left. It leaves the middle of the face open down to
        // y = 0.86, which is where the mouth appears.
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

    // A flattened stone with an ink edge and a small white glint at the upper left. It fills by
    // hand instead of calling fill() because it needs the thinner outline; the glint has no
    // outline at all.
    void jewel(double x, double y, double r, const Colour& c) {
        paint::ellipse(m_cr, x, y, r, r * 0.8);
        paint::setColour(m_cr, c);
        cairo_fill_preserve(m_cr);
        outline(0.7);
        paint::ellipse(m_cr, x - r * 0.35, y - r * 0.3, r * 0.3, r * 0.25);
        paint::setColour(m_cr, Colour::hex(0xFFFFFF, 0.7));
        cairo_fill(m_cr);
    }

    void headwear() {
        const Colour gold = m_look.gold;
        // The cap takes a darker robe colour for the red suits and a fixed red for the others, so
        // that a black suit's king also has a warm colour under the gold.
        const Colour velvet = SuitShape::isRed(m_suit) ? m_look.robe.darker(0.15) : Colour::hex(0xB3202A);
        if (m_look.face == 3) {
            geometricHeadwear();
            return;
        }
        // The special shapes for single face themes come first, and each one returns. Whatever
        // gets past them uses the common crown, small crown or beret further down, so a new theme
        // works without headwear of its own.
        if (king() && m_look.face == 4) {
            // An arched crown over a velvet cap, with an orb and cross on top.
            paint::ellipse(m_cr, 0, -1.3, 0.78, 0.5);
            fill(velvet);
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(m_cr, side * 0.84, -1.12);
                cairo_curve_to(m_cr, side * 0.84, -1.75, side * 0.3, -1.95, 0, -1.9);
                // stroke() takes pixels, so multiplying by m_scale makes the arch 0.17 units wide
                // at any scale. The extra pixel leaves half a pixel of ink showing on each side
                // once the gold is stroked over it. The path is built twice because the first
                // stroke consumes it.
                stroke(m_look.outline, 0.17 * m_scale + 1.0);
                cairo_move_to(m_cr, side * 0.84, -1.12);
                cairo_curve_to(m_cr, side * 0.84, -1.75, side * 0.3, -1.95, 0, -1.9);
                stroke(gold, 0.17 * m_scale);
            }
            cairo_move_to(m_cr, 0, -1.2);
            cairo_line_to(m_cr, 0, -1.85);
            stroke(gold.darker(0.2), 0.09 * m_scale);
            paint::ellipse(m_cr, 0, -2.0, 0.14, 0.14);
            fill(gold);
            cairo_rectangle(m_cr, -0.04, -2.3, 0.08, 0.22);
            fill(gold);
            // The band comes after the arches and the cap because it has to hide their ends: the
            // arches stop at y = -1.12, and the band covers -1.22 to -0.82.
            paint::roundedRect(m_cr, -0.92, -1.22, 1.84, 0.4, 0.06);
            fill(gold);
            for (int i = -2; i <= 2; ++i) {
                paint::ellipse(m_cr, i * 0.36, -1.02, 0.07, 0.09);
                fill(i == 0 ? Colour::hex(0x8C2A1E) : Colour::hex(0x3F5B4A));
            }
            return;
        }
        if (king() && m_look.face == 5) {
            // A crown of three fleurs-de-lis and two pearl points on a jewelled band.
            cairo_move_to(m_cr, -0.78, -1.1);
            cairo_curve_to(m_cr, -0.78, -1.8, 0.78, -1.8, 0.78, -1.1);
            cairo_close_path(m_cr);
            fill(velvet);
            const double xs[3] = {-0.62, 0, 0.62};
            const double tops[3] = {-1.72, -2.05, -1.72};
            for (int i = 0; i < 3; ++i) {
                const double x = xs[i];
                const double t = tops[i];
                // The foot of each ornament is at -1.16, just under the top of the band at -1.22,
                // so the band painted later closes the join.
                const double b = -1.16;
                cairo_move_to(m_cr, x, t);
                cairo_curve_to(m_cr, x + 0.16, t + 0.12, x + 0.14, t + 0.32, x + 0.05, b);
                cairo_line_to(m_cr, x - 0.05, b);
                cairo_curve_to(m_cr, x - 0.14, t + 0.32, x - 0.16, t + 0.12, x, t);
                cairo_close_path(m_cr);
                // The two side petals are added to the path of the middle one, so that all three
                // are filled and outlined together and share one gradient.
                for (int side = -1; side <= 1; side += 2) {
                    cairo_move_to(m_cr, x + side * 0.04, b);
                    cairo_curve_to(m_cr, x + side * 0.1, t + 0.3, x + side * 0.32, t + 0.2, x + side * 0.3, t + 0.42);
                    cairo_curve_to(m_cr, x + side * 0.28, t + 0.52, x + side * 0.2, b - 0.04, x + side * 0.14, b);
                    cairo_close_path(m_cr);
                }
                fillShaded(gold, x - 0.3, x + 0.3);
            }
            // The pearls stand in the gaps between the ornaments, whose centres are at 0 and at
            // 0.62 to either side.
            for (int side = -1; side <= 1; side += 2) {
                paint::ellipse(m_cr, side * 0.32, -1.5, 0.08, 0.08);
                fill(Colour::hex(0xFFFDF2));
            }
            paint::roundedRect(m_cr, -0.92, -1.22, 1.84, 0.42, 0.08);
            fillShaded(gold.darker(0.05), -0.92, 0.92);
            jewel(-0.5, -1.01, 0.11, Colour::hex(0x1E7B4F));
            jewel(0, -1.01, 0.13, Colour::hex(0xB3122A));
            jewel(0.5, -1.01, 0.11, Colour::hex(0x1F3A93));
            return;
        }
        // This one sits lower than the common small crown and leaves out its pearls. Points first,
        // band second, stone last, so that the band covers the lower edge of the points.
        if (queen() && m_look.face == 4) {
            // A circlet with three small points over the veil.
            cairo_move_to(m_cr, -0.72, -0.95);
            cairo_line_to(m_cr, -0.6, -1.35);
            cairo_line_to(m_cr, -0.36, -1.1);
            cairo_line_to(m_cr, 0, -1.55);
            cairo_line_to(m_cr, 0.36, -1.1);
            cairo_line_to(m_cr, 0.6, -1.35);
            cairo_line_to(m_cr, 0.72, -0.95);
            cairo_close_path(m_cr);
            fill(gold);
            paint::roundedRect(m_cr, -0.76, -1.04, 1.52, 0.24, 0.05);
            fill(gold.darker(0.08));
            jewel(0, -0.92, 0.09, Colour::hex(0x8C2A1E));
            return;
        }
        if (queen() && m_look.face == 5) {
            // A tall tiara: a jewelled arch of points.
            cairo_move_to(m_cr, -0.74, -0.98);
            for (int i = 0; i <= 8; ++i) {
                // Walks half a circle from left to right over the top; the sine is negative in
                // this range, which is upwards with y down. Even steps use the long radius, 0.9 *
                // 0.85 = 0.765, and odd ones the short, 0.51, giving five points with four
                // notches. The middle point, i = 4, is at (0, -1.765).
                const double a = M_PI + i * M_PI / 8;
                const double r = (i % 2) ? 0.6 : 0.9;
                cairo_line_to(m_cr, r * 0.85 * std::cos(a), -1.0 + r * 0.85 * std::sin(a));
            }
            cairo_line_to(m_cr, 0.74, -0.98);
            cairo_close_path(m_cr);
            fillShaded(gold, -0.75, 0.75);
            paint::roundedRect(m_cr, -0.76, -1.06, 1.52, 0.22, 0.05);
            fillShaded(gold.darker(0.05), -0.76, 0.76);
            jewel(0, -1.55, 0.13, SuitShape::isRed(m_suit) ? Colour::hex(0x1F3A93) : Colour::hex(0xB3122A));
            return;
        }
        if (jack() && m_look.face == 4) {
            // A flat cap with a plume curling back.
            cairo_move_to(m_cr, -0.3, -1.2);
            cairo_curve_to(m_cr, -0.9, -1.9, -1.7, -1.85, -1.95, -1.35);
            cairo_curve_to(m_cr, -1.5, -1.6, -0.95, -1.5, -0.5, -1.05);
            cairo_close_path(m_cr);
            fill(Colour::hex(0xF4ECD8));
            paint::ellipse(m_cr, 0, -1.22, 1.2, 0.36);
            fill(m_look.robeAlt);
            paint::ellipse(m_cr, 0, -1.42, 0.8, 0.3);
            fill(m_look.robeAlt.darker(0.1));
            paint::ellipse(m_cr, -0.45, -1.22, 0.12, 0.12);
            fill(gold);
            return;
        }
        if (king()) {
            // Velvet cap, five-pointed crown with pearls and jewels.
            cairo_move_to(m_cr, -0.78, -1.1);
            cairo_curve_to(m_cr, -0.78, -1.85, 0.78, -1.85, 0.78, -1.1);
            cairo_close_path(m_cr);
            fill(velvet);
            // The tips are kept in arrays because they are used twice, once for the crown's
            // outline and once for the pearls set on them. The two loops must stay in step.
            const double tipsX[5] = {-0.92, -0.46, 0, 0.46, 0.92};
            const double tipsY[5] = {-1.68, -1.88, -2.1, -1.88, -1.68};
            cairo_move_to(m_cr, -0.88, -1.08);
            for (int i = 0; i < 5; ++i) {
                cairo_line_to(m_cr, tipsX[i], tipsY[i]);
                if (i < 4) {
                    // A notch between neighbouring tips, halfway between their x values; the first
                    // is at (-0.92 - 0.46) / 2 = -0.69. The last tip has no notch after it, as the
                    // outline goes down to the band from there.
                    cairo_line_to(m_cr, (tipsX[i] + tipsX[i + 1]) / 2, -1.38);
                }
            }
            cairo_line_to(m_cr, 0.88, -1.08);
            cairo_close_path(m_cr);
            fillShaded(gold, -0.95, 0.95);
            for (int i = 0; i < 5; ++i) {
                paint::ellipse(m_cr, tipsX[i], tipsY[i] - 0.08, 0.1, 0.1);
                fill(Colour::hex(0xFFFDF2));
            }
            // Covers the crown's lower edge at -1.08 and carries the jewels, so it must follow the
            // crown and come before them. The suit symbol takes the middle place between the two
            // stones.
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
                // The gold stops 0.08 below the listed point, and the pearl is centred on the
                // point itself, so it sits on the tip and is not cut by it.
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
                // The middle pearl is red for red suits and blue for the others, and the stone on
                // the band below is the other way round, so the two always contrast.
                fill(i == 2 ? (SuitShape::isRed(m_suit) ? Colour::hex(0xD32F2F) : Colour::hex(0x1E88E5))
                            : Colour::hex(0xFFFDF2));
            }
            paint::roundedRect(m_cr, -0.7, -1.08, 1.4, 0.28, 0.06);
            fillShaded(gold.darker(0.05), -0.7, 0.7);
            jewel(0, -0.94, 0.1, SuitShape::isRed(m_suit) ? Colour::hex(0x1E88E5) : Colour::hex(0xD32F2F));
        } else {
            // A beret tilted to one side, with a band and a long feather.
            cairo_move_to(m_cr, 0.55, -1.2);
            cairo_curve_to(m_cr, 0.95, -1.85, 1.65, -2.3, 2.15, -2.15);
            cairo_curve_to(m_cr, 1.75, -1.85, 1.3, -1.35, 0.8, -1.02);
            cairo_close_path(m_cr);
            fill(SuitShape::isRed(m_suit) ? Colour::hex(0xFFFFFF) : m_look.gold.lighter(0.3));
            cairo_move_to(m_cr, 0.65, -1.1);
            cairo_curve_to(m_cr, 1.1, -1.6, 1.6, -1.95, 2.05, -2.1);
            stroke(m_look.outline.withAlpha(0.6), 0.5);
            paint::ellipse(m_cr, 0.22, -1.22, 1.18, 0.42);
            // The gradient limits are the ellipse's own edges: 0.22 - 1.18 = -0.96 and 0.22 + 1.18
            // = 1.4. Moving or resizing the beret means changing them too.
            fillShaded(m_look.robeAlt, -0.96, 1.4);
            paint::roundedRect(m_cr, -0.9, -1.06, 1.8, 0.26, 0.1);
            fill(m_look.gold);
            paint::ellipse(m_cr, 0.65, -0.93, 0.11, 0.11);
            fill(SuitShape::isRed(m_suit) ? Colour::hex(0xD32F2F) : Colour::hex(0x1E88E5));
        }
    }

    void hand(double x, double y) {
        paint::ellipse(m_cr, x, y, 0.3, 0.22);
        fill(m_look.skin);
    }

    /// Face 3's flat, geometric headwear: plain shapes, no pearls or shading.
    void geometricHeadwear() {
        // Keeps each rank apart by its silhouette alone: a crown of three spikes, a smooth dome
        // with a ball, and a cap with a brim that reaches further to the right.
        const Colour gold = m_look.gold;
        if (king()) {
            cairo_move_to(m_cr, -0.86, -0.9);
            cairo_line_to(m_cr, -0.86, -1.75);
            cairo_line_to(m_cr, -0.43, -1.3);
            cairo_line_to(m_cr, 0, -1.95);
            cairo_line_to(m_cr, 0.43, -1.3);
            cairo_line_to(m_cr, 0.86, -1.75);
            cairo_line_to(m_cr, 0.86, -0.9);
            cairo_close_path(m_cr);
            fill(gold);
            cairo_rectangle(m_cr, -0.86, -1.08, 1.72, 0.18);
            fill(gold.darker(0.12));
        } else if (queen()) {
            cairo_move_to(m_cr, -0.7, -0.92);
            cairo_curve_to(m_cr, -0.7, -1.6, 0.7, -1.6, 0.7, -0.92);
            cairo_close_path(m_cr);
            fill(gold);
            paint::ellipse(m_cr, 0, -1.3, 0.13, 0.13);
            fill(m_look.robeAlt);
        } else {
            cairo_move_to(m_cr, -0.86, -0.78);
            cairo_curve_to(m_cr, -0.86, -1.55, 0.86, -1.55, 0.86, -0.78);
            cairo_close_path(m_cr);
            fill(m_look.robeAlt.darker(0.1));
            cairo_rectangle(m_cr, -0.95, -0.86, 2.1, 0.14);
            fill(m_look.robe.darker(0.2));
            paint::ellipse(m_cr, 0.55, -1.2, 0.16, 0.16);
            fill(gold);
        }
    }

    // [SECTION] Items

    void drawItem(Item item) {
        // The height of the hand, and the anchor for the objects. The long ones stand around x =
        // 1.95 on the right and get their hand from draw(); the small ones are on the left at
        // about x = -1.5 and paint their own. The robe later covers the lower part of the long
        // ones.
        const double handY = 3.2;
        const Colour metal = Colour::hex(0xD9DEE3);
        const Colour wood = Colour::hex(0x7A4E2A);
        switch (item) {
        case Item::Sword:
            cairo_move_to(m_cr, 1.95, -2.5);
            cairo_line_to(m_cr, 2.16, -2.15);
            cairo_line_to(m_cr, 2.14, handY - 0.5);
            // The blade ends at 2.7, the guard lies across that end, and the pommel is at 3.65;
            // the hand at 3.2 fits between the guard and the pommel.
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
            // The third number is the height, chosen to end just below the hand: -1.3 + 3.2 + 1.5
            // = 3.4. The axe and halberd shafts are worked out in the same way.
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
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(m_cr, 1.95, handY - 1.3);
                cairo_line_to(m_cr, 1.95 + side * 0.25, handY - 1.55);
                cairo_line_to(m_cr, 1.95 + side * 0.25, handY - 1.0);
                cairo_line_to(m_cr, 1.95, handY - 0.75);
                cairo_close_path(m_cr);
                // The feathers use whichever garment colour this branch picks and are painted over
                // the shaft, one on each side.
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
            paint::setColour(m_cr, Colour::hex(0xFFE082));
            cairo_fill(m_cr);
            break;
        case Item::Orb: {
            const double x = -1.45;
            const double y = handY - 0.45;
            // The orb's centre is at y = 2.75 and its lowest point at 3.2. The hand is painted
            // last, centred at 3.25, so that it seems to carry the orb from below.
            paint::ellipse(m_cr, x, y, 0.45, 0.45);
            fillShaded(m_look.gold, x - 0.45, x + 0.45);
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
            // With y down, negative angles point upwards. cairo_arc first draws a line from the
            // current point, which is the pivot, so the result is a closed sector and not just a
            // rim.
            cairo_arc(m_cr, x, y, 0.95, -M_PI * 0.95, -M_PI * 0.25);
            cairo_close_path(m_cr);
            fill(m_look.robeAlt.lighter(0.35));
            for (int i = 0; i <= 6; ++i) {
                // Seven ribs split the sector's 0.7 pi into six steps of 21 degrees, the first and
                // last lying on its edges. The angles must follow the arc above if the fan is
                // opened wider.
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
            const double x = -1.45;
            // (x, y) is the centre of the blossom. The stem runs down 1.4 units from there, and
            // the hand closes around it at y + 1.1. Stem and leaf are shared by the three flowers;
            // only the blossom differs.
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
                // An open ring, not a full circle, so that it reads as folded petals.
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
                    const double a = -M_PI / 2 + (i - 1) * 0.9;
                    cairo_save(m_cr);
                    cairo_translate(m_cr, x, y + 0.15);
                    // The petal is drawn pointing straight up and turned into place. The added
                    // quarter turn cancels the one in a, so the three angles are -0.9, 0 and 0.9
                    // radians, about 52 degrees apart.
                    cairo_rotate(m_cr, a + M_PI / 2);
                    cairo_move_to(m_cr, 0, 0);
                    cairo_curve_to(m_cr, 0.28, -0.2, 0.2, -0.55, 0, -0.7);
                    cairo_curve_to(m_cr, -0.2, -0.55, -0.28, -0.2, 0, 0);
                    cairo_close_path(m_cr);
                    // The path outlives cairo_restore, because its points have already been
                    // transformed. So the petal stays turned while the fill and outline run in the
                    // figure's normal coordinates.
                    cairo_restore(m_cr);
                    fill(Colour::hex(0xFFFFFF));
                }
                paint::ellipse(m_cr, x, y + 0.1, 0.09, 0.09);
                fill(Colour::hex(0xF9A825));
            }
            hand(x + 0.05, y + 1.1);
            break;
        }
        case Item::Leaf: {
            const double x = -1.5;
            // Chosen so that the foot of the leaf, at y + 1.2, lands exactly on handY, where the
            // hand covers it.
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
    const Look& m_look;
    int m_value;
    int m_suit;
    double m_scale;
};

// [SECTION] Half figures

/// One half of a double-headed picture, in pixels: the origin is the middle of the dividing
/// line, y up is negative, the half spans x -37..37 and y -42..0. The head and headwear come
/// from Bust at a small scale; the body, arms, garment pattern and the object held are drawn
/// here at pixel size, so they stay readable on a 92-point card.
class HalfFigure {
public:
    // The caller must have moved the origin to the middle of the picture. No scale is passed
    // because this class works in pixels throughout. As in Bust, the look is kept by reference and
    // has to stay alive while draw() runs.
    HalfFigure(cairo_t* cr, const Look& look, int value, int suit) : m_cr(cr), m_look(look), m_value(value), m_suit(suit) {}

    void draw() {
        const Item item = heldItem(m_value, m_suit);
        // This sorting decides between drawStaff() and drawHandItem(), each of which ignores
        // objects of the other kind. An object missing from this list would go to drawHandItem(),
        // and if that does not know it, only an empty hand would be drawn.
        const bool staff = item == Item::Sword || item == Item::Sceptre || item == Item::Axe || item == Item::Halberd ||
                           item == Item::Arrow || item == Item::Torch;
        if (staff) {
            drawStaff(item);
        }
        {
            // Saved and restored so that the head's scale applies to the hair only; the body that
            // follows is in pixels again.
            cairo_save(m_cr);
            cairo_translate(m_cr, kFigureX, kHeadY);
            cairo_scale(m_cr, kHeadScale, kHeadScale);
            // The scale goes in twice, to cairo and to Bust, and must be equal in both for
            // outlines to keep their pixel width. The hair needs a call of its own because the
            // body has to be painted between it and the head.
            Bust(m_cr, m_look, m_value, m_suit, kHeadScale).drawHairBehind();
            cairo_restore(m_cr);
        }
        body();
        {
            cairo_save(m_cr);
            cairo_translate(m_cr, kFigureX, kHeadY);
            cairo_scale(m_cr, kHeadScale, kHeadScale);
            Bust(m_cr, m_look, m_value, m_suit, kHeadScale).drawHead();
            cairo_restore(m_cr);
        }
        // The arms come after body and head, as they lie in front of the garment. The hand follows
        // the arm and the staff, so that it closes over both.
        arms(staff);
        if (staff) {
            // The height matches the end of the sleeve in arms(), at (kStaffX - 1, -8.5).
            hand(kStaffX, -8.5);
        } else {
            drawHandItem(item);
        }
    }

private:
    static constexpr double kFigureX = -3.0;  // the figure stands a little left, the staff on the right
    // The centre of the head. The chin comes out at -24.2 + 6.6 = -17.6, over the top of the robe
    // at -19, and the tallest point of the common king's crown at -24.2 - 2.1 * 6.6, about -38,
    // inside the half's limit of -42.
    static constexpr double kHeadY = -24.2;
    static constexpr double kHeadScale = 6.6;  // pixels per head unit (the head is two units tall)
    static constexpr double kBodyHalfWidth = 27.0;
    // Just outside the robe, whose right edge is at -3 + 27 + 0.5 = 24.5, or 26.5 on the vintage
    // face, so the shaft stays visible down its whole length.
    static constexpr double kStaffX = 27.5;
    static constexpr double kHandX = kFigureX - 6.5;  // the hand held before the chest
    static constexpr double kHandY = -7.5;

    bool king() const { return m_value == 13; }
    bool queen() const { return m_value == 12; }

    // A negative width means the look's own. Widths are in pixels here and need no division,
    // unlike in Bust.
    void outline(double width = -1) {
        cairo_set_line_width(m_cr, width < 0 ? m_look.outlineWidth : width);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        paint::setColour(m_cr, m_look.outline);
        cairo_stroke(m_cr);
    }
    /// Fills the current path in the face's finish (flat, shaded or hatched) and outlines it.
    void fill(const Colour& c, bool finish = true) {
        // Pass finish as false for small parts and for metal, skin and fur: they stay flat on
        // every face, as gradients or hatching would make them hard to read. The outline is drawn
        // in either case.
        if (finish && m_look.shaded) {
            double x0 = 0;
            double y0 = 0;
            double x1 = 0;
            double y1 = 0;
            // The gradient's limits are taken from the path, so callers need not give them as they
            // must for Bust::fillShaded(). This has to happen before the path is consumed.
            cairo_path_extents(m_cr, &x0, &y0, &x1, &y1);
            cairo_pattern_t* g = cairo_pattern_create_linear(x0, 0, x1, 0);
            const Colour edge = c.darker(0.3);
            const Colour mid = c.lighter(0.15);
            cairo_pattern_add_color_stop_rgba(g, 0, edge.r, edge.g, edge.b, edge.a);
            cairo_pattern_add_color_stop_rgba(g, 0.4, mid.r, mid.g, mid.b, mid.a);
            cairo_pattern_add_color_stop_rgba(g, 1, edge.r, edge.g, edge.b, edge.a);
            cairo_set_source(m_cr, g);
            cairo_fill_preserve(m_cr);
            cairo_pattern_destroy(g);
        } else {
            paint::setColour(m_cr, c);
            cairo_fill_preserve(m_cr);
        }
        if (finish && m_look.hatched) {
            // Engraved shading: diagonal lines over the left part of the shape.
            double x0 = 0;
            double y0 = 0;
            double x1 = 0;
            double y1 = 0;
            cairo_path_extents(m_cr, &x0, &y0, &x1, &y1);
            cairo_save(m_cr);
            // Clips the hatching to the shape. The lines need an empty path of their own, so the
            // shape is copied and cleared here, then put back after cairo_restore has removed the
            // clip; without that outline() would have nothing to stroke.
            cairo_clip_preserve(m_cr);
            cairo_path_t* shape = cairo_copy_path(m_cr);
            cairo_new_path(m_cr);
            const double split = x0 + (x1 - x0) * 0.42;
            // Each line rises at 45 degrees from the bottom edge to the top edge. Starting one
            // height left of the shape makes the first line reach its upper left corner. The loop
            // stops when the foot of a line passes 42 percent of the width, which leaves the right
            // side clear.
            for (double d = x0 - (y1 - y0); d < split; d += 2.0) {
                cairo_move_to(m_cr, d, y1);
                cairo_line_to(m_cr, d + (y1 - y0), y0);
            }
            cairo_set_line_width(m_cr, 0.6);
            paint::setColour(m_cr, m_look.outline.withAlpha(0.3));
            cairo_stroke(m_cr);
            cairo_restore(m_cr);
            cairo_append_path(m_cr, shape);
            cairo_path_destroy(shape);
        }
        outline();
    }
    /// A stroked band `width` wide with an ink edge.
    void band(const Colour& c, double width) {
        // The same path is stroked twice, wide in ink and then narrower in colour, and
        // cairo_stroke consumes it the first time, so a copy is kept. A sleeve of 5.2 on face 1
        // gets ink 5.2 + 2 * 0.55 = 6.3 wide, which leaves 0.55 on each side.
        cairo_path_t* path = cairo_copy_path(m_cr);
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(m_cr, width + 2 * m_look.outlineWidth);
        paint::setColour(m_cr, m_look.outline);
        cairo_stroke(m_cr);
        cairo_append_path(m_cr, path);
        cairo_path_destroy(path);
        cairo_set_line_width(m_cr, width);
        paint::setColour(m_cr, c);
        cairo_stroke(m_cr);
    }
    // Strokes everything collected in the path in one go. The patterns build many lines before a
    // single call to this: with a translucent colour, separate strokes would show darker dots
    // where lines cross.
    void line(const Colour& c, double width) {
        cairo_set_line_cap(m_cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(m_cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_width(m_cr, width);
        paint::setColour(m_cr, c);
        cairo_stroke(m_cr);
    }

    // Only builds the outline, since body() needs it twice: once to fill and, as the fill consumes
    // the path, once more as the clip for the pattern.
    void robePath() {
        const double f = kFigureX;
        const double w = kBodyHalfWidth + (m_look.face == 4 ? 2.0 : 0.0);  // the vintage cloak falls wider
        cairo_move_to(m_cr, f - 5.5, -19.0);
        cairo_curve_to(m_cr, f - 10, -19.3, f - 16, -18.2, f - 19.5, -15.5);
        cairo_curve_to(m_cr, f - 23, -13, f - w + 0.5, -9, f - w, -5);
        // The hem lies one pixel past the dividing line at y = 0, so where the halves are split
        // straight across the clip cuts off its outline and no ink line appears there.
        cairo_line_to(m_cr, f - w - 0.5, 1.0);
        cairo_line_to(m_cr, f + w + 0.5, 1.0);
        cairo_line_to(m_cr, f + w, -5);
        cairo_curve_to(m_cr, f + w - 0.5, -9, f + 23, -13, f + 19.5, -15.5);
        cairo_curve_to(m_cr, f + 16, -18.2, f + 10, -19.3, f + 5.5, -19.0);
        cairo_close_path(m_cr);
    }

    void panelPath() {
        const double f = kFigureX;
        cairo_move_to(m_cr, f - 4.5, -18.5);
        // Widens from 4.5 on each side at the neck to 8.5 at the hem. The gold edges in body()
        // repeat these four points and have to follow any change.
        cairo_line_to(m_cr, f - 8.5, 1.0);
        cairo_line_to(m_cr, f + 8.5, 1.0);
        cairo_line_to(m_cr, f + 4.5, -18.5);
        cairo_close_path(m_cr);
    }

    void body() {
        const double f = kFigureX;
        robePath();
        fill(m_look.robe);
        // The garment's pattern, clipped to the robe.
        cairo_save(m_cr);
        robePath();
        cairo_clip(m_cr);
        robePattern();
        cairo_restore(m_cr);

        // Front panel in the second colour, edged in gold, with its own pattern.
        panelPath();
        fill(m_look.robeAlt);
        cairo_save(m_cr);
        panelPath();
        cairo_clip(m_cr);
        panelPattern();
        cairo_restore(m_cr);
        // The gold edging is stroked after the panel's clip has been lifted; inside it the outer
        // half of each band would be cut away.
        for (int side = -1; side <= 1; side += 2) {
            cairo_move_to(m_cr, f + side * 4.5, -18.5);
            cairo_line_to(m_cr, f + side * 8.5, 1.0);
            band(m_look.gold, 1.3);
        }
        // A belt buckle on the panel, just above the dividing line.
        paint::roundedRect(m_cr, f - 2.2, -4.8, 4.4, 3.4, 0.6);
        fill(m_look.gold.darker(0.1), false);

        // Across the shoulders: ermine for kings (sable fur on the vintage face), a collar line
        // for the others.
        if (king()) {
            const Colour fur = m_look.face == 4 ? Colour::hex(0x9A7A55) : Colour::hex(0xFBFAF5);
            cairo_move_to(m_cr, f - 22.5, -14.5);
            cairo_curve_to(m_cr, f - 14, -9.5, f + 14, -9.5, f + 22.5, -14.5);
            cairo_line_to(m_cr, f + 20.5, -17.5);
            cairo_curve_to(m_cr, f + 12, -14.0, f - 12, -14.0, f - 20.5, -17.5);
            cairo_close_path(m_cr);
            fill(fur, false);
            for (int i = -3; i <= 3; ++i) {
                const double x = f + i * 5.6;
                const double y = -13.4 + 0.11 * i * i;
                cairo_move_to(m_cr, x, y - 0.9);
                cairo_line_to(m_cr, x, y + 0.9);
                line(m_look.face == 4 ? Colour::hex(0x4A3320) : Colour::hex(0x151515), 1.1);
            }
        }
        // Applies to each rank on this face, so a king has these borders in addition to the fur
        // across the shoulders.
        if (m_look.face == 5) {
            // The royal mantle: ermine borders down the front edges.
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(m_cr, f + side * 15.5, -12.5);
                cairo_curve_to(m_cr, f + side * 17, -8, f + side * 17.5, -4, f + side * 18, 1);
                band(Colour::hex(0xFBFAF5), 2.6);
                for (double y = -9; y < 0; y += 4) {
                    // Dark tails at y = -9, -5 and -1. The x term moves them outwards with the
                    // border, which leans that way: 16.9, 17.22 and 17.54 from the figure's
                    // middle.
                    paint::ellipse(m_cr, f + side * (16.9 + (y + 9) * 0.08), y, 0.5, 0.8);
                    paint::setColour(m_cr, Colour::hex(0x151515));
                    cairo_fill(m_cr);
                }
            }
        }
    }

    // Expects the robe's clip to be in force and does not test any edges itself. The finish
    // follows the face number and not the rank, so the three ranks of a theme wear the same cloth.
    void robePattern() {
        const Colour ink = m_look.outline;
        switch (m_look.face) {
        case 4:
            // Diamond lattice, as on a woven cloth.
            for (double d = -80; d < 80; d += 5.5) {
                // Two sets of lines at 45 degrees, one leaning right and one left, start from the
                // same feet 5.5 apart. The range of feet is much wider than the robe so that both
                // sets cover it up to the corners.
                cairo_move_to(m_cr, d, 2);
                cairo_line_to(m_cr, d + 45, -43);
                cairo_move_to(m_cr, d, 2);
                cairo_line_to(m_cr, d - 45, -43);
            }
            line(ink.withAlpha(0.28), 0.5);
            break;
        case 5:
            // Gold brocade: small crosses on a staggered grid.
            for (int row = 0; row < 8; ++row) {
                for (int col = -8; col <= 8; ++col) {
                    // Odd rows are moved by half the column distance of 5, which gives the
                    // staggered effect. The rows run upwards from y = -2 to y = -23, past the top
                    // of the robe, and the clip removes the rest.
                    const double x = col * 5.0 + (row % 2 ? 2.5 : 0);
                    const double y = -2 - row * 3.0;
                    cairo_move_to(m_cr, x - 0.9, y);
                    cairo_line_to(m_cr, x + 0.9, y);
                    cairo_move_to(m_cr, x, y - 0.9);
                    cairo_line_to(m_cr, x, y + 0.9);
                }
            }
            line(m_look.gold.withAlpha(0.75), 0.6);
            break;
        default:
            // Folds: a few ink lines running down from the shoulders, and a border near the hem.
            for (int side = -1; side <= 1; side += 2) {
                // Two folds on each side, starting 13 and 19 from the figure's middle and
                // spreading slightly downwards with the robe.
                cairo_move_to(m_cr, kFigureX + side * 13, -13);
                cairo_curve_to(m_cr, kFigureX + side * 14, -8, kFigureX + side * 14.5, -4, kFigureX + side * 15, 0);
                cairo_move_to(m_cr, kFigureX + side * 19, -11);
                cairo_curve_to(m_cr, kFigureX + side * 20, -7, kFigureX + side * 20.5, -3, kFigureX + side * 21, 0);
            }
            line(ink.withAlpha(0.6), 0.6);
            break;
        }
    }

    // Works like robePattern(), under the clip of the front panel. It is painted after the robe's
    // pattern and on the panel's own fill, so the two never mix.
    void panelPattern() {
        const double f = kFigureX;
        switch (m_look.face) {
        case 4:
            // Engraved rings down the middle.
            for (double y = -16; y < 0; y += 4.0) {
                paint::ellipse(m_cr, f, y, 1.3, 1.3);
            }
            line(m_look.outline.withAlpha(0.7), 0.6);
            break;
        case 5:
            // A column of jewels.
            for (double y = -15; y < -4; y += 4.5) {
                // Lozenges at y = -15, -10.5 and -6. The loop stops there to leave the space below
                // for the buckle.
                cairo_move_to(m_cr, f, y - 1.6);
                cairo_line_to(m_cr, f + 1.3, y);
                cairo_line_to(m_cr, f, y + 1.6);
                cairo_line_to(m_cr, f - 1.3, y);
                cairo_close_path(m_cr);
                fill(m_look.gold, false);
            }
            break;
        default:
            // Traditional zigzag bands.
            for (double y = -15; y < 0; y += 4.0) {
                cairo_move_to(m_cr, f - 10, y);
                for (int i = 0; i < 10; ++i) {
                    // Ten points 2.2 apart, up and down by turns. They run from 8.9 left to 10.9
                    // right of the middle, beyond the panel's greatest half width of 8.5, so the
                    // zigzag always reaches both edges and the clip trims it.
                    cairo_line_to(m_cr, f - 10 + (i + 0.5) * 2.2, y + ((i % 2) ? 1.2 : -1.2));
                }
                line(m_look.gold, 0.9);
                cairo_move_to(m_cr, f - 10, y + 1.8);
                cairo_line_to(m_cr, f + 10, y + 1.8);
                line(m_look.outline.withAlpha(0.5), 0.5);
            }
            break;
        }
    }

    void arms(bool staff) {
        const double f = kFigureX;
        // The sleeve must stand out from the robe behind it: the classic face uses the second
        // garment colour, the others a darker shade of the robe.
        const Colour sleeve = m_look.face == 1 ? m_look.robeAlt : m_look.robe.darker(0.18);
        // The near arm bends to the chest.
        cairo_move_to(m_cr, f - 19, -14.5);
        // Ends a little short of the hand's centre, at (-11, -7), so that the hand painted later
        // overlaps the sleeve when a small object is held.
        cairo_curve_to(m_cr, f - 22, -9, f - 16, -6.5, kHandX - 1.5, kHandY + 0.5);
        band(sleeve, 5.2);
        // The cuff is a short gold line across the end of the sleeve, drawn after it. It is tied
        // to the hand's position and moves with it.
        cairo_move_to(m_cr, kHandX - 3.2, kHandY - 1.6);
        cairo_line_to(m_cr, kHandX - 2.8, kHandY + 2.4);
        line(m_look.gold, 1.5);
        // The far arm holds the staff, or hangs at the side.
        if (staff) {
            cairo_move_to(m_cr, f + 19, -14.5);
            // Stops one pixel before the staff at the height of the grip, where draw() places the
            // hand.
            cairo_curve_to(m_cr, f + 22, -11, kStaffX - 3, -8, kStaffX - 1, -8.5);
            band(sleeve, 5.2);
            cairo_move_to(m_cr, kStaffX - 2.8, -10.6);
            cairo_line_to(m_cr, kStaffX - 2.6, -6.4);
            line(m_look.gold, 1.5);
        } else {
            cairo_move_to(m_cr, f + 19, -14.5);
            // The hanging arm runs past the dividing line to y = 1, as the robe does, so that its
            // rounded end is not seen where the split is straight.
            cairo_curve_to(m_cr, f + 21.5, -9, f + 21.5, -4, f + 22, 1.0);
            band(sleeve, 5.2);
        }
    }

    void hand(double x, double y) {
        paint::ellipse(m_cr, x, y, 2.1, 1.8);
        fill(m_look.skin, false);
    }

    // The long objects stand on the right, from above the head to the dividing line.
    void drawStaff(Item item) {
        // All the long objects are built around this x and keep between about y = -41 and the
        // dividing line at 0. They are painted before the figure, so anything reaching far to the
        // left would be covered by it.
        const double x = kStaffX;
        const Colour metal = Colour::hex(0xDDE2E8);
        const Colour wood = Colour::hex(0x7A4E2A);
        switch (item) {
        case Item::Sword:
            cairo_move_to(m_cr, x, -39.5);
            cairo_line_to(m_cr, x + 1.6, -37);
            cairo_line_to(m_cr, x + 1.6, -12.5);
            cairo_line_to(m_cr, x - 1.6, -12.5);
            cairo_line_to(m_cr, x - 1.6, -37);
            cairo_close_path(m_cr);
            fill(metal, false);
            cairo_move_to(m_cr, x, -36);
            cairo_line_to(m_cr, x, -13.5);
            line(metal.darker(0.35), 0.6);
            // The parts overlap to hide their joins: the blade ends at -12.5 under the guard,
            // which spans -12.8 to -10.9, and the grip starts at -11. The hand at -8.5 falls on
            // the grip, above the pommel at -3.6.
            paint::roundedRect(m_cr, x - 4.5, -12.8, 9, 1.9, 0.8);
            fill(m_look.gold, false);
            cairo_rectangle(m_cr, x - 0.9, -11, 1.8, 6.5);
            fill(wood, false);
            paint::ellipse(m_cr, x, -3.6, 1.5, 1.5);
            fill(m_look.gold, false);
            break;
        case Item::Sceptre:
            cairo_rectangle(m_cr, x - 0.8, -33, 1.6, 33);
            fill(m_look.gold, false);
            paint::ellipse(m_cr, x, -34.5, 2.4, 2.4);
            fill(m_look.gold, false);
            // Both bars of the cross go into one path, so band() lays down the ink for both before
            // the gold. Stroked one by one, the second would leave an ink line across the first.
            cairo_move_to(m_cr, x, -40.5);
            cairo_line_to(m_cr, x, -36.5);
            cairo_move_to(m_cr, x - 1.6, -38.8);
            cairo_line_to(m_cr, x + 1.6, -38.8);
            band(m_look.gold, 1.0);
            paint::ellipse(m_cr, x, -34.5, 0.9, 0.9);
            fill(SuitShape::isRed(m_suit) ? Colour::hex(0x1F4FA0) : Colour::hex(0xC3272B), false);
            break;
        case Item::Axe:
            cairo_rectangle(m_cr, x - 0.8, -38, 1.6, 38);
            fill(wood, false);
            cairo_move_to(m_cr, x + 0.5, -36.5);
            cairo_curve_to(m_cr, x + 5, -38.5, x + 8, -35, x + 7.5, -29);
            cairo_curve_to(m_cr, x + 5, -31, x + 2.5, -30.5, x + 0.5, -30.5);
            cairo_close_path(m_cr);
            fill(metal, false);
            // A small spike on the back of the shaft balances the blade, which is on the outer
            // side, away from the figure.
            cairo_move_to(m_cr, x - 0.5, -35.5);
            cairo_line_to(m_cr, x - 3.5, -33.5);
            cairo_line_to(m_cr, x - 0.5, -31.5);
            cairo_close_path(m_cr);
            fill(metal, false);
            break;
        case Item::Halberd:
            cairo_rectangle(m_cr, x - 0.75, -36, 1.5, 36);
            fill(wood, false);
            cairo_move_to(m_cr, x, -41);
            cairo_line_to(m_cr, x + 1.4, -36);
            cairo_line_to(m_cr, x - 1.4, -36);
            cairo_close_path(m_cr);
            fill(metal, false);
            cairo_move_to(m_cr, x + 0.6, -35);
            cairo_curve_to(m_cr, x + 4.5, -35.5, x + 6.5, -33, x + 6, -29);
            cairo_line_to(m_cr, x + 0.6, -31);
            cairo_close_path(m_cr);
            fill(metal, false);
            cairo_move_to(m_cr, x - 0.6, -34);
            cairo_line_to(m_cr, x - 4, -33);
            cairo_line_to(m_cr, x - 0.6, -31.5);
            cairo_close_path(m_cr);
            fill(metal, false);
            break;
        case Item::Arrow:
            // A line of 1.1 with band()'s ink edge serves as the shaft; the head and the feathers
            // are then painted over its ends.
            cairo_move_to(m_cr, x, -35);
            cairo_line_to(m_cr, x, 0);
            band(wood, 1.1);
            cairo_move_to(m_cr, x, -40.5);
            cairo_line_to(m_cr, x + 2.0, -35);
            cairo_line_to(m_cr, x - 2.0, -35);
            cairo_close_path(m_cr);
            fill(metal, false);
            for (int side = -1; side <= 1; side += 2) {
                cairo_move_to(m_cr, x, -4.5);
                cairo_line_to(m_cr, x + side * 2.2, -6.5);
                cairo_line_to(m_cr, x + side * 2.2, -2.0);
                cairo_line_to(m_cr, x, 0);
                cairo_close_path(m_cr);
                fill(m_look.robeAlt, false);
            }
            break;
        case Item::Torch:
            cairo_move_to(m_cr, x - 1.4, -31);
            cairo_line_to(m_cr, x + 1.4, -31);
            cairo_line_to(m_cr, x + 0.8, 0);
            cairo_line_to(m_cr, x - 0.8, 0);
            cairo_close_path(m_cr);
            fill(wood, false);
            cairo_move_to(m_cr, x, -41);
            cairo_curve_to(m_cr, x + 4.5, -37, x + 3.5, -32.5, x, -31.5);
            cairo_curve_to(m_cr, x - 3.5, -32.5, x - 4, -36, x, -41);
            cairo_close_path(m_cr);
            fill(Colour::hex(0xF57C00), false);
            // The inner flame is filled directly, without fill(), so that it has no ink edge and
            // blends into the orange around it.
            cairo_move_to(m_cr, x, -37.5);
            cairo_curve_to(m_cr, x + 1.8, -35.5, x + 1.5, -33, x, -32.5);
            cairo_curve_to(m_cr, x - 1.5, -33, x - 1.8, -35.5, x, -37.5);
            cairo_close_path(m_cr);
            paint::setColour(m_cr, Colour::hex(0xFFE082));
            cairo_fill(m_cr);
            break;
        default:
            break;
        }
    }

    // The small objects are held before the chest.
    void drawHandItem(Item item) {
        // The objects are placed relative to the hand, which is painted once for all of them after
        // the switch and covers the stem, the fan's pivot or the bottom of the orb.
        const double x = kHandX;
        const double y = kHandY;
        const Colour leafGreen = Colour::hex(0x3E8E41);
        switch (item) {
        case Item::Orb:
            // The radius of 3.6 around a centre 3.5 above the hand puts the lowest point at y +
            // 0.1, so the orb rests in the hand.
            paint::ellipse(m_cr, x, y - 3.5, 3.6, 3.6);
            fill(m_look.gold, false);
            cairo_move_to(m_cr, x - 3.6, y - 3.5);
            cairo_line_to(m_cr, x + 3.6, y - 3.5);
            cairo_move_to(m_cr, x, y - 7.1);
            cairo_line_to(m_cr, x, y + 0.1);
            line(m_look.outline.withAlpha(0.7), 0.6);
            cairo_move_to(m_cr, x, y - 7.2);
            cairo_line_to(m_cr, x, y - 10.5);
            cairo_move_to(m_cr, x - 1.4, y - 9.2);
            cairo_line_to(m_cr, x + 1.4, y - 9.2);
            band(m_look.gold, 0.9);
            break;
        case Item::Fan: {
            cairo_move_to(m_cr, x, y);
            cairo_arc(m_cr, x, y, 8.0, -M_PI * 0.92, -M_PI * 0.42);
            cairo_close_path(m_cr);
            fill(m_look.robeAlt.lighter(0.45), false);
            for (int i = 1; i < 6; ++i) {
                // Only the five inner ribs are drawn, 15 degrees apart, because the outline of the
                // sector already marks the two outer edges.
                const double a = -M_PI * 0.92 + i * (M_PI * 0.5) / 6;
                cairo_move_to(m_cr, x, y);
                cairo_line_to(m_cr, x + 8.0 * std::cos(a), y + 8.0 * std::sin(a));
            }
            line(m_look.outline.withAlpha(0.6), 0.5);
            break;
        }
        case Item::Rose:
        case Item::Tulip:
        case Item::Lily: {
            // A flower on a stem, held up beside the face.
            const double bx = x - 2.5;
            const double by = y - 10.0;
            cairo_move_to(m_cr, x, y + 1);
            cairo_curve_to(m_cr, x - 0.5, y - 3, bx + 0.5, by + 4, bx, by + 1.5);
            line(leafGreen.darker(0.2), 1.1);
            cairo_move_to(m_cr, x - 0.6, y - 3.5);
            cairo_curve_to(m_cr, x - 3.5, y - 5.5, x - 5.5, y - 4.0, x - 6.0, y - 2.5);
            cairo_curve_to(m_cr, x - 4.0, y - 2.0, x - 2.0, y - 2.5, x - 0.6, y - 3.5);
            cairo_close_path(m_cr);
            fill(leafGreen, false);
            if (item == Item::Rose) {
                paint::ellipse(m_cr, bx, by, 3.3, 3.0);
                fill(Colour::hex(0xD81B3C), false);
                cairo_arc(m_cr, bx, by, 1.6, 0.3, M_PI * 1.8);
                line(Colour::hex(0x8E0F25), 0.6);
            } else if (item == Item::Tulip) {
                cairo_move_to(m_cr, bx - 3, by - 3);
                cairo_line_to(m_cr, bx - 1.5, by - 1.2);
                cairo_line_to(m_cr, bx, by - 3.5);
                cairo_line_to(m_cr, bx + 1.5, by - 1.2);
                cairo_line_to(m_cr, bx + 3, by - 3);
                cairo_curve_to(m_cr, bx + 3.3, by + 1.8, bx + 1.5, by + 2.6, bx, by + 2.6);
                cairo_curve_to(m_cr, bx - 1.5, by + 2.6, bx - 3.3, by + 1.8, bx - 3, by - 3);
                cairo_close_path(m_cr);
                fill(Colour::hex(0xF9A825), false);
            } else {
                for (int i = 0; i < 3; ++i) {
                    cairo_save(m_cr);
                    cairo_translate(m_cr, bx, by + 1.0);
                    cairo_rotate(m_cr, (i - 1) * 0.85);
                    cairo_move_to(m_cr, 0, 0);
                    cairo_curve_to(m_cr, 2.0, -1.5, 1.5, -4.0, 0, -5.2);
                    cairo_curve_to(m_cr, -1.5, -4.0, -2.0, -1.5, 0, 0);
                    cairo_close_path(m_cr);
                    // Restored before the fill, as with the lily in Bust: the points keep their
                    // rotation, and only the coordinate system goes back.
                    cairo_restore(m_cr);
                    fill(Colour::hex(0xFFFFFF), false);
                }
                paint::ellipse(m_cr, bx, by + 0.5, 0.8, 0.8);
                fill(Colour::hex(0xF9A825), false);
            }
            break;
        }
        case Item::Leaf:
            cairo_move_to(m_cr, x, y + 1);
            // The leaf stands from just below the hand up to y - 13.5 = -21, beside the chin. The
            // vein is drawn second, on top of it.
            cairo_curve_to(m_cr, x - 5.5, y - 3, x - 4.5, y - 10, x + 0.5, y - 13.5);
            cairo_curve_to(m_cr, x + 4, y - 8, x + 4, y - 2, x, y + 1);
            cairo_close_path(m_cr);
            fill(Colour::hex(0x5FA84A), false);
            cairo_move_to(m_cr, x, y + 1);
            cairo_curve_to(m_cr, x - 0.5, y - 4, x, y - 9, x + 0.5, y - 13);
            line(Colour::hex(0x2F6B2A), 0.6);
            break;
        default:
            break;
        }
        hand(x, y);
    }

    cairo_t* m_cr;
    const Look& m_look;
    int m_value;
    int m_suit;
};

// [SECTION] Pictures

// The court picture's box in the card image: below the index row, above the anchor at y 134.
constexpr double kBoxLeft = CardLayout::kCourtLeft;
constexpr double kBoxRight = CardLayout::kCourtRight;
constexpr double kBoxTop = CardLayout::kCourtTop;
constexpr double kBoxBottom = CardLayout::kCourtBottom;

// Paints ground, two halves and frame, in that order. Everything is inside one save and restore,
// which lets the function change the clip freely without affecting the caller.
void doubleHeaded(cairo_t* cr, const FaceStyle& style, const FacePainter& faces, const Look& look, int suit,
                  int value) {
    const double w = kBoxRight - kBoxLeft;
    const double h = kBoxBottom - kBoxTop;
    const double cx = kBoxLeft + w / 2;
    const double mid = kBoxTop + h / 2;
    // Vintage splits the halves along a diagonal, the others straight across.
    const bool diagonal = style.face == 4;
    const bool royal = style.face == 5;
    // Applied upwards at the right edge and downwards at the left, so the full difference between
    // the ends is twice this. With a box 100 high the line would run from 14 below the middle to
    // 14 above it.
    const double tilt = diagonal ? h * 0.14 : 0.0;  // rise of the dividing line at the right edge
    cairo_save(cr);
    if (royal) {
        paint::roundedRect(cr, kBoxLeft, kBoxTop, w, h, 5);
    } else {
        cairo_rectangle(cr, kBoxLeft, kBoxTop, w, h);
    }
    // The box outline is kept for the outer frame line, which can only be stroked at the end,
    // after the figures, when this path is long gone.
    cairo_path_t* box = cairo_copy_path(cr);
    paint::fillVertical(cr, kBoxTop, look.panelTop, kBoxBottom, look.panelBottom);
    cairo_clip(cr);
    if (royal) {
        // A faint gold lozenge pattern.
        for (double d = -h; d < w + h; d += 7) {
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
            // Turns the second half by 180 degrees about the middle of the box: a point 10 above
            // the middle lands 10 below it. All the code after this can draw the upper half both
            // times.
            cairo_translate(cr, cx, mid);
            cairo_rotate(cr, M_PI);
            cairo_translate(cr, -cx, -mid);
        }
        cairo_move_to(cr, kBoxLeft - 1, kBoxTop - 1);
        cairo_line_to(cr, kBoxRight + 1, kBoxTop - 1);
        // The clip's lower edge is the dividing line. Because it is as far below the middle on the
        // left as above it on the right, it falls on itself when turned, and the two halves meet
        // without gap or overlap. The other edges are one pixel outside the box, where the box's
        // clip takes over.
        cairo_line_to(cr, kBoxRight + 1, mid - tilt);
        cairo_line_to(cr, kBoxLeft - 1, mid + tilt);
        cairo_close_path(cr);
        cairo_clip(cr);
        // A separate level for the figure, so that neither the moved origin nor the mirroring
        // below reaches the suit symbol, which is placed in card coordinates.
        cairo_save(cr);
        cairo_translate(cr, cx, mid);
        if (diagonal) {
            // Mirroring puts the staff on the left, which is why the symbol moves to the right
            // corner on this face.
            cairo_scale(cr, -1, 1);  // the vintage figures face the other way
        }
        HalfFigure(cr, look, value, suit).draw();
        cairo_restore(cr);
        // The suit symbol in the half's upper corner, away from the staff.
        faces.suit(cr, style, suit, diagonal ? kBoxRight - 7.0 : kBoxLeft + 7.0, kBoxTop + 8, 8.5, false);
        cairo_restore(cr);
    }
    // Needed because the frame lines are centred on the edge of the box, and the clip would cut
    // off their outer half. It removes every clip, the caller's included, until the cairo_restore
    // at the end brings that back.
    cairo_reset_clip(cr);
    // Frame: the line between the halves, the outer line, and an inner line.
    cairo_move_to(cr, kBoxLeft, mid + tilt);
    cairo_line_to(cr, kBoxRight, mid - tilt);
    cairo_set_line_width(cr, royal ? 1.0 : 0.8);
    paint::setColour(cr, royal ? look.frame : look.frame.withAlpha(0.8));
    cairo_stroke(cr);
    if (royal) {
        // A small diamond over the middle of the dividing line, painted after it so that the line
        // seems to run into it.
        cairo_move_to(cr, cx, mid - 3);
        cairo_line_to(cr, cx + 3, mid);
        cairo_line_to(cr, cx, mid + 3);
        cairo_line_to(cr, cx - 3, mid);
        cairo_close_path(cr);
        paint::setColour(cr, look.frame);
        cairo_fill(cr);
    }
    cairo_new_path(cr);
    // Takes up the copied box again. The copy belongs to this function and has to be destroyed,
    // which is done right after it has been added to the path.
    cairo_append_path(cr, box);
    cairo_path_destroy(box);
    cairo_set_line_width(cr, royal ? 1.4 : 1.0);
    paint::setColour(cr, look.frame);
    cairo_stroke(cr);
    if (royal) {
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
        // Passes face 1 explicitly, so the inner line has the classic suit colour even if another
        // face comes through this branch.
        paint::setColour(cr, suitRobe(1, suit).withAlpha(0.9));
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

// Paints panel, background, one Bust and the frame. It needs no FacePainter because this layout
// adds no suit symbol in a corner; the one on the figure's chest does that work.
void single(cairo_t* cr, const FaceStyle& style, const Look& look, int suit, int value) {
    const double left = kBoxLeft - 1;
    const double right = kBoxRight + 1;
    const double w = right - left;
    cairo_save(cr);
    if (style.face == 6) {
        // An arch-topped panel.
        const double r = w / 2;
        cairo_move_to(cr, left, kBoxBottom);
        cairo_line_to(cr, left, kBoxTop + r * 0.55);
        // The control points lie above the arch itself. The top of the curve is at 0.25 * 0.55r -
        // 0.75 * 0.05r = 0.1r below kBoxTop, so the arch stays inside the box.
        cairo_curve_to(cr, left, kBoxTop - r * 0.05, right, kBoxTop - r * 0.05, right, kBoxTop + r * 0.55);
        cairo_line_to(cr, right, kBoxBottom - 4);
        cairo_arc(cr, right - 4, kBoxBottom - 4, 4, 0, M_PI / 2);
        cairo_line_to(cr, left + 4, kBoxBottom);
        cairo_arc(cr, left + 4, kBoxBottom - 4, 4, M_PI / 2, M_PI);
        cairo_close_path(cr);
    } else {
        paint::roundedRect(cr, left, kBoxTop, w, kBoxBottom - kBoxTop, 8);
    }
    // Kept for the frame, as the box is in doubleHeaded(): the clip has to be taken from this path
    // first, and the line stroked last.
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
        // The disc is centred behind the head, whose centre is worked out below as kBoxTop + 3.0 +
        // 2.15 * 10.2, or about kBoxTop + 24.9, with the same shift of 2.5 to the left. Move both
        // together.
        paint::ellipse(cr, (left + right) / 2 - 2.5, kBoxTop + 25, 22, 22);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    } else {
        // Soft rays behind the figure.
        cairo_save(cr);
        cairo_translate(cr, (left + right) / 2, kBoxTop + 28);
        for (int i = 0; i < 12; ++i) {
            cairo_move_to(cr, 0, 0);
            // Twelve wedges, each 15 degrees wide and starting 30 degrees after the last, so ray
            // and gap are equal. The radius is generous, and the panel's clip trims the ends.
            cairo_arc(cr, 0, 0, 80, i * M_PI / 6, i * M_PI / 6 + M_PI / 12);
            cairo_close_path(cr);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.4);
        cairo_fill(cr);
        cairo_restore(cr);
    }

    // Pixels per figure unit, making the head 20.4 pixels tall. It is above the limits of 7.0 and
    // 7.5 in Bust, so pleats, panel dots and, on detailed faces, the full eyes are drawn; a value
    // below them would silently drop these.
    const double scale = 10.2;
    cairo_save(cr);
    // The head's centre is set so that 2.15 units plus 3 pixels remain above it for the headwear;
    // the common crown's highest tip is at 2.1 units. The shift to the left makes room for a long
    // object, which stands 1.95 units to the right.
    cairo_translate(cr, (left + right) / 2 - 2.5, kBoxTop + 3.0 + 2.15 * scale);
    cairo_scale(cr, scale, scale);
    Bust(cr, look, value, suit, scale).draw();
    cairo_restore(cr);
    // Lifts the panel's clip so that the border is stroked at its full width; the last
    // cairo_restore returns the caller's clip.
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

// The layout comes from style.court and the palette from style.face, and the two are read
// independently. A court kind other than these two draws nothing. The value has to be 11, 12 or
// 13.
void CourtPainter::paint(cairo_t* cr, const FaceStyle& style, const FacePainter& faces, int suit, int value) const {
    // Lives until the end of the call, which covers the lifetime of the figures that refer to it.
    const Look look = lookFor(style.face, suit, value);
    if (style.court == CourtKind::DoubleHeaded) {
        doubleHeaded(cr, style, faces, look, suit, value);
    } else if (style.court == CourtKind::Single) {
        single(cr, style, look, suit, value);
    }
}

}  // namespace assetgen
