#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Color.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

/// The axis-aligned copies of SDL's software renderer, held back until something else is drawn
/// (triangles, a turned copy, a clip change, the end of the frame) so that what later opaque
/// copies hide is never drawn.
///
/// Design note — a stack of cards (a fanned tableau, the trail of a bouncing card) hides most of
/// every card under the next one, and blending the hidden corners, borders and elements cost
/// most of such a frame. At a flush the held copies are walked from the last to the first while
/// a mask of 4 × 4 pixel tiles records which tiles opaque copies (blended nowhere, every texel
/// opaque) have covered so far. A copy whose tiles are all covered is dropped; an unscaled copy
/// is cut to the bands of rows whose uncovered tiles share one span. The pixels are the same: a
/// tile counts as covered only when it lies wholly inside an opaque copy, an unscaled copy lands
/// where SDL puts it (its origin truncated toward zero) and its parts are copied to whole pixels
/// offset from there, and scaled copies are only ever dropped whole.
class SdlCopyQueue {
public:
    struct Copy {
        SDL_Texture* texture = nullptr;
        int srcX = 0;  // texels
        int srcY = 0;
        int srcW = 0;
        int srcH = 0;
        float dstX = 0.0f;  // target pixels
        float dstY = 0.0f;
        float dstW = 0.0f;
        float dstH = 0.0f;
        int blendMode = 0;  // SDL_BlendMode
        int scaleMode = 0;  // SDL_ScaleMode
        Color4B tint{255, 255, 255, 255};
        bool opaque = false;  // replaces every pixel it covers (no blending, opaque texels)
    };

    /// Holds `copy` for the next flush; nothing is drawn yet.
    void add(SDL_Renderer* renderer, const Copy& copy);
    /// Draws the held copies in order, less what later opaque ones hide. Returns the copies
    /// submitted to SDL.
    int flush();
    /// Draws the held copies now if one of them uses `texture` (about to be destroyed).
    void flushIfUses(const SDL_Texture* texture);
    bool empty() const { return m_copies.empty(); }

    /// On by default; off draws every held copy whole (tests compare the two).
    static void setOcclusionEnabled(bool enabled) { s_occlusion = enabled; }

private:
    static constexpr int kTileShift = 2;  // 4 × 4 pixel tiles
    static constexpr int kMaxParts = 6;   // more bands than this: the copy is drawn whole

    void submit(const Copy& copy);

    SDL_Renderer* m_renderer = nullptr;
    std::vector<Copy> m_copies;
    std::vector<Copy> m_visible;          // during flush, last first
    std::vector<std::uint64_t> m_covered;  // during flush: one bit per tile, rows of m_rowWords
    int m_rowWords = 0;
    static inline bool s_occlusion = true;
};

}  // namespace engine
