#pragma once

#include <cairo.h>

#include <string>

#include "ShapedText.h"

namespace assetgen {

/// The localised title pictures: lettering shaped by the engine's label layout (ShapedText) in
/// gold or white with a dark outline and a soft drop shadow, on a ribbon, plaque or tag. A
/// text too long for its plate is shrunk to fit. Sizes are pixels (one point at the 720-point
/// design).
///
/// | Kind | Size | Plate | Lettering |
/// |---|---|---|---|
/// | Win ("win_img_title_%s.png") | 400 × 104 | red ribbon with folded tails | gold |
/// | ChallengeComplete ("cwin_img_title_%s.png") | 400 × 104 | purple ribbon | gold |
/// | DailyChallenge ("classic_challenge_title.png") | 420 × 100 | blue ribbon | white |
/// | Trophies ("classic_cup_title.png") | 400 × 92 | maroon plaque, gold rim | gold |
/// | Reward ("reward.png") | 360 × 100 | green ribbon | gold |
/// | NewBest ("newbest.png") | 168 × 56 | red tag, white rim | white |
class TitlePainter {
public:
    enum class Kind { Win, ChallengeComplete, DailyChallenge, Trophies, Reward, NewBest };

    /// `fontPath`: the full path of the game's label font; the other fonts of its folder are
    /// the fallbacks, as for the game's labels.
    explicit TitlePainter(std::string fontPath) : m_fontPath(std::move(fontPath)) {}

    static int width(Kind kind);
    static int height(Kind kind);

    /// Draws the title of `kind` with `text` on a transparent picture of width(kind) ×
    /// height(kind). False (with a message) when the text cannot be shaped with the fonts.
    bool paint(cairo_t* cr, Kind kind, const std::string& text) const;

private:
    std::string m_fontPath;
    mutable GlyphFaces m_faces;
};

}  // namespace assetgen
