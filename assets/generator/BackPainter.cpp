// The 24 card backs. Each back is a card body with a border band, an inner panel filled with
// a pattern, and for some an emblem in the middle. The table below gives each back its
// pattern and colours; the patterns are drawn in the panel's coordinates and clipped to it.
// Patterns are symmetric about the card's centre lines where they can be, so a back looks the
// same both ways up, as backs should.
//
// [SECTION] Table     which back is which
// [SECTION] Patterns  one function per pattern
// [SECTION] Emblems   centre pieces
#include "BackPainter.h"

#include <cmath>
#include <cstdint>

#include "CardBody.h"
#include "CardLayout.h"
#include "Paint.h"
#include "SuitShape.h"

namespace assetgen {
namespace {

// [SECTION] Table

enum class Pattern {
    Lattice, Weave, Dots, Deco, Chevron, Sunburst, Honeycomb, Gingham, Stripes, Waves, Stars, Mosaic,
    Rings, Scales, Tartan, Floral, Fans, Quatrefoil, GreekKey, Argyle, Herringbone, Filigree, Berries, Suits,
};

enum class Emblem { None, Bramble, Medallion, Moon, SuitRing, Rosette };

struct BackDesign {
    Pattern pattern;
    std::uint32_t ground;  // panel colour
    std::uint32_t ink;     // pattern colour
    std::uint32_t accent;  // second pattern colour, emblem
    std::uint32_t border;  // the band around the panel
    Emblem emblem;
};

// 1-4 are owned from the start, 5-18 are sold, 19-24 are free: the sold ones are the richest.
const BackDesign kBacks[CardLayout::kBackCount] = {
    {Pattern::Lattice, 0x1F4E9C, 0xFFFFFF, 0x9CC3FF, 0xFFFFFF, Emblem::None},          // 1 classic blue
    {Pattern::Lattice, 0xB3202A, 0xFFFFFF, 0xFFB3B3, 0xFFFFFF, Emblem::None},          // 2 classic red
    {Pattern::Weave, 0x1D6B45, 0x2F8A5C, 0x13502F, 0xF4F1E6, Emblem::None},            // 3 green weave
    {Pattern::Filigree, 0x14213D, 0xC9A44C, 0xE9CF85, 0x0C1428, Emblem::Bramble},      // 4 navy and gold
    {Pattern::Dots, 0x5B2A86, 0xB58AE0, 0xE7D5FA, 0xFFFFFF, Emblem::None},             // 5 purple dots
    {Pattern::Deco, 0x0E6E6E, 0xE3C77D, 0x0A4F4F, 0x073B3B, Emblem::Medallion},        // 6 teal deco
    {Pattern::Chevron, 0xE8772E, 0xFFF3E0, 0xC85A17, 0xFFFFFF, Emblem::None},          // 7 orange chevrons
    {Pattern::Sunburst, 0xB71C1C, 0xD84315, 0xFFD54F, 0x7F0000, Emblem::Rosette},      // 8 red sunburst
    {Pattern::Honeycomb, 0xF2A516, 0xFFD166, 0xB06F00, 0x6B4100, Emblem::None},        // 9 honeycomb
    {Pattern::Gingham, 0xFFFFFF, 0x2F6FD6, 0x2F6FD6, 0x2F6FD6, Emblem::None},          // 10 blue gingham
    {Pattern::Stripes, 0xFFFFFF, 0xE94B7A, 0xFFC2D4, 0xE94B7A, Emblem::None},          // 11 candy stripes
    {Pattern::Waves, 0x00606B, 0x4FBDB6, 0xD6F5EF, 0xFFFFFF, Emblem::None},            // 12 ocean waves, teal
    {Pattern::Stars, 0x0B1533, 0xFFFFFF, 0xFFE08A, 0x1C2B57, Emblem::Moon},            // 13 night sky
    {Pattern::Mosaic, 0x2A9D8F, 0xE9C46A, 0xE76F51, 0xFFFFFF, Emblem::None},           // 14 mosaic
    {Pattern::Rings, 0x111111, 0xFFFFFF, 0xE53935, 0xFFFFFF, Emblem::None},            // 15 op-art rings
    {Pattern::Scales, 0xFBEBD8, 0xC2452F, 0xEE9A7C, 0xF7F1E8, Emblem::None},           // 16 wave scales, coral
    {Pattern::Tartan, 0xA31621, 0x1B4D2E, 0xF2C14E, 0x1B1B1B, Emblem::None},           // 17 tartan
    {Pattern::Floral, 0xFFF4E0, 0xE56B8F, 0x6FA85A, 0xC24D6E, Emblem::None},           // 18 flowers
    {Pattern::Fans, 0x151515, 0xD4AF37, 0x3A3A3A, 0xD4AF37, Emblem::None},             // 19 deco fans
    {Pattern::Quatrefoil, 0x6CBF9B, 0xFFFFFF, 0x2F7A5C, 0xFFFFFF, Emblem::None},       // 20 mint quatrefoil
    {Pattern::GreekKey, 0x6D1A36, 0xE0B84C, 0x8E2A4E, 0x4A0F24, Emblem::SuitRing},     // 21 maroon key
    {Pattern::Argyle, 0x5C6B7A, 0x8FA3B8, 0xF0F3F6, 0xFFFFFF, Emblem::None},           // 22 argyle
    {Pattern::Herringbone, 0x7B5232, 0xA77B53, 0x5B3A20, 0xF3E9DC, Emblem::None},      // 23 herringbone
    {Pattern::Berries, 0x2E5E3A, 0x4E8A4F, 0x3B1E4F, 0xEDE6D6, Emblem::None},          // 24 brambles
};

struct Panel {
    double x;
    double y;
    double w;
    double h;
    double cx() const { return x + w / 2; }
    double cy() const { return y + h / 2; }
};

/// A small deterministic generator, so the random patterns come out the same on every build.
class Lcg {
public:
    explicit Lcg(std::uint32_t seed) : m_state(seed) {}
    double next() {
        m_state = m_state * 1664525u + 1013904223u;
        return (m_state >> 8) / 16777216.0;
    }

private:
    std::uint32_t m_state;
};

Colour c(std::uint32_t rgb, double alpha = 1.0) {
    return Colour::hex(rgb, alpha);
}

// [SECTION] Patterns

void lattice(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double step = 8.0;
    cairo_set_line_width(cr, 1.1);
    paint::setColour(cr, c(s.ink, 0.55));
    for (double d = -p.h; d < p.w + p.h; d += step) {
        cairo_move_to(cr, p.x + d, p.y);
        cairo_line_to(cr, p.x + d - p.h, p.y + p.h);
        cairo_move_to(cr, p.x + d, p.y);
        cairo_line_to(cr, p.x + d + p.h, p.y + p.h);
    }
    cairo_stroke(cr);
    // Small diamonds in every other cell, centred on the panel.
    for (double y = p.cy() - 40 * step; y < p.y + p.h + step; y += step) {
        for (double x = p.cx() - 40 * step; x < p.x + p.w + step; x += step) {
            const double px = x + step / 2;
            const double py = y;
            cairo_move_to(cr, px, py - 1.8);
            cairo_line_to(cr, px + 1.8, py);
            cairo_line_to(cr, px, py + 1.8);
            cairo_line_to(cr, px - 1.8, py);
            cairo_close_path(cr);
        }
    }
    paint::setColour(cr, c(s.accent, 0.75));
    cairo_fill(cr);
    // A double rule just inside the panel.
    cairo_rectangle(cr, p.x + 2.5, p.y + 2.5, p.w - 5, p.h - 5);
    cairo_set_line_width(cr, 1.0);
    paint::setColour(cr, c(s.ink, 0.9));
    cairo_stroke(cr);
}

void weave(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double cell = 8.0;
    int row = 0;
    for (double y = p.y; y < p.y + p.h; y += cell, ++row) {
        int col = 0;
        for (double x = p.x; x < p.x + p.w; x += cell, ++col) {
            const bool horizontal = (row + col) % 2 == 0;
            for (int i = 0; i < 3; ++i) {
                const double o = 0.6 + i * 2.6;
                if (horizontal) {
                    paint::roundedRect(cr, x + 0.4, y + o, cell - 0.8, 2.0, 1.0);
                } else {
                    paint::roundedRect(cr, x + o, y + 0.4, 2.0, cell - 0.8, 1.0);
                }
            }
            paint::setColour(cr, horizontal ? c(s.ink) : c(s.ink).lighter(0.15));
            cairo_fill(cr);
        }
    }
}

void dots(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double step = 9.0;
    int row = 0;
    for (double y = p.cy() - 10 * step; y < p.y + p.h + step; y += step * 0.866, ++row) {
        const double shift = (row % 2) ? step / 2 : 0;
        for (double x = p.cx() - 10 * step + shift; x < p.x + p.w + step; x += step) {
            paint::ellipse(cr, x, y, 2.6, 2.6);
        }
    }
    paint::setColour(cr, c(s.ink));
    cairo_fill(cr);
    cairo_rectangle(cr, p.x + 3, p.y + 3, p.w - 6, p.h - 6);
    cairo_set_line_width(cr, 1.2);
    paint::setColour(cr, c(s.accent));
    cairo_stroke(cr);
}

void deco(cairo_t* cr, const Panel& p, const BackDesign& s) {
    // Stepped frames towards the middle.
    for (int i = 0; i < 9; ++i) {
        const double inset = 2.5 + i * 4.0;
        if (p.w - 2 * inset < 10) {
            break;
        }
        paint::roundedRect(cr, p.x + inset, p.y + inset, p.w - 2 * inset, p.h - 2 * inset, 3 + i);
        cairo_set_line_width(cr, i % 3 == 0 ? 1.4 : 0.7);
        paint::setColour(cr, c(s.ink, i % 3 == 0 ? 1.0 : 0.6));
        cairo_stroke(cr);
    }
    // Corner rays.
    for (int corner = 0; corner < 4; ++corner) {
        const double x = (corner % 2) ? p.x + p.w : p.x;
        const double y = (corner / 2) ? p.y + p.h : p.y;
        for (int i = 0; i < 5; ++i) {
            const double a = (corner % 2 ? M_PI : 0) + (corner / 2 ? -1 : 1) * (corner % 2 ? -1 : 1) * (0.15 + i * 0.31);
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 14 * std::cos(a), y + 14 * std::sin(a));
        }
    }
    cairo_set_line_width(cr, 0.8);
    paint::setColour(cr, c(s.ink, 0.8));
    cairo_stroke(cr);
}

void chevron(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double period = 10.0;
    const double amplitude = 5.0;
    int band = 0;
    for (double y = p.cy() - 12 * period; y < p.y + p.h + period; y += period / 2, ++band) {
        cairo_move_to(cr, p.x - period, y);
        for (double x = p.x - period; x < p.x + p.w + period; x += period) {
            cairo_line_to(cr, x + period / 2, y + amplitude);
            cairo_line_to(cr, x + period, y);
        }
        cairo_set_line_width(cr, 2.2);
        paint::setColour(cr, band % 2 ? c(s.ink, 0.9) : c(s.accent, 0.9));
        cairo_stroke(cr);
    }
}

void sunburst(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const int rays = 28;
    for (int i = 0; i < rays; i += 2) {
        const double a0 = i * 2 * M_PI / rays;
        const double a1 = (i + 1) * 2 * M_PI / rays;
        cairo_move_to(cr, p.cx(), p.cy());
        cairo_line_to(cr, p.cx() + 120 * std::cos(a0), p.cy() + 120 * std::sin(a0));
        cairo_line_to(cr, p.cx() + 120 * std::cos(a1), p.cy() + 120 * std::sin(a1));
        cairo_close_path(cr);
    }
    paint::setColour(cr, c(s.ink));
    cairo_fill(cr);
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    paint::fillRadial(cr, p.cx(), p.cy(), 70, Colour{1, 1, 1, 0.0}, Colour{0, 0, 0, 0.35});
    cairo_new_path(cr);
}

void honeycomb(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double r = 5.2;
    const double dx = r * std::sqrt(3.0);
    int row = 0;
    for (double y = p.cy() - 12 * 1.5 * r; y < p.y + p.h + r; y += 1.5 * r, ++row) {
        const double shift = (row % 2) ? dx / 2 : 0;
        for (double x = p.cx() - 8 * dx + shift; x < p.x + p.w + dx; x += dx) {
            cairo_new_sub_path(cr);
            for (int k = 0; k < 6; ++k) {
                const double a = M_PI / 6 + k * M_PI / 3;
                cairo_line_to(cr, x + (r - 0.8) * std::cos(a), y + (r - 0.8) * std::sin(a));
            }
            cairo_close_path(cr);
        }
    }
    paint::setColour(cr, c(s.ink));
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    paint::setColour(cr, c(s.accent, 0.5));
    cairo_stroke(cr);
}

void gingham(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double step = 8.0;
    for (double x = p.cx() - 10 * step; x < p.x + p.w; x += step) {
        cairo_rectangle(cr, x - step / 4, p.y, step / 2, p.h);
    }
    paint::setColour(cr, c(s.ink, 0.45));
    cairo_fill(cr);
    for (double y = p.cy() - 12 * step; y < p.y + p.h; y += step) {
        cairo_rectangle(cr, p.x, y - step / 4, p.w, step / 2);
    }
    paint::setColour(cr, c(s.ink, 0.45));
    cairo_fill(cr);
}

void stripes(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double step = 9.0;
    for (double d = -p.h; d < p.w + p.h; d += step) {
        cairo_move_to(cr, p.x + d, p.y);
        cairo_line_to(cr, p.x + d + 4, p.y);
        cairo_line_to(cr, p.x + d + 4 - p.h, p.y + p.h);
        cairo_line_to(cr, p.x + d - p.h, p.y + p.h);
        cairo_close_path(cr);
    }
    paint::setColour(cr, c(s.ink));
    cairo_fill(cr);
    for (double d = -p.h + 5.5; d < p.w + p.h; d += step) {
        cairo_move_to(cr, p.x + d, p.y);
        cairo_line_to(cr, p.x + d - p.h, p.y + p.h);
    }
    cairo_set_line_width(cr, 1.0);
    paint::setColour(cr, c(s.accent));
    cairo_stroke(cr);
}

void waves(cairo_t* cr, const Panel& p, const BackDesign& s) {
    int i = 0;
    for (double y = p.y - 4; y < p.y + p.h + 6; y += 5.0, ++i) {
        cairo_move_to(cr, p.x - 2, y);
        for (double x = p.x - 2; x <= p.x + p.w + 2; x += 1.0) {
            cairo_line_to(cr, x, y + 2.2 * std::sin((x - p.x) / p.w * 4 * M_PI + i * 0.6));
        }
        cairo_set_line_width(cr, i % 3 == 0 ? 1.6 : 0.9);
        paint::setColour(cr, i % 3 == 0 ? c(s.accent, 0.9) : c(s.ink, 0.8));
        cairo_stroke(cr);
    }
}

void stars(cairo_t* cr, const Panel& p, const BackDesign& s) {
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    paint::fillRadial(cr, p.cx(), p.cy(), p.h * 0.6, c(s.ground).lighter(0.14), c(s.ground).darker(0.2));
    cairo_new_path(cr);
    // The stars of the upper half, repeated turned by 180 degrees in the lower half.
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        cairo_translate(cr, p.cx(), p.cy());
        cairo_rotate(cr, half * M_PI);
        Lcg random(13);
        for (int i = 0; i < 36; ++i) {
            const double x = (random.next() - 0.5) * p.w;
            const double y = -random.next() * p.h / 2;
            const double size = 0.35 + random.next() * 0.9;
            const double alpha = 0.5 + random.next() * 0.5;
            if (std::hypot(x, y) < 20) {
                continue;  // the moon's halo
            }
            paint::ellipse(cr, x, y, size, size);
            paint::setColour(cr, c(s.ink, alpha));
            cairo_fill(cr);
        }
        for (int i = 0; i < 4; ++i) {
            const double x = (random.next() - 0.5) * (p.w - 14);
            const double y = -24 - random.next() * (p.h / 2 - 32);
            paint::star(cr, x, y, 2.6, 1.0, 4);
            paint::setColour(cr, c(s.accent));
            cairo_fill(cr);
        }
        cairo_restore(cr);
    }
}

