#pragma once

#include <string>
#include <vector>

namespace assetgen {

class SheetPacker;

/// The "LayerChalleng" sprite sheet of the daily-challenge calendar, also used by the cup room
/// and the month-complete dialog while the calendar keeps it loaded.
///
/// Frames (pixels; one point at the 720-point design):
/// - "LayerChalleng/classic_challenge_datebg2.png" 90 × 90: the tappable day cell, an 86 × 86
///   green tile for a white 42-point day number, seven to a row of a 680-point panel;
/// - "LayerChalleng/classic_challenge_crown.png" 72 × 72: the crown of a completed day, drawn
///   like the daily result's crown that flies into it;
/// - "LayerChalleng/classic_challenge_select.png" 104 × 104: the selection ring around a cell;
/// - "LayerChalleng/cup/classic_challenge_cup_2021_M.png" (M 1..12) 180 × 220: the month's cup,
///   each its own shape, metal, gem and emblem;
/// - "LayerChalleng/cup/classic_challenge_cup_2021_M_empty.png": the same cup unlit in dark pewter, the
///   background of the cup bar that fills from the bottom (same size and outline, untrimmed);
/// - "LayerChalleng/classic_challenge_cup_light.png" 260 × 260 and
///   "LayerChalleng/classic_challenge_cup_sparkle.png" 200 × 200: rays behind and sparkles in
///   front of a completed cup ("light_back", "light_front" in the cup room).
class ChallengeSheet {
public:
    static constexpr int kCupWidth = 180;
    static constexpr int kCupHeight = 220;

    /// Adds every frame of the sheet to `packer`.
    void build(SheetPacker& packer) const;
    /// Builds, packs and writes "<folder>/LayerChalleng.plist" and ".png".
    bool write(const std::string& folder) const;

    static std::string cupName(int month);       // "LayerChalleng/cup/classic_challenge_cup_2021_%d.png"
    static std::string emptyCupName(int month);  // "..._%d_empty.png"

    /// Every frame name, in drawing order.
    static std::vector<std::string> frameNames();
};

}  // namespace assetgen
