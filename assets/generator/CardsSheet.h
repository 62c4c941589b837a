#pragma once

#include <string>
#include <vector>

namespace assetgen {

class FontSet;
class SheetPacker;

/// The "cards" sprite sheet: 24 backs, and for each of the 6 faces its background, the rank
/// indexes in black and red, the small and big suits and (all faces but 2) the court pictures.
///
/// Every element is drawn in the card image's coordinates, inside a frame that the card sprite
/// places at the element's anchor (CardLayout); the packer trims the empty part of each frame
/// and keeps the frame's size as its original size, so nothing moves.
class CardsSheet {
public:
    explicit CardsSheet(const FontSet& fonts) : m_fonts(fonts) {}

    /// Adds every frame of the sheet to `packer`.
    void build(SheetPacker& packer) const;

    /// The frame names, in drawing order (backs, then face by face).
    static std::vector<std::string> frameNames();

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
