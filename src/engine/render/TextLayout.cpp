#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include <fribidi.h>
#include <hb.h>

#include "engine/core/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/FontFace.h"

namespace engine {
namespace {

// [SECTION] Characters

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    out.reserve(text.size());
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const unsigned char* end = p + text.size();
    while (p < end) {
        const unsigned char c = *p;
        char32_t cp = 0xFFFD;
        int extra = 0;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0) {
            cp = c & 0x1Fu;
            extra = 1;
        } else if ((c & 0xF0) == 0xE0) {
            cp = c & 0x0Fu;
            extra = 2;
        } else if ((c & 0xF8) == 0xF0) {
            cp = c & 0x07u;
            extra = 3;
        } else {
            ++p;
            out.push_back(0xFFFD);
            continue;
        }
        if (end - p < extra + 1) {
            out.push_back(0xFFFD);
            break;
        }
        bool valid = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (p[i] & 0x3Fu);
        }
        if (!valid) {
            out.push_back(0xFFFD);
            ++p;
            continue;
        }
        const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            cp = 0xFFFD;
        }
        out.push_back(cp);
        p += extra + 1;
    }
    return out;
}

bool isSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0x200B || c == U'\r'; }

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0x20000 && c <= 0x3FFFF);
}

bool isNoBreakBefore(char32_t c) {
    static const char32_t kChars[] = {U'、', U'。', U'，', U'．', U'・', U'：', U'；', U'？', U'！', U'）', U'」', U'』',
                                      U'】', U'〕', U'〉', U'》', U'ー', U'ぁ', U'ぃ', U'ぅ', U'ぇ', U'ぉ', U'っ', U'ゃ',
                                      U'ゅ', U'ょ', U'ァ', U'ィ', U'ゥ', U'ェ', U'ォ', U'ッ', U'ャ', U'ュ', U'ョ', U')',
                                      U']', U'}', U',', U'.', U'!', U'?', U':', U';', U'%'};
    return std::find(std::begin(kChars), std::end(kChars), c) != std::end(kChars);
}

bool isNoBreakAfter(char32_t c) {
    static const char32_t kChars[] = {U'（', U'「', U'『', U'【', U'〔', U'〈', U'《', U'(', U'[', U'{'};
    return std::find(std::begin(kChars), std::end(kChars), c) != std::end(kChars);
}

bool isNeutralScript(hb_script_t s) {
    return s == HB_SCRIPT_COMMON || s == HB_SCRIPT_INHERITED || s == HB_SCRIPT_UNKNOWN;
}

// [SECTION] Runs

struct Run {
    int start = 0;
    int end = 0;  // exclusive
    FriBidiLevel level = 0;
    hb_script_t script = HB_SCRIPT_COMMON;
    FontFace* font = nullptr;
};

struct ShapedGlyph {
    std::uint32_t index;
    int cluster;
    float advance;
    float dx;
    float dy;
};

