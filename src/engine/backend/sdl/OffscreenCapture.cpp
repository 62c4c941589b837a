#include "engine/backend/sdl/OffscreenCapture.h"

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/scene/Director.h"

namespace engine {

OffscreenCapture::OffscreenCapture(int width, int height) : m_renderer(SdlRenderer::createOffscreen(width, height)) {}

OffscreenCapture::~OffscreenCapture() = default;

bool OffscreenCapture::capture(Image& out) {
    if (!m_renderer) {
        log("OffscreenCapture: no off-screen target");
        return false;
    }
    Director* director = Director::getInstance();
    Renderer* previous = director->getRenderer();
    director->setRenderer(m_renderer.get());
    director->renderScene();
    director->setRenderer(previous);
    return m_renderer->readPixels(out);
}

bool OffscreenCapture::captureToPNG(const std::string& path) {
    Image image;
    return capture(image) && image.saveToPNG(path);
}

}  // namespace engine