void mosaic(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const Colour palette[5] = {c(s.ground), c(s.ink), c(s.accent), c(0x264653), c(0xF4A261)};
    const double cell = 10.0;
    Lcg random(7);
    // Filled in one quarter and mirrored, so the back has no up and down.
    const int cols = static_cast<int>(std::ceil(p.w / cell / 2)) + 1;
    const int rows = static_cast<int>(std::ceil(p.h / cell / 2)) + 1;
    for (int r = 0; r < rows; ++r) {
        for (int q = 0; q < cols; ++q) {
            const int a = static_cast<int>(random.next() * 5);
            const int b = static_cast<int>(random.next() * 5);
            const bool flip = random.next() < 0.5;
            for (int mirror = 0; mirror < 4; ++mirror) {
                const double sx = (mirror % 2) ? -1 : 1;
                const double sy = (mirror / 2) ? -1 : 1;
                cairo_save(cr);
                cairo_translate(cr, p.cx(), p.cy());
                cairo_scale(cr, sx, sy);
                const double x = q * cell;
                const double y = r * cell;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + cell, y);
                cairo_line_to(cr, flip ? x + cell : x, y + cell);
                cairo_close_path(cr);
                paint::setColour(cr, palette[a]);
                cairo_fill(cr);
                cairo_move_to(cr, flip ? x : x + cell, flip ? y : y + cell);
                cairo_line_to(cr, x, y + cell);
                cairo_line_to(cr, x + cell, y + cell);
                cairo_line_to(cr, flip ? x + cell : x, flip ? y + cell : y);
                cairo_close_path(cr);
                paint::setColour(cr, palette[b]);
                cairo_fill(cr);
                cairo_restore(cr);
            }
        }
    }
}

