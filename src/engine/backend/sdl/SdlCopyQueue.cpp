/*
 * Collects texture copies and, at a flush, passes on to SDL the parts that can still be seen.
 * Adding a copy snaps an unscaled one to whole pixels, so that the flush can reason about it
 * exactly. The flush walks the list from newest to oldest against a tile mask, gathers what shows
 * in m_visible, then submits that list backwards, which restores the drawing order. The clip and
 * target size are read at the flush and not when a copy is added, so the owner must flush before
 * changing either.
 */
#include "engine/backend/sdl/SdlCopyQueue.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

namespace engine {
namespace {

struct Box {
    int x0, y0, x1, y1;  // target pixels, half open

    bool empty() const { return x0 >= x1 || y0 >= y1; }
};

Box intersect(const Box& a, const Box& b) {
    return Box{std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}

// Whole pixels, far past any target but inside int.
int toPixel(double v) {
    // Casting a double outside int's range is undefined, so the clamp comes first. The cast drops
    // the fraction toward zero; callers that need floor or ceil apply it before.
    return static_cast<int>(std::clamp(v, -1.0e8, 1.0e8));
}

// The tolerance absorbs float error from coordinate transforms: 139.99998 for 140 texels counts as
// unscaled, 139.98 does not. After add() has stored the exact size, flush() gets the same answer
// for the held copy.
bool isUnscaled(const SdlCopyQueue::Copy& c) {
    return std::fabs(c.dstW - static_cast<float>(c.srcW)) < 0.01f && std::fabs(c.dstH - static_cast<float>(c.srcH)) < 0.01f;
}

// The pixels a copy may touch: exact for an unscaled copy (already placed on whole pixels),
// one pixel wider on every side for a scaled one.
Box footprint(const SdlCopyQueue::Copy& c, bool exact) {
    if (exact) {
        const int x = toPixel(c.dstX);
        const int y = toPixel(c.dstY);
        return Box{x, y, x + c.srcW, y + c.srcH};
    }
    // With dstX 10.4 and dstW 5 the columns run from 9 up to, not including, 17.
    return Box{toPixel(std::floor(c.dstX)) - 1, toPixel(std::floor(c.dstY)) - 1,
               toPixel(std::ceil(static_cast<double>(c.dstX) + c.dstW)) + 1,
               toPixel(std::ceil(static_cast<double>(c.dstY) + c.dstH)) + 1};
}

// Where drawing lands: the clip rectangle inside the target.
Box drawArea(SDL_Renderer* renderer) {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Box area{0, 0, w, h};
    // SDL reports an empty rectangle while clipping is off; intersecting with that would drop
    // every copy.
    if (SDL_RenderIsClipEnabled(renderer) == SDL_TRUE) {
        SDL_Rect clip;
        SDL_RenderGetClipRect(renderer, &clip);
        area = intersect(area, Box{clip.x, clip.y, clip.x + clip.w, clip.y + clip.h});
    }
    return area;
}

// Both builtins are undefined for 0, so callers test the word first.
int lowestBit(std::uint64_t v) { return __builtin_ctzll(v); }
int highestBit(std::uint64_t v) { return 63 - __builtin_clzll(v); }

}  // namespace

void SdlCopyQueue::add(SDL_Renderer* renderer, const Copy& copy) {
    // The older copies must go out while m_renderer still names the renderer they were meant for.
    if (renderer != m_renderer) {
        flush();
        m_renderer = renderer;
    }
    Copy held = copy;
    if (isUnscaled(held)) {
        // Where SDL puts it: its origin truncated toward zero, texels one to one. (A width of
        // 139.99998 would otherwise be truncated too, squeezing the picture by a pixel.)
        held.dstX = static_cast<float>(toPixel(std::trunc(static_cast<double>(held.dstX))));
        held.dstY = static_cast<float>(toPixel(std::trunc(static_cast<double>(held.dstY))));
        held.dstW = static_cast<float>(held.srcW);
        held.dstH = static_cast<float>(held.srcH);
    }
    m_copies.push_back(held);
}

void SdlCopyQueue::flushIfUses(const SDL_Texture* texture) {
    for (const Copy& c : m_copies) {
        if (c.texture == texture) {
            // Draws everything held, not just the matching copy, because the order among them
            // matters. The flush empties the list being walked, so the loop has to end here.
            flush();
            return;
        }
    }
}

int SdlCopyQueue::flush() {
    if (m_copies.empty() || m_renderer == nullptr) {
        m_copies.clear();
        return 0;
    }
    const Box area = drawArea(m_renderer);
    // The grid starts at target pixel 0 even when the clip starts further right. The count rounds
    // up: an area ending at x = 101 needs (100 >> 2) + 1 = 26 tiles, the last one partial.
    const int tilesX = area.empty() ? 0 : ((area.x1 - 1) >> kTileShift) + 1;
    const int tilesY = area.empty() ? 0 : ((area.y1 - 1) >> kTileShift) + 1;
    m_rowWords = (tilesX + 63) / 64;
    m_covered.assign(static_cast<std::size_t>(m_rowWords) * static_cast<std::size_t>(tilesY), 0u);
    const auto row = [this](int ty) { return &m_covered[static_cast<std::size_t>(ty) * static_cast<std::size_t>(m_rowWords)]; };

    m_visible.clear();
    // Newest first: when a copy is examined, the mask holds just the copies that will be drawn
    // over it.
    for (std::size_t i = m_copies.size(); i-- > 0;) {
        const Copy& c = m_copies[i];
        const bool exact = isUnscaled(c);
        const Box shown = intersect(footprint(c, exact), area);
        if (shown.empty()) {
            continue;  // SDL would draw nothing of it
        }
        if (!s_occlusion) {
            m_visible.push_back(c);
            continue;
        }
        // Bands of tile rows whose uncovered tiles span the same columns.
        const int tx0 = shown.x0 >> kTileShift;
        const int tx1 = (shown.x1 - 1) >> kTileShift;
        const int ty0 = shown.y0 >> kTileShift;
        const int ty1 = (shown.y1 - 1) >> kTileShift;
        Box bands[kMaxParts];
        int bandCount = 0;
        bool tooMany = false;
        int lastFirst = -1;
        int lastLast = -1;
        for (int ty = ty0; ty <= ty1; ++ty) {
            const std::uint64_t* bits = row(ty);
            int first = -1;
            int last = -1;
            for (int w = tx0 >> 6; w <= tx1 >> 6 && first < 0; ++w) {
                std::uint64_t open = ~bits[w];
                // Cuts the word to the columns of this copy: tx0 = 3 and tx1 = 10 leave bits 3 to
                // 10. When tx1 falls on bit 63 there is nothing to cut on the right, and the shift
                // by 64 would be undefined.
                if (w == tx0 >> 6) open &= ~0ull << (tx0 & 63);
                if (w == tx1 >> 6 && (tx1 & 63) != 63) open &= (1ull << ((tx1 & 63) + 1)) - 1;
                if (open != 0) first = w * 64 + lowestBit(open);
            }
            for (int w = tx1 >> 6; first >= 0 && w >= tx0 >> 6 && last < 0; --w) {
                std::uint64_t open = ~bits[w];
                if (w == tx0 >> 6) open &= ~0ull << (tx0 & 63);
                if (w == tx1 >> 6 && (tx1 & 63) != 63) open &= (1ull << ((tx1 & 63) + 1)) - 1;
                if (open != 0) last = w * 64 + highestBit(open);
            }
            if (first < 0) {
                // A hidden row breaks the run, so the next open row starts a new band instead of
                // stretching the old one across the gap.
                lastFirst = -1;
                continue;
            }
            // Covered tiles between first and last stay in the band; they are drawn and then
            // overwritten by the copies above.
            const Box band{std::max(shown.x0, first << kTileShift), std::max(shown.y0, ty << kTileShift),
                           std::min(shown.x1, (last + 1) << kTileShift), std::min(shown.y1, (ty + 1) << kTileShift)};
            if (first == lastFirst && last == lastLast && bandCount > 0) {
                bands[bandCount - 1].y1 = band.y1;  // the same span as the row above
            } else if (bandCount < kMaxParts) {
                bands[bandCount++] = band;
            } else {
                // The bands are incomplete from here on and later rows may stretch the wrong one,
                // which is harmless because the copy is then submitted whole.
                tooMany = true;
            }
            lastFirst = first;
            lastLast = last;
        }
        if (bandCount == 0) {
            continue;  // hidden under opaque copies drawn later
        }
        const bool whole = tooMany || !exact ||
                           (bandCount == 1 && bands[0].x0 == shown.x0 && bands[0].y0 == shown.y0 &&
                            bands[0].x1 == shown.x1 && bands[0].y1 == shown.y1);
        if (whole) {
            m_visible.push_back(c);
        } else {
            const int x = toPixel(c.dstX);
            const int y = toPixel(c.dstY);
            for (int b = 0; b < bandCount; ++b) {
                Copy piece = c;
                // The source moves by the same whole pixels as the target: a copy at x = 100 with
                // srcX 20 and a band from 108 to 132 gives srcX 28 and width 24.
                piece.srcX = c.srcX + (bands[b].x0 - x);
                piece.srcY = c.srcY + (bands[b].y0 - y);
                piece.srcW = bands[b].x1 - bands[b].x0;
                piece.srcH = bands[b].y1 - bands[b].y0;
                piece.dstX = static_cast<float>(bands[b].x0);
                piece.dstY = static_cast<float>(bands[b].y0);
                piece.dstW = static_cast<float>(piece.srcW);
                piece.dstH = static_cast<float>(piece.srcH);
                m_visible.push_back(piece);
            }
        }
        // Marking comes after the copy's own bands are found, or it would hide itself. Scaled
        // copies mark nothing, as their footprint is deliberately too wide. The edges round
        // inward: columns 5 to 18 (exclusive) cover tiles 2 and 3, which are pixels 8 to 15.
        if (c.opaque && exact) {
            // The tiles wholly inside it end up opaque: drawn by it or by a copy above.
            const int cx0 = (shown.x0 + (1 << kTileShift) - 1) >> kTileShift;
            const int cy0 = (shown.y0 + (1 << kTileShift) - 1) >> kTileShift;
            const int cx1 = shown.x1 >> kTileShift;  // exclusive
            const int cy1 = shown.y1 >> kTileShift;
            for (int ty = cy0; ty < cy1; ++ty) {
                std::uint64_t* bits = row(ty);
                for (int tx = cx0; tx < cx1;) {
                    const int w = tx >> 6;
                    const int end = std::min(cx1, (w + 1) * 64);
                    const int count = end - tx;
                    // Sets a run of bits within one word: tiles 60 to 69 become bits 60 to 63 here
                    // and bits 0 to 5 of the next word. A full word is handled apart because a
                    // shift by 64 is undefined.
                    const std::uint64_t run = count == 64 ? ~0ull : ((1ull << count) - 1) << (tx & 63);
                    bits[w] |= run;
                    tx = end;
                }
            }
        }
    }
    m_copies.clear();
    const int submitted = static_cast<int>(m_visible.size());
    // Bands of one copy come out bottom first, which does not show since they do not overlap.
    for (std::size_t i = m_visible.size(); i-- > 0;) {
        submit(m_visible[i]);
    }
    m_visible.clear();
    return submitted;
}

// The texture's modes may have changed since the copy was added, so the copy's own are set for the
// draw and the current ones put back after it. Tint is reset to white instead of being saved, so
// an untinted copy relies on the texture's modulation being 255.
void SdlCopyQueue::submit(const Copy& c) {
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scale = SDL_ScaleModeNearest;
    SDL_GetTextureBlendMode(c.texture, &blend);
    SDL_GetTextureScaleMode(c.texture, &scale);
    SDL_SetTextureBlendMode(c.texture, static_cast<SDL_BlendMode>(c.blendMode));
    SDL_SetTextureScaleMode(c.texture, static_cast<SDL_ScaleMode>(c.scaleMode));
    const bool tinted = c.tint != Color4B(255, 255, 255, 255);
    if (tinted) {
        SDL_SetTextureColorMod(c.texture, c.tint.r, c.tint.g, c.tint.b);
        SDL_SetTextureAlphaMod(c.texture, c.tint.a);
    }
    const SDL_Rect src{c.srcX, c.srcY, c.srcW, c.srcH};
    const SDL_FRect dst{c.dstX, c.dstY, c.dstW, c.dstH};
    SDL_RenderCopyF(m_renderer, c.texture, &src, &dst);
    if (tinted) {
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
    }
    SDL_SetTextureBlendMode(c.texture, blend);
    SDL_SetTextureScaleMode(c.texture, scale);
}

}  // namespace engine