void shape(const std::u32string& text, const Run& run, int start, int end, hb_buffer_t* buffer,
           std::vector<ShapedGlyph>& out) {
    out.clear();
    hb_buffer_clear_contents(buffer);
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(start), end - start);
    hb_buffer_set_direction(buffer, (run.level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, run.script);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(run.font->getHbFont(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
    out.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        out.push_back(ShapedGlyph{info[i].codepoint, static_cast<int>(info[i].cluster),
                                  static_cast<float>(pos[i].x_advance) / 64.0f,
                                  static_cast<float>(pos[i].x_offset) / 64.0f,
                                  static_cast<float>(pos[i].y_offset) / 64.0f});
    }
}

// Puts runs (in logical order) into visual order: from the highest level down to the lowest odd
// level, every maximal sequence of runs at that level or above is reversed.
void reorderVisually(std::vector<Run>& runs) {
    if (runs.empty()) {
        return;
    }
    int highest = 0;
    int lowestOdd = 1000;
    for (const Run& r : runs) {
        highest = std::max(highest, static_cast<int>(r.level));
        if ((r.level & 1) != 0) {
            lowestOdd = std::min(lowestOdd, static_cast<int>(r.level));
        }
    }
    for (int level = highest; level >= lowestOdd && level > 0; --level) {
        std::size_t i = 0;
        while (i < runs.size()) {
            if (runs[i].level >= level) {
                std::size_t j = i;
                while (j < runs.size() && runs[j].level >= level) {
                    ++j;
                }
                std::reverse(runs.begin() + static_cast<std::ptrdiff_t>(i), runs.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            } else {
                ++i;
            }
        }
    }
}

}  // namespace

// [SECTION] Layout

void TextLayout::noteFont(const FontFace* font) {
    if (font != nullptr && std::find(m_fontsUsed.begin(), m_fontsUsed.end(), font->getPath()) == m_fontsUsed.end()) {
        m_fontsUsed.push_back(font->getPath());
    }
}

bool TextLayout::layout(const std::string& text, const std::string& fontFile, float fontSize, float wrapWidth) {
    m_lines.clear();
    m_fontsUsed.clear();
    m_size = Size();
    m_missingGlyphs = false;
    m_fontSize = fontSize;
    FontCache* cache = FontCache::getInstance();
    FontFace* primary = cache->getFont(fontFile);
    if (primary == nullptr || fontSize <= 0.0f) {
        return false;
    }
    std::vector<FontFace*> fallbacks;
    for (FontFace* face : cache->getFallbackFonts(primary->getPath())) {
        if (face != primary) {
            fallbacks.push_back(face);
        }
    }
    primary->setSize(fontSize);
    for (FontFace* face : fallbacks) {
        face->setSize(fontSize);
    }

    const std::u32string all = decodeUtf8(text);
    std::size_t start = 0;
    for (;;) {
        const std::size_t newline = all.find(U'\n', start);
        const std::u32string paragraph = all.substr(start, newline == std::u32string::npos ? std::u32string::npos
                                                                                           : newline - start);
        layoutParagraph(paragraph, primary, fallbacks, wrapWidth);
        if (newline == std::u32string::npos) {
            break;
        }
        start = newline + 1;
    }

    float top = 0.0f;
    float width = 0.0f;
    for (Line& line : m_lines) {
        line.top = top;
        top += line.height;
        width = std::max(width, line.width);
    }
    m_size = Size(width, top);
    return true;
}

void TextLayout::layoutParagraph(const std::u32string& text, FontFace* primary,
                                 const std::vector<FontFace*>& fallbacks, float wrapWidth) {
    const int n = static_cast<int>(text.size());
    if (n == 0) {
        Line line;
        line.height = std::max(primary->getLineHeight(), primary->getAscender() + primary->getDescender());
        line.baseline = primary->getAscender() + (line.height - primary->getAscender() - primary->getDescender()) * 0.5f;
        m_lines.push_back(line);
        return;
    }

    // Bidi levels.
    std::vector<FriBidiCharType> types(static_cast<std::size_t>(n));
    std::vector<FriBidiBracketType> brackets(static_cast<std::size_t>(n));
    std::vector<FriBidiLevel> levels(static_cast<std::size_t>(n), 0);
    const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
    fribidi_get_bidi_types(chars, n, types.data());
    fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
    FriBidiParType direction = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), 0);
    }

    // Scripts, with neutral characters joining their neighbours.
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> rawScripts(static_cast<std::size_t>(n));
    std::vector<hb_script_t> scripts(static_cast<std::size_t>(n));
    hb_script_t current = HB_SCRIPT_COMMON;
    for (int i = 0; i < n; ++i) {
        rawScripts[static_cast<std::size_t>(i)] = hb_unicode_script(unicode, text[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < n; ++i) {
        if (!isNeutralScript(rawScripts[static_cast<std::size_t>(i)])) {
            current = rawScripts[static_cast<std::size_t>(i)];
            break;
        }
    }
    for (int i = 0; i < n; ++i) {
        if (!isNeutralScript(rawScripts[static_cast<std::size_t>(i)])) {
            current = rawScripts[static_cast<std::size_t>(i)];
        }
        scripts[static_cast<std::size_t>(i)] = current;
    }

    // Fonts: the requested one when it has the glyph, else the first fallback that has it.
    std::vector<FontFace*> fonts(static_cast<std::size_t>(n), primary);
    FontFace* previous = nullptr;
    for (int i = 0; i < n; ++i) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        FontFace* chosen = nullptr;
        const bool neutral = isNeutralScript(rawScripts[static_cast<std::size_t>(i)]) || isSpace(c);
        if (neutral && previous != nullptr && previous->hasGlyph(c)) {
            chosen = previous;
        } else if (primary->hasGlyph(c)) {
            chosen = primary;
        } else {
            for (FontFace* face : fallbacks) {
                if (face->hasGlyph(c)) {
                    chosen = face;
                    break;
                }
            }
        }
        if (chosen == nullptr) {
            if (!isSpace(c) && c != 0x200B && c != 0x200C && c != 0x200D) {
                m_missingGlyphs = true;
            }
            chosen = previous != nullptr ? previous : primary;
        }
        fonts[static_cast<std::size_t>(i)] = chosen;
        previous = chosen;
    }

    // Runs in logical order.
    std::vector<Run> runs;
    for (int i = 0; i < n; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (runs.empty() || runs.back().level != levels[k] || runs.back().script != scripts[k] ||
            runs.back().font != fonts[k]) {
            Run run;
            run.start = i;
            run.end = i + 1;
            run.level = levels[k];
            run.script = scripts[k];
            run.font = fonts[k];
            runs.push_back(run);
        } else {
            runs.back().end = i + 1;
        }
    }

    // Advances per character from shaping every run with the paragraph as context.
    hb_buffer_t* buffer = hb_buffer_create();
    std::vector<ShapedGlyph> shaped;
    std::vector<float> advance(static_cast<std::size_t>(n), 0.0f);
    std::vector<bool> clusterStart(static_cast<std::size_t>(n), false);
    for (const Run& run : runs) {
        shape(text, run, run.start, run.end, buffer, shaped);
        for (const ShapedGlyph& g : shaped) {
            if (g.cluster >= 0 && g.cluster < n) {
                advance[static_cast<std::size_t>(g.cluster)] += g.advance;
                clusterStart[static_cast<std::size_t>(g.cluster)] = true;
            }
        }
    }
    clusterStart[0] = true;

    // Break opportunities (before character i).
    std::vector<bool> canBreak(static_cast<std::size_t>(n), false);
    for (int i = 1; i < n; ++i) {
        const char32_t c = text[static_cast<std::size_t>(i)];
        const char32_t p = text[static_cast<std::size_t>(i) - 1];
        if (!clusterStart[static_cast<std::size_t>(i)] || isSpace(c)) {
            continue;
        }
        canBreak[static_cast<std::size_t>(i)] =
            isSpace(p) || ((isCjk(c) || isCjk(p)) && !isNoBreakBefore(c) && !isNoBreakAfter(p));
    }

    // Greedy breaking in logical order; spaces at a line end hang outside the width.
    std::vector<std::pair<int, int>> lineRanges;
    int lineStart = 0;
    while (lineStart < n) {
        int lineEnd = n;
        if (wrapWidth > 0.0f) {
            float width = 0.0f;
            int lastBreak = -1;
            for (int i = lineStart; i < n; ++i) {
                if (i > lineStart && canBreak[static_cast<std::size_t>(i)]) {
                    lastBreak = i;
                }
                width += advance[static_cast<std::size_t>(i)];
                if (width > wrapWidth + 0.01f && i > lineStart && !isSpace(text[static_cast<std::size_t>(i)])) {
                    if (lastBreak > lineStart) {
                        lineEnd = lastBreak;
                    } else {
                        lineEnd = i;
                        while (lineEnd > lineStart && !clusterStart[static_cast<std::size_t>(lineEnd)]) {
                            --lineEnd;
                        }
                        if (lineEnd <= lineStart) {  // one cluster wider than the line: it gets the line alone
                            lineEnd = lineStart + 1;
                            while (lineEnd < n && !clusterStart[static_cast<std::size_t>(lineEnd)]) {
                                ++lineEnd;
                            }
                        }
                    }
                    break;
                }
            }
        }
        lineRanges.emplace_back(lineStart, lineEnd);
        lineStart = lineEnd;
    }

    // Each line: shape its part of every run again, order the runs visually, place the glyphs.
    for (const auto& [s, e] : lineRanges) {
        int visibleEnd = e;
        while (visibleEnd > s && isSpace(text[static_cast<std::size_t>(visibleEnd) - 1])) {
            --visibleEnd;
        }
        std::vector<Run> lineRuns;
        for (const Run& run : runs) {
            const int a = std::max(run.start, s);
            const int b = std::min(run.end, visibleEnd);
            if (a < b) {
                Run part = run;
                part.start = a;
                part.end = b;
                lineRuns.push_back(part);
            }
        }
        reorderVisually(lineRuns);

        Line line;
        float ascent = primary->getAscender();
        float descent = primary->getDescender();
        float lineHeight = primary->getLineHeight();
        float pen = 0.0f;
        for (const Run& run : lineRuns) {
            shape(text, run, run.start, run.end, buffer, shaped);
            noteFont(run.font);
            ascent = std::max(ascent, run.font->getAscender());
            descent = std::max(descent, run.font->getDescender());
            lineHeight = std::max(lineHeight, run.font->getLineHeight());
            for (const ShapedGlyph& g : shaped) {
                Glyph glyph;
                glyph.font = run.font;
                glyph.index = g.index;
                glyph.x = pen;
                glyph.dx = g.dx;
                glyph.dy = g.dy;
                line.glyphs.push_back(glyph);
                pen += g.advance;
            }
        }
        line.width = pen;
        line.height = std::max(lineHeight, ascent + descent);
        line.baseline = ascent + (line.height - ascent - descent) * 0.5f;
        m_lines.push_back(std::move(line));
    }
    hb_buffer_destroy(buffer);
}