void rings(cairo_t* cr, const Panel& p, const BackDesign& s) {
    // Bands 3 pixels wide every 6: a finer pitch beats against the pixel grid and shimmers.
    for (double r = 4.5; r < 90; r += 6.0) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, p.cx(), p.cy(), r, 0, 2 * M_PI);
    }
    cairo_set_line_width(cr, 3.0);
    paint::setColour(cr, c(s.ink));
    cairo_stroke(cr);
    paint::ellipse(cr, p.cx(), p.cy(), 4.5, 4.5);
    paint::setColour(cr, c(s.accent));
    cairo_fill(cr);
}

void scales(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double r = 8.0;
    int row = 0;
    for (double y = p.y - r; y < p.y + p.h + 2 * r; y += r * 0.5, ++row) {
        const double shift = (row % 2) ? r : 0;
        for (double x = p.x - 2 * r + shift; x < p.x + p.w + 2 * r; x += 2 * r) {
            for (int k = 0; k < 3; ++k) {
                const double rr = r - k * 2.6;
                cairo_new_sub_path(cr);
                cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
                cairo_close_path(cr);
                paint::setColour(cr, k % 2 ? c(s.accent) : (k == 0 ? c(s.ground) : c(s.ink)));
                cairo_fill(cr);
                cairo_arc(cr, x, y, rr, M_PI, 2 * M_PI);
                cairo_set_line_width(cr, 0.8);
                paint::setColour(cr, c(s.ink));
                cairo_stroke(cr);
            }
        }
    }
}

