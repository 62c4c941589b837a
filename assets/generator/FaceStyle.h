#pragma once

#include "Paint.h"

namespace assetgen {

/// How the court pictures of a face are drawn.
enum class CourtKind {
    None,          // face 2: the big suit stands in for J, Q, K
    DoubleHeaded,  // a framed picture of two mirrored half figures
    Single,        // one half-length figure on a panel
};

/// The look of one card face theme: fonts, colours and where the elements sit. Element
/// positions are in the card image's y-down pixels (92 × 146, card body from y 8 to 138); they
/// are chosen to sit at the game's anchors (CardLayout) with the frames built around them.
struct FaceStyle {
    int face = 1;
    const char* name = "";

    // Card paper.
    Colour paperTop;
    Colour paperBottom;
    Colour border;
    double cornerRadius = 7.0;
    int frameLines = 0;          // inner decorative frame lines (0, 1 or 2)
    Colour frameLine;

    // Rank index.
    const char* rankFont = "";   // FontSet role
    double rankCap = 26.0;       // cap height, pixels
    double rankLeft = 11.0;      // ink left edge
    double rankTop = 14.0;       // ink top edge (cap top)
    double tenSqueeze = 0.85;    // horizontal scale of "10"
    double rankTracking = 0.0;   // extra pixels between the two digits of "10"
    Colour black;
    Colour red;

    // Suits.
    double smallHeight = 22.0;
    double smallEdge = 79.0;     // right ink edge of the small suit
    double smallTop = 14.0;      // top ink edge
    double bigHeight = 50.0;
    double bigCentreY = 92.0;    // centre of the big suit, y down
    bool suitGradient = false;   // soft vertical shading on the suits
    bool suitOutline = false;    // a fine darker outline on the big suit
    bool suitGoldRim = false;    // a gold rim on the big suit

    CourtKind court = CourtKind::DoubleHeaded;

    /// Face themes 1..6; out of range gives face 1.
    static const FaceStyle& get(int face);
};

}  // namespace assetgen
