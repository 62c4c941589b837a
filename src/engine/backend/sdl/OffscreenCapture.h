#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class SdlRenderer;

/// Renders the Director's running scene into an off-screen surface and hands back the pixels or
/// writes them as PNG: the frame capture of headless tests, the demo and the benchmark. Needs no
/// display (SDL's software renderer). The Director's own renderer is restored after each
/// capture; the frame loop is not advanced (step it with the TestHarness first).
class OffscreenCapture {
public:
    /// A target of width × height pixels; the design area is fitted in show-all.
    OffscreenCapture(int width, int height);
    ~OffscreenCapture();
    OffscreenCapture(const OffscreenCapture&) = delete;
    OffscreenCapture& operator=(const OffscreenCapture&) = delete;

    /// False when SDL could not make the surface (logged).
    bool isValid() const { return m_renderer != nullptr; }
    /// Renders the running scene once and copies the pixels into `out`.
    bool capture(Image& out);
    /// Renders and writes a PNG to `path` (a full path).
    bool captureToPNG(const std::string& path);
    SdlRenderer* getRenderer() const { return m_renderer.get(); }

private:
    std::unique_ptr<SdlRenderer> m_renderer;
};

}  // namespace engine