void tartan(cairo_t* cr, const Panel& p, const BackDesign& s) {
    struct Band {
        double offset;
        double width;
        std::uint32_t colour;
        double alpha;
    };
    const Band bands[] = {{0, 12, s.ink, 0.75}, {14, 2, s.accent, 0.9}, {19, 5, 0x111111, 0.5}, {26, 1.2, 0xFFFFFF, 0.6}};
    const double period = 32.0;
    for (const Band& b : bands) {
        for (double x = p.cx() - 4 * period; x < p.x + p.w + period; x += period) {
            cairo_rectangle(cr, x + b.offset - b.width / 2, p.y, b.width, p.h);
            cairo_rectangle(cr, x - b.offset - b.width / 2, p.y, b.width, p.h);
        }
        paint::setColour(cr, c(b.colour, b.alpha * 0.6));
        cairo_fill(cr);
        for (double y = p.cy() - 5 * period; y < p.y + p.h + period; y += period) {
            cairo_rectangle(cr, p.x, y + b.offset - b.width / 2, p.w, b.width);
            cairo_rectangle(cr, p.x, y - b.offset - b.width / 2, p.w, b.width);
        }
        paint::setColour(cr, c(b.colour, b.alpha * 0.6));
        cairo_fill(cr);
    }
}

void flower(cairo_t* cr, double x, double y, double r, const Colour& petal, const Colour& centre) {
    for (int k = 0; k < 6; ++k) {  // an even count: the flower is the same turned by 180 degrees
        const double a = k * 2 * M_PI / 6;
        paint::ellipse(cr, x + r * 0.55 * std::cos(a), y + r * 0.55 * std::sin(a), r * 0.45, r * 0.45);
    }
    paint::setColour(cr, petal);
    cairo_fill(cr);
    paint::ellipse(cr, x, y, r * 0.3, r * 0.3);
    paint::setColour(cr, centre);
    cairo_fill(cr);
}

