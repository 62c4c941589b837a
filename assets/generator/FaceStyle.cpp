#include "FaceStyle.h"

namespace assetgen {
namespace {

FaceStyle makeClassic() {
    FaceStyle s;
    s.face = 1;
    s.name = "Classic";
    s.paperTop = Colour::hex(0xFFFEFA);
    s.paperBottom = Colour::hex(0xFBF8F0);
    s.border = Colour::hex(0x6E6A60, 0.75);
    s.rankFont = "classic";
    s.rankCap = 26.0;
    s.rankLeft = 11.5;
    s.rankTop = 14.5;
    s.tenSqueeze = 1.0;
    s.rankTracking = -1.0;
    s.black = Colour::hex(0x1A1A1A);
    s.red = Colour::hex(0xC8102E);
    s.smallHeight = 23.0;
    s.smallEdge = 79.0;
    s.smallTop = 15.0;
    s.bigHeight = 50.0;
    s.bigCentreY = 92.0;
    s.court = CourtKind::DoubleHeaded;
    return s;
}

FaceStyle makeLargeIndex() {
    FaceStyle s;
    s.face = 2;
    s.name = "Large Index";
    s.paperTop = Colour::hex(0xFFFFFF);
    s.paperBottom = Colour::hex(0xF7F7F7);
    s.border = Colour::hex(0x55595E, 0.8);
    s.cornerRadius = 6.0;
    s.rankFont = "large";
    s.rankCap = 31.0;
    s.rankLeft = 9.0;
    s.rankTop = 11.5;
    s.tenSqueeze = 1.0;
    s.rankTracking = 0.0;
    s.black = Colour::hex(0x101010);
    s.red = Colour::hex(0xD50F1F);
    s.smallHeight = 21.0;
    s.smallEdge = 81.0;
    s.smallTop = 13.0;
    s.bigHeight = 56.0;
    s.bigCentreY = 92.0;
    s.court = CourtKind::None;
    return s;
}

FaceStyle makeModern() {
    FaceStyle s;
    s.face = 3;
    s.name = "Modern";
    s.paperTop = Colour::hex(0xFFFFFF);
    s.paperBottom = Colour::hex(0xEEF2F7);
    s.border = Colour::hex(0x2C3E57, 0.45);
    s.cornerRadius = 9.0;
    s.rankFont = "modern";
    s.rankCap = 26.0;
    s.rankLeft = 11.5;
    s.rankTop = 14.5;
    s.tenSqueeze = 1.0;
    s.rankTracking = -1.0;
    s.black = Colour::hex(0x1E2B3C);
    s.red = Colour::hex(0xE5383B);
    s.smallHeight = 22.0;
    s.smallEdge = 79.0;
    s.smallTop = 15.0;
    s.bigHeight = 48.0;
    s.bigCentreY = 92.0;
    s.suitGradient = true;
    s.court = CourtKind::Single;
    return s;
}

FaceStyle makeVintage() {
    FaceStyle s;
    s.face = 4;
    s.name = "Vintage";
    s.paperTop = Colour::hex(0xF8F0DC);
    s.paperBottom = Colour::hex(0xEEDFBE);
    s.border = Colour::hex(0x6B4E2E, 0.85);
    s.frameLines = 1;
    s.frameLine = Colour::hex(0xA8875A, 0.9);
    s.rankFont = "vintage";
    s.rankCap = 25.0;
    s.rankLeft = 11.5;
    s.rankTop = 15.0;
    s.tenSqueeze = 0.94;  // Bookman's wide digits, kept clear of the small suit
    s.rankTracking = -1.5;
    s.black = Colour::hex(0x141414);
    s.red = Colour::hex(0xC4261D);
    s.smallHeight = 22.0;
    s.smallEdge = 79.0;
    s.smallTop = 15.5;
    s.bigHeight = 50.0;
    s.bigCentreY = 92.0;
    s.suitOutline = true;
    s.court = CourtKind::DoubleHeaded;
    return s;
}

FaceStyle makeRoyal() {
    FaceStyle s;
    s.face = 5;
    s.name = "Royal";
    s.paperTop = Colour::hex(0xFFFFFF);
    s.paperBottom = Colour::hex(0xFAF6EC);
    s.border = Colour::hex(0x7A6220, 0.85);
    s.frameLines = 2;
    s.frameLine = Colour::hex(0xC9A03A);
    s.rankFont = "royal";
    s.rankCap = 26.0;
    s.rankLeft = 11.5;
    s.rankTop = 14.5;
    s.tenSqueeze = 1.0;
    s.rankTracking = -1.0;
    s.black = Colour::hex(0x151515);
    s.red = Colour::hex(0xB3122A);
    s.smallHeight = 22.0;
    s.smallEdge = 79.0;
    s.smallTop = 15.0;
    s.bigHeight = 50.0;
    s.bigCentreY = 92.0;
    s.suitGoldRim = true;
    s.court = CourtKind::DoubleHeaded;
    return s;
}

FaceStyle makeEasyView() {
    FaceStyle s;
    s.face = 6;
    s.name = "Easy View";
    s.paperTop = Colour::hex(0xFFFFFF);
    s.paperBottom = Colour::hex(0xF6F7F8);
    s.border = Colour::hex(0x5E6872, 0.8);
    s.rankFont = "easy";
    s.rankCap = 31.0;
    s.rankLeft = 8.0;
    s.rankTop = 13.0;
    s.tenSqueeze = 1.0;
    s.rankTracking = -1.5;
    s.black = Colour::hex(0x0E0E0E);
    s.red = Colour::hex(0xE0101E);
    s.smallHeight = 26.0;
    s.smallEdge = 85.0;
    s.smallTop = 13.5;
    s.bigHeight = 58.0;
    s.bigCentreY = 130.0 - 29.0;  // the big suit stands on y 130
    s.court = CourtKind::Single;
    return s;
}

}  // namespace

const FaceStyle& FaceStyle::get(int face) {
    static const FaceStyle styles[] = {makeClassic(),  makeLargeIndex(), makeModern(),
                                       makeVintage(), makeRoyal(),      makeEasyView()};
    if (face < 1 || face > 6) {
        face = 1;
    }
    return styles[face - 1];
}

}  // namespace assetgen
