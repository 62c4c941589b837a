#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

/// Decoded pixels in RGBA8, straight (not premultiplied) alpha, rows top to bottom.
///
/// Files are read through FileUtils (search paths and the data-decode hook apply), then through
/// ImageCrypto for the extensions it was enabled for, then decoded by content: PNG and JPEG.
/// A plain value type; safe to build on the texture loader's worker thread.
class Image {
public:
    Image() = default;

    /// False (and a log line naming the file and the reason) when the file is missing, empty or
    /// not a PNG or JPEG; the image is then empty.
    bool initWithImageFile(const std::string& name);
    /// Decodes an encoded PNG or JPEG held in memory; `sourceName` only appears in log lines.
    bool initWithImageData(const unsigned char* data, std::size_t size, const std::string& sourceName = "");
    /// Takes `width * height * 4` bytes of RGBA8; false when the sizes disagree.
    bool initWithRawData(int width, int height, std::vector<std::uint8_t> rgba);
    /// A width × height image filled with one colour.
    bool initWithColor(int width, int height, const Color4B& color);

    bool isValid() const { return m_width > 0 && m_height > 0; }
    int getWidth() const { return m_width; }
    int getHeight() const { return m_height; }
    const std::vector<std::uint8_t>& getData() const { return m_data; }
    std::vector<std::uint8_t>& getData() { return m_data; }

    /// The pixel at (x, y), x right and y down from the top-left corner; transparent black outside.
    Color4B getPixel(int x, int y) const;
    void setPixel(int x, int y, const Color4B& color);
    /// Fills a rectangle (clipped to the image), y down from the top.
    void fillRect(int x, int y, int width, int height, const Color4B& color);

    /// PNG bytes of the image; empty on failure.
    std::vector<unsigned char> encodePNG() const;
    /// Writes a PNG to `path` (a full path); false with a log line on failure.
    bool saveToPNG(const std::string& path) const;

private:
    bool decodePNG(const unsigned char* data, std::size_t size, const std::string& sourceName);
    bool decodeJPEG(const unsigned char* data, std::size_t size, const std::string& sourceName);

    int m_width = 0;
    int m_height = 0;
    std::vector<std::uint8_t> m_data;
};

}  // namespace engine