void floral(cairo_t* cr, const Panel& p, const BackDesign& s) {
    // A lattice centred on the panel (rows alternate by their distance from the middle row) and
    // flowers that are themselves the same turned by 180 degrees, so the back reads both ways up.
    const double step = 17.0;
    for (int row = -8; row <= 8; ++row) {
        const double y = p.cy() + row * step * 0.87;
        const bool odd = (row % 2) != 0;
        for (int col = -4; col <= 4; ++col) {
            const double x = p.cx() + col * step + (odd ? step / 2 : 0);
            for (int k = 0; k < 4; ++k) {  // four leaves on the diagonals
                cairo_save(cr);
                cairo_translate(cr, x, y);
                cairo_rotate(cr, M_PI / 4 + k * M_PI / 2);
                paint::ellipse(cr, 5.6, 0, 2.8, 1.3);
                cairo_restore(cr);
            }
            paint::setColour(cr, c(s.accent));
            cairo_fill(cr);
            flower(cr, x, y, 5.4, odd ? c(s.ink) : c(s.ink).lighter(0.35), c(0xF6C343));
        }
    }
}

void fans(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double r = 11.0;
    int row = 0;
    for (double y = p.y; y < p.y + p.h + 2 * r; y += r * 0.75, ++row) {
        const double shift = (row % 2) ? r : 0;
        for (double x = p.x - 2 * r + shift; x < p.x + p.w + 2 * r; x += 2 * r) {
            cairo_move_to(cr, x, y);
            cairo_arc_negative(cr, x, y, r, 0, M_PI);
            cairo_close_path(cr);
            paint::setColour(cr, c(row % 2 ? s.accent : s.ground));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 1.0);
            paint::setColour(cr, c(s.ink));
            cairo_stroke(cr);
            for (int k = 1; k < 6; ++k) {
                const double a = M_PI + k * M_PI / 6;
                cairo_move_to(cr, x, y);
                cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
            }
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r * 0.55, M_PI, 2 * M_PI);
            cairo_set_line_width(cr, 0.6);
            paint::setColour(cr, c(s.ink, 0.8));
            cairo_stroke(cr);
        }
    }
}

void quatrefoil(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double step = 14.0;
    for (double y = p.cy() - 6 * step; y < p.y + p.h + step; y += step) {
        for (double x = p.cx() - 4 * step; x < p.x + p.w + step; x += step) {
            const double r = 3.6;
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y - r, r, M_PI * 0.75, M_PI * 2.25);
            cairo_arc(cr, x + r, y, r, M_PI * 1.25, M_PI * 2.75);
            cairo_arc(cr, x, y + r, r, M_PI * 1.75, M_PI * 3.25);
            cairo_arc(cr, x - r, y, r, M_PI * 2.25, M_PI * 3.75);
            cairo_close_path(cr);
        }
    }
    cairo_set_line_width(cr, 1.4);
    paint::setColour(cr, c(s.ink));
    cairo_stroke(cr);
    for (double y = p.cy() - 6 * step + step / 2; y < p.y + p.h + step; y += step) {
        for (double x = p.cx() - 4 * step + step / 2; x < p.x + p.w + step; x += step) {
            paint::ellipse(cr, x, y, 1.3, 1.3);
        }
    }
    paint::setColour(cr, c(s.accent));
    cairo_fill(cr);
}

void greekKey(cairo_t* cr, const Panel& p, const BackDesign& s) {
    // A meander around the panel and a plain field inside.
    const double u = 2.2;  // one unit of the key
    const double band = 5 * u;
    cairo_rectangle(cr, p.x + band + 1.5, p.y + band + 1.5, p.w - 2 * band - 3, p.h - 2 * band - 3);
    paint::setColour(cr, c(s.accent));
    cairo_fill(cr);
    cairo_save(cr);
    cairo_set_line_width(cr, 1.0);
    paint::setColour(cr, c(s.ink));
    auto keyRun = [&](double x0, double y0, double length, bool vertical) {
        // Whole keys only, centred on the run.
        const double start = std::fmod(length, 4 * u) / 2;
        for (double t = start; t + 4 * u <= length; t += 4 * u) {
            const double pts[][2] = {{0, 4}, {0, 0}, {3, 0}, {3, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 2}};
            for (int i = 0; i < 8; ++i) {
                const double a = t + pts[i][0] * u;
                const double b = pts[i][1] * u;
                const double x = vertical ? x0 + b : x0 + a;
                const double y = vertical ? y0 + a : y0 + b;
                if (i == 0) {
                    cairo_move_to(cr, x, y);
                } else {
                    cairo_line_to(cr, x, y);
                }
            }
            cairo_move_to(cr, vertical ? x0 + 4 * u : x0 + t, vertical ? y0 + t : y0 + 4 * u);
            cairo_line_to(cr, vertical ? x0 + 4 * u : x0 + t + 4 * u, vertical ? y0 + t + 4 * u : y0 + 4 * u);
        }
        cairo_stroke(cr);
    };
    keyRun(p.x + 2, p.y + 1.5, p.w - 4, false);
    keyRun(p.x + 2, p.y + p.h - 1.5 - 4 * u, p.w - 4, false);
    keyRun(p.x + 1.5, p.y + band + 2, p.h - 2 * band - 4, true);
    keyRun(p.x + p.w - 1.5 - 4 * u, p.y + band + 2, p.h - 2 * band - 4, true);
    cairo_restore(cr);
    cairo_rectangle(cr, p.x + band + 1.5, p.y + band + 1.5, p.w - 2 * band - 3, p.h - 2 * band - 3);
    cairo_set_line_width(cr, 1.0);
    paint::setColour(cr, c(s.ink));
    cairo_stroke(cr);
}

