#pragma once

#include <vector>

namespace assetgen {

class Surface;

/// Encodes an opaque picture as baseline JPEG with libjpeg (the engine's Image writes PNG only).
class JpegWriter {
public:
    /// JPEG bytes of `surface` (alpha is ignored: draw opaque pictures); empty on failure.
    /// `quality` is libjpeg's 1..100 scale.
    static std::vector<unsigned char> encode(const Surface& surface, int quality = 90);
};

}  // namespace assetgen
