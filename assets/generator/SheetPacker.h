#pragma once

#include <string>
#include <vector>

#include "Surface.h"

namespace assetgen {

/// Packs named pictures into one sprite sheet and writes its frame list in the engine's format
/// 2 (assets/SPRITESHEET_FORMAT.md). Rectangles are placed by stb_rect_pack, with `padding`
/// transparent pixels around every picture, on the smallest power-of-two texture (at most
/// maxSize × maxSize) that holds them all. Fully transparent borders are trimmed unless a
/// picture is added untrimmed (nine-slice pictures must be); the frame keeps its original size
/// as sourceSize and the trim as its offset, so sprites place it as if it were whole.
///
/// A packer takes the drawing scale current when it is made (Surface::drawingScale): at 2 its
/// pictures are stored with twice the pixels, padding and largest sheet side, every number of
/// the frame list is in the sheet's pixels, and the metadata's `scale` (2) tells the engine to
/// divide them by 2 for points. A picture of another scale is redrawn at the packer's.
class SheetPacker {
public:
    struct Frame {
        std::string name;
        Surface picture;      // the whole original picture
        PixelRect trim;       // the part stored in the sheet, in the picture's pixels
        int x = 0;            // where the trimmed part lies in the sheet
        int y = 0;
    };

    /// `padding` and `maxSize` in pixels at scale 1.
    explicit SheetPacker(int padding = 2, int maxSize = 2048)
        : m_scale(Surface::drawingScale()), m_padding(padding * m_scale), m_maxSize(maxSize * m_scale) {}

    /// Adds a picture; a name given twice keeps the last picture.
    void add(const std::string& name, Surface picture, bool trim = true);

    /// Places every frame. False (with a message) when they do not fit the largest sheet.
    bool pack();

    /// Sheet size in pixels.
    int width() const { return m_width; }
    int scale() const { return m_scale; }
    int height() const { return m_height; }
    const std::vector<Frame>& frames() const { return m_frames; }

    /// The sheet picture (after pack()), one pixel a point whatever the scale: its pixels are
    /// the stored ones.
    Surface compose() const;
    /// The frame list (after pack()), frames sorted by name.
    std::string plist(const std::string& textureFileName) const;

private:
    bool tryPack(int width, int height);

    int m_scale;
    int m_padding;
    int m_maxSize;
    int m_width = 0;
    int m_height = 0;
    std::vector<Frame> m_frames;
};

}  // namespace assetgen