void argyle(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double w = 14.0;
    const double h = 20.0;
    int row = 0;
    for (double y = p.cy() - 5 * h; y < p.y + p.h + h; y += h / 2, ++row) {
        const double shift = (row % 2) ? w / 2 : 0;
        for (double x = p.cx() - 5 * w + shift; x < p.x + p.w + w; x += w) {
            cairo_move_to(cr, x, y - h / 2);
            cairo_line_to(cr, x + w / 2, y);
            cairo_line_to(cr, x, y + h / 2);
            cairo_line_to(cr, x - w / 2, y);
            cairo_close_path(cr);
            paint::setColour(cr, (row % 2) ? c(s.ink) : c(s.ground).darker(0.12));
            cairo_fill(cr);
        }
    }
    const double dashes[] = {2.0, 2.0};
    cairo_set_dash(cr, dashes, 2, 0);
    for (double d = -p.h * 2; d < p.w + p.h * 2; d += w) {
        cairo_move_to(cr, p.cx() + d - 5 * w, p.cy() - 5 * h);
        cairo_rel_line_to(cr, 10 * w, 10 * h);
        cairo_move_to(cr, p.cx() + d + 5 * w - 10 * w, p.cy() + 5 * h);
        cairo_rel_line_to(cr, 10 * w, -10 * h);
    }
    cairo_set_line_width(cr, 0.7);
    paint::setColour(cr, c(s.accent, 0.9));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
}

void herringbone(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double w = 6.0;
    const double h = 3.0;
    int col = 0;
    for (double x = p.x - w; x < p.x + p.w + w; x += w, ++col) {
        for (double y = p.y - 2 * w; y < p.y + p.h + 2 * w; y += 2 * h) {
            const double dir = (col % 2) ? 1 : -1;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + w, y + dir * w * 0.5);
            cairo_line_to(cr, x + w, y + dir * w * 0.5 + h);
            cairo_line_to(cr, x, y + h);
            cairo_close_path(cr);
            paint::setColour(cr, (static_cast<int>((y - p.y) / (2 * h)) + col) % 2 ? c(s.ink) : c(s.ink).darker(0.12));
            cairo_fill_preserve(cr);
            cairo_set_line_width(cr, 0.5);
            paint::setColour(cr, c(s.accent));
            cairo_stroke(cr);
        }
    }
}

void filigree(cairo_t* cr, const Panel& p, const BackDesign& s) {
    // Fine cross-hatching and scrolls in the four corners, mirrored.
    cairo_set_line_width(cr, 0.45);
    paint::setColour(cr, c(s.ink, 0.35));
    for (int k = -40; k <= 40; ++k) {  // lines through points spaced evenly about the centre
        const double x = p.cx() + k * 3.5;
        cairo_move_to(cr, x - p.h, p.cy() - p.h);
        cairo_line_to(cr, x + p.h, p.cy() + p.h);
        cairo_move_to(cr, x + p.h, p.cy() - p.h);
        cairo_line_to(cr, x - p.h, p.cy() + p.h);
    }
    cairo_stroke(cr);
    for (int corner = 0; corner < 4; ++corner) {
        cairo_save(cr);
        cairo_translate(cr, p.cx(), p.cy());
        cairo_scale(cr, (corner % 2) ? -1 : 1, (corner / 2) ? -1 : 1);
        cairo_translate(cr, -p.w / 2, -p.h / 2);
        cairo_move_to(cr, 4, 26);
        cairo_curve_to(cr, 4, 10, 10, 4, 26, 4);
        cairo_move_to(cr, 8, 22);
        cairo_curve_to(cr, 9, 14, 14, 9, 22, 8);
        cairo_curve_to(cr, 18, 12, 14, 16, 14, 20);
        cairo_move_to(cr, 26, 4);
        cairo_curve_to(cr, 30, 8, 34, 6, 36, 3);
        cairo_move_to(cr, 4, 26);
        cairo_curve_to(cr, 8, 30, 6, 34, 3, 36);
        cairo_set_line_width(cr, 1.1);
        paint::setColour(cr, c(s.ink));
        cairo_stroke(cr);
        paint::ellipse(cr, 14, 20, 1.4, 1.4);
        paint::ellipse(cr, 36, 3, 1.2, 1.2);
        paint::ellipse(cr, 3, 36, 1.2, 1.2);
        paint::setColour(cr, c(s.accent));
        cairo_fill(cr);
        cairo_restore(cr);
    }
    cairo_rectangle(cr, p.x + 2, p.y + 2, p.w - 4, p.h - 4);
    cairo_set_line_width(cr, 0.8);
    paint::setColour(cr, c(s.ink));
    cairo_stroke(cr);
}

void berry(cairo_t* cr, double x, double y, double r, const Colour& fruit) {
    // A blackberry: drupelets on a rounded cluster, each with a highlight.
    const double cells[][2] = {{0, -0.55}, {-0.5, -0.25}, {0.5, -0.25}, {0, 0},   {-0.5, 0.3},
                               {0.5, 0.3}, {0, 0.55},     {-0.25, 0.8}, {0.25, 0.8}};
    for (const auto& cell : cells) {
        paint::ellipse(cr, x + cell[0] * r, y + cell[1] * r, r * 0.36, r * 0.36);
        paint::setColour(cr, fruit);
        cairo_fill(cr);
    }
    for (const auto& cell : cells) {
        paint::ellipse(cr, x + cell[0] * r - r * 0.1, y + cell[1] * r - r * 0.12, r * 0.1, r * 0.1);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    }
}

