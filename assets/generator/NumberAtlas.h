#pragma once

#include <string>

#include "Surface.h"

namespace assetgen {

class FontSet;

/// The char map of the win dialog's beaten-players figure ("rank_beat", written "%d:"): one row
/// of 11 cells of kItemWidth × kItemHeight pixels holding '0'..'9' and, in the cell of ':' (the
/// character after '9'), a percent sign. Start character '0'.
///
/// Bold gold lettering with a dark outline in the font role "modern", the colours of GameScene's
/// gold digits. Every glyph stands on one baseline and shares one gradient, so a number reads as
/// one line; each is centred by its ink in its cell and keeps a transparent border of at least
/// one pixel, so neighbouring cells never bleed into each other when the atlas is scaled. The
/// percent sign is narrowed to the cell width, never shortened.
class NumberAtlas {
public:
    static constexpr const char* kFile = "fonts/win_rank_num.png";
    static constexpr int kItemWidth = 34;
    static constexpr int kItemHeight = 48;
    static constexpr char kStartChar = '0';
    static constexpr const char* kCharacters = "0123456789:";

    explicit NumberAtlas(const FontSet& fonts) : m_fonts(fonts) {}

    /// The char map picture (11 × kItemWidth by kItemHeight).
    Surface draw() const;
    /// Writes "<folder>/fonts/win_rank_num.png" (AssetFile: encrypted unless plain); false (with
    /// a message) when the font role is missing or the file cannot be written.
    bool write(const std::string& folder) const;

private:
    const FontSet& m_fonts;
};

}  // namespace assetgen