// [SECTION] Rendering

Image TextLayout::render(const Size& box, TextHAlignment hAlign, TextVAlignment vAlign, float scale) const {
    scale = scale > 1.0f ? scale : 1.0f;
    const int width = std::max(1, static_cast<int>(std::ceil(std::max(box.width, m_size.width) * scale)));
    const int height = std::max(1, static_cast<int>(std::ceil(std::max(box.height, m_size.height) * scale)));
    std::vector<std::uint8_t> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0);

    // Placement in points, then pixels = points × scale; glyphs are rendered at the scaled size.
    const float pointsHigh = static_cast<float>(height) / scale;
    const float pointsWide = static_cast<float>(width) / scale;
    float blockTop = 0.0f;
    if (vAlign == TextVAlignment::Center) {
        blockTop = (pointsHigh - m_size.height) * 0.5f;
    } else if (vAlign == TextVAlignment::Bottom) {
        blockTop = pointsHigh - m_size.height;
    }
    GlyphBitmap bitmap;
    for (const Line& line : m_lines) {
        float left = 0.0f;
        if (hAlign == TextHAlignment::Center) {
            left = (pointsWide - line.width) * 0.5f;
        } else if (hAlign == TextHAlignment::Right) {
            left = pointsWide - line.width;
        }
        const float baseline = blockTop + line.top + line.baseline;
        for (const Glyph& glyph : line.glyphs) {
            glyph.font->setSize(m_fontSize * scale);
            if (!glyph.font->renderGlyph(glyph.index, bitmap)) {
                continue;
            }
            const int x0 = static_cast<int>(std::lround((left + glyph.x + glyph.dx) * scale)) + bitmap.left;
            const int y0 = static_cast<int>(std::lround((baseline - glyph.dy) * scale)) - bitmap.top;
            for (int y = 0; y < bitmap.rows; ++y) {
                const int ty = y0 + y;
                if (ty < 0 || ty >= height) {
                    continue;
                }
                for (int x = 0; x < bitmap.width; ++x) {
                    const int tx = x0 + x;
                    if (tx < 0 || tx >= width) {
                        continue;
                    }
                    std::uint8_t& dst = alpha[static_cast<std::size_t>(ty) * static_cast<std::size_t>(width) +
                                              static_cast<std::size_t>(tx)];
                    const unsigned src =
                        bitmap.coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(bitmap.width) +
                                        static_cast<std::size_t>(x)];
                    // "over": overlapping glyphs (joined Arabic letters, marks) do not add up to seams
                    dst = static_cast<std::uint8_t>(dst + (src * (255u - dst) + 127u) / 255u);
                }
            }
        }
    }
    std::vector<std::uint8_t> rgba(alpha.size() * 4);
    for (std::size_t i = 0; i < alpha.size(); ++i) {
        rgba[i * 4] = 255;
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = alpha[i];
    }
    Image image;
    image.initWithRawData(width, height, std::move(rgba));
    return image;
}

}  // namespace engine