void leaf(cairo_t* cr, double x, double y, double length, double angle, const Colour& colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, 0);
    // Serrated edge.
    const int teeth = 5;
    for (int i = 1; i <= teeth; ++i) {
        const double t = static_cast<double>(i) / teeth;
        const double w = length * 0.32 * std::sin(t * M_PI);
        cairo_line_to(cr, length * (t - 0.1), -w - 0.6);
        cairo_line_to(cr, length * t, -w * 0.8);
    }
    for (int i = teeth; i >= 1; --i) {
        const double t = static_cast<double>(i) / teeth;
        const double w = length * 0.32 * std::sin(t * M_PI);
        cairo_line_to(cr, length * t, w * 0.8);
        cairo_line_to(cr, length * (t - 0.1), w + 0.6);
    }
    cairo_close_path(cr);
    paint::setColour(cr, colour);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, length * 0.9, 0);
    cairo_set_line_width(cr, 0.6);
    paint::setColour(cr, colour.darker(0.35));
    cairo_stroke(cr);
    cairo_restore(cr);
}

void berries(cairo_t* cr, const Panel& p, const BackDesign& s) {
    cairo_rectangle(cr, p.x, p.y, p.w, p.h);
    paint::fillRadial(cr, p.cx(), p.cy(), 70, c(s.ground).lighter(0.15), c(s.ground).darker(0.25));
    cairo_new_path(cr);
    // A vine of berries and leaves, turned by 180 degrees for the lower half.
    for (int half = 0; half < 2; ++half) {
        cairo_save(cr);
        cairo_translate(cr, p.cx(), p.cy());
        cairo_rotate(cr, half * M_PI);
        cairo_move_to(cr, -44, -66);
        cairo_curve_to(cr, -14, -44, 22, -44, 4, 0);
        cairo_set_line_width(cr, 1.8);
        paint::setColour(cr, c(0x6B4A2B));
        cairo_stroke(cr);
        leaf(cr, -22, -50, 22, -0.6, c(s.ink));
        leaf(cr, 8, -34, 20, 0.4, c(s.ink).lighter(0.15));
        leaf(cr, -6, -40, 18, -2.5, c(s.ink).darker(0.1));
        berry(cr, 10, -14, 7.0, c(s.accent));
        berry(cr, -9, -22, 6.0, c(s.accent).lighter(0.1));
        berry(cr, 24, -40, 4.6, c(0xB0304A));
        cairo_restore(cr);
    }
}

void suitsPattern(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double step = 12.0;
    int row = 0;
    for (double y = p.cy() - 6 * step; y < p.y + p.h + step; y += step, ++row) {
        int col = 0;
        for (double x = p.cx() - 4 * step + (row % 2 ? step / 2 : 0); x < p.x + p.w + step; x += step, ++col) {
            const int suit = (row + col * 3) % 4;
            SuitShape::addPath(cr, suit, x, y, 6.5);
            paint::setColour(cr, c(SuitShape::isRed(suit) ? s.accent : s.ink, 0.8));
            cairo_fill(cr);
        }
    }
}

void drawPattern(cairo_t* cr, const Panel& p, const BackDesign& s) {
    switch (s.pattern) {
    case Pattern::Lattice: lattice(cr, p, s); break;
    case Pattern::Weave: weave(cr, p, s); break;
    case Pattern::Dots: dots(cr, p, s); break;
    case Pattern::Deco: deco(cr, p, s); break;
    case Pattern::Chevron: chevron(cr, p, s); break;
    case Pattern::Sunburst: sunburst(cr, p, s); break;
    case Pattern::Honeycomb: honeycomb(cr, p, s); break;
    case Pattern::Gingham: gingham(cr, p, s); break;
    case Pattern::Stripes: stripes(cr, p, s); break;
    case Pattern::Waves: waves(cr, p, s); break;
    case Pattern::Stars: stars(cr, p, s); break;
    case Pattern::Mosaic: mosaic(cr, p, s); break;
    case Pattern::Rings: rings(cr, p, s); break;
    case Pattern::Scales: scales(cr, p, s); break;
    case Pattern::Tartan: tartan(cr, p, s); break;
    case Pattern::Floral: floral(cr, p, s); break;
    case Pattern::Fans: fans(cr, p, s); break;
    case Pattern::Quatrefoil: quatrefoil(cr, p, s); break;
    case Pattern::GreekKey: greekKey(cr, p, s); break;
    case Pattern::Argyle: argyle(cr, p, s); break;
    case Pattern::Herringbone: herringbone(cr, p, s); break;
    case Pattern::Filigree: filigree(cr, p, s); break;
    case Pattern::Berries: berries(cr, p, s); break;
    case Pattern::Suits: suitsPattern(cr, p, s); break;
    }
}

// [SECTION] Emblems

void medallionBase(cairo_t* cr, double x, double y, double rx, double ry, const BackDesign& s) {
    paint::ellipse(cr, x, y, rx + 2.2, ry + 2.2);
    paint::setColour(cr, c(s.ink));
    cairo_fill(cr);
    paint::ellipse(cr, x, y, rx, ry);
    paint::fillRadial(cr, x, y - ry * 0.3, ry * 1.3, c(s.ground).lighter(0.15), c(s.ground).darker(0.2));
    cairo_new_path(cr);
    paint::ellipse(cr, x, y, rx - 1.6, ry - 1.6);
    cairo_set_line_width(cr, 0.6);
    paint::setColour(cr, c(s.accent, 0.9));
    cairo_stroke(cr);
}

void drawEmblem(cairo_t* cr, const Panel& p, const BackDesign& s) {
    const double x = p.cx();
    const double y = p.cy();
    switch (s.emblem) {
    case Emblem::None: break;
    case Emblem::Bramble:
        medallionBase(cr, x, y, 22, 28, s);
        // A leaf pair and two berries, repeated turned by 180 degrees: the same both ways up.
        for (int half = 0; half < 2; ++half) {
            cairo_save(cr);
            cairo_translate(cr, x, y);
            cairo_rotate(cr, half * M_PI);
            leaf(cr, -1.5, -2, 13, -2.2, c(0x4E8A4F));
            leaf(cr, 1.5, -2, 13, -0.95, c(0x5FA05F));
            berry(cr, -6, -14, 5.2, c(0x4A2363));
            berry(cr, 7, -12.5, 4.2, c(0xB0304A));
            cairo_restore(cr);
        }
        break;
    case Emblem::Medallion:
        medallionBase(cr, x, y, 18, 18, s);
        for (int suit = 0; suit < 4; ++suit) {
            const double a = suit * M_PI / 2 - M_PI / 2;
            SuitShape::addPath(cr, suit, x + 8 * std::cos(a), y + 8 * std::sin(a), 7.5);
            paint::setColour(cr, c(s.ink));
            cairo_fill(cr);
        }
        break;
    case Emblem::Moon:
        // A full moon with a halo; its craters come in pairs through the centre.
        paint::ellipse(cr, x, y, 19, 19);
        paint::fillRadial(cr, x, y, 19, c(s.accent, 0.35), c(s.accent, 0.0));
        cairo_new_path(cr);
        paint::ellipse(cr, x, y, 11.5, 11.5);
        paint::fillRadial(cr, x, y, 11.5, c(s.accent).lighter(0.4), c(s.accent));
        cairo_new_path(cr);
        for (int side = -1; side <= 1; side += 2) {
            paint::ellipse(cr, x + side * 4.0, y + side * 3.0, 2.6, 2.6);
            paint::ellipse(cr, x - side * 5.0, y + side * 5.5, 1.5, 1.5);
            paint::ellipse(cr, x + side * 1.0, y - side * 6.5, 1.2, 1.2);
        }
        paint::setColour(cr, c(s.accent).darker(0.18));
        cairo_fill(cr);
        break;
    case Emblem::SuitRing:
        paint::ellipse(cr, x, y, 19, 24);
        paint::setColour(cr, c(s.border));
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 1.4);
        paint::setColour(cr, c(s.ink));
        cairo_stroke(cr);
        for (int suit = 0; suit < 4; ++suit) {
            SuitShape::addPath(cr, suit, x + ((suit % 2) ? 7 : -7), y + ((suit / 2) ? 8 : -8), 10);
            paint::setColour(cr, c(s.ink));
            cairo_fill(cr);
        }
        break;
    case Emblem::Rosette:
        for (int i = 0; i < 16; ++i) {
            const double a = i * M_PI / 8;
            paint::ellipse(cr, x + 13 * std::cos(a), y + 13 * std::sin(a), 5, 5);
        }
        paint::setColour(cr, c(s.accent));
        cairo_fill(cr);
        paint::ellipse(cr, x, y, 14, 14);
        paint::setColour(cr, c(s.border));
        cairo_fill(cr);
        paint::star(cr, x, y, 11, 4.5, 8);
        paint::setColour(cr, c(s.accent));
        cairo_fill(cr);
        break;
    }
}

}  // namespace

void BackPainter::paint(cairo_t* cr, int back) const {
    if (back < 1 || back > CardLayout::kBackCount) {
        back = 1;
    }
    const BackDesign& s = kBacks[back - 1];
    const double radius = 7.0;
    CardBody::paintShadow(cr, radius);
    CardBody::addPath(cr, radius);
    paint::fillVertical(cr, CardLayout::kBodyTop, c(s.border).lighter(0.06), CardLayout::kBodyBottom,
                        c(s.border).darker(0.06));
    cairo_new_path(cr);

    const double inset = 5.0;
    const Panel panel{CardBody::kLeft + inset, CardLayout::kBodyTop + inset,
                      CardBody::kRight - CardBody::kLeft - 2 * inset, CardLayout::kCardHeight - 2 * inset};
    cairo_save(cr);
    paint::roundedRect(cr, panel.x, panel.y, panel.w, panel.h, 3.5);
    paint::setColour(cr, c(s.ground));
    cairo_fill_preserve(cr);
    cairo_clip(cr);
    drawPattern(cr, panel, s);
    drawEmblem(cr, panel, s);
    // A soft sheen across the middle of the panel, darker towards both ends, so the back still
    // reads the same both ways up.
    cairo_rectangle(cr, panel.x, panel.y, panel.w, panel.h);
    cairo_pattern_t* light = cairo_pattern_create_linear(panel.x, panel.y, panel.x + panel.w, panel.y + panel.h);
    cairo_pattern_add_color_stop_rgba(light, 0, 0, 0, 0, 0.10);
    cairo_pattern_add_color_stop_rgba(light, 0.5, 1, 1, 1, 0.10);
    cairo_pattern_add_color_stop_rgba(light, 1, 0, 0, 0, 0.10);
    cairo_set_source(cr, light);
    cairo_fill(cr);
    cairo_pattern_destroy(light);
    cairo_restore(cr);

    paint::roundedRect(cr, panel.x - 0.5, panel.y - 0.5, panel.w + 1, panel.h + 1, 4);
    cairo_set_line_width(cr, 1.0);
    paint::setColour(cr, c(s.border).darker(0.25).withAlpha(0.6));
    cairo_stroke(cr);
    CardBody::strokeBorder(cr, radius, 0.2, 0.2, 0.25, 0.55);
}

}  // namespace assetgen
