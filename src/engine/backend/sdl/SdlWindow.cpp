#include "engine/backend/sdl/SdlWindow.h"

#include <SDL.h>

#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Log.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/render/Image.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

KeyCode mapKey(SDL_Keycode key, Uint16 modifiers) {
    if (key == SDLK_z && (modifiers & KMOD_CTRL) != 0) {
        return KeyCode::Undo;
    }
    if (key >= SDLK_a && key <= SDLK_z) {
        return (modifiers & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) == 0 ? letterKey(static_cast<char>(key)) : KeyCode::None;
    }
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_MENU: return KeyCode::Menu;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        default: return KeyCode::None;
    }
}

}  // namespace

std::unique_ptr<SdlWindow> SdlWindow::create(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        log("SdlWindow: no display: %s", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SdlWindow> window(new SdlWindow());
    window->m_window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                        SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (window->m_window == nullptr) {
        log("SdlWindow: cannot open a window: %s", SDL_GetError());
        return nullptr;  // the destructor quits the subsystem
    }
    window->m_sdlRenderer =
        SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (window->m_sdlRenderer == nullptr) {
        window->m_sdlRenderer = SDL_CreateRenderer(window->m_window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (window->m_sdlRenderer == nullptr) {
        log("SdlWindow: cannot make a renderer: %s", SDL_GetError());
        return nullptr;
    }
    window->m_renderer = SdlRenderer::createForWindow(window->m_window, window->m_sdlRenderer);
    if (!window->m_renderer) {
        return nullptr;
    }
    return window;
}

SdlWindow::~SdlWindow() {
    Director* director = Director::getInstance();
    if (m_renderer && director->getRenderer() == m_renderer.get()) {
        director->setRenderer(nullptr);
    }
    m_renderer.reset();
    if (m_sdlRenderer != nullptr) {
        SDL_DestroyRenderer(m_sdlRenderer);
    }
    if (m_window != nullptr) {
        SDL_DestroyWindow(m_window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlWindow::attach() {
    Director::getInstance()->setRenderer(m_renderer.get());
    updateFrameSize();
}

void SdlWindow::updateFrameSize() {
    int w = 0;
    int h = 0;
    SDL_GetRendererOutputSize(m_sdlRenderer, &w, &h);
    Director::getInstance()->setFrameSize(Size(static_cast<float>(w), static_cast<float>(h)));
}

bool SdlWindow::pumpEvents() {
    Director* director = Director::getInstance();
    // Mouse positions come in window coordinates; frame pixels differ on high-density screens.
    int windowW = 1;
    int windowH = 1;
    int outputW = 1;
    int outputH = 1;
    SDL_GetWindowSize(m_window, &windowW, &windowH);
    SDL_GetRendererOutputSize(m_sdlRenderer, &outputW, &outputH);
    const float kx = windowW > 0 ? static_cast<float>(outputW) / static_cast<float>(windowW) : 1.0f;
    const float ky = windowH > 0 ? static_cast<float>(outputH) / static_cast<float>(windowH) : 1.0f;

    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        switch (event.type) {
            case SDL_QUIT:
                m_closed = true;
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT && !m_mouseDown) {
                    m_mouseDown = true;
                    director->queueTouch(TouchPhase::Began, 0,
                                         Vec2(static_cast<float>(event.button.x) * kx, static_cast<float>(event.button.y) * ky));
                }
                break;
            case SDL_MOUSEMOTION:
                if (m_mouseDown) {
                    director->queueTouch(TouchPhase::Moved, 0,
                                         Vec2(static_cast<float>(event.motion.x) * kx, static_cast<float>(event.motion.y) * ky));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT && m_mouseDown) {
                    m_mouseDown = false;
                    director->queueTouch(TouchPhase::Ended, 0,
                                         Vec2(static_cast<float>(event.button.x) * kx, static_cast<float>(event.button.y) * ky));
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                if (event.key.keysym.sym == SDLK_F11 && event.type == SDL_KEYDOWN && event.key.repeat == 0) {
                    toggleFullscreen();
                    break;
                }
                const KeyCode code = mapKey(event.key.keysym.sym, event.key.keysym.mod);
                if (code != KeyCode::None && event.key.repeat == 0) {
                    director->queueKey(code, event.type == SDL_KEYDOWN);
                }
                break;
            }
            case SDL_DROPFILE:
                if (event.drop.file != nullptr) {
                    const std::string path = event.drop.file;
                    SDL_free(event.drop.file);
                    if (m_onDropFile) m_onDropFile(path);
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    updateFrameSize();
                } else if (event.window.event == SDL_WINDOWEVENT_MINIMIZED) {
                    if (m_onBackground) m_onBackground();
                } else if (event.window.event == SDL_WINDOWEVENT_RESTORED) {
                    if (m_onForeground) m_onForeground();
                } else if (event.window.event == SDL_WINDOWEVENT_LEAVE && m_mouseDown) {
                    m_mouseDown = false;
                    int x = 0;
                    int y = 0;
                    SDL_GetMouseState(&x, &y);
                    director->queueTouch(TouchPhase::Cancelled, 0,
                                         Vec2(static_cast<float>(x) * kx, static_cast<float>(y) * ky));
                }
                break;
            default:
                break;
        }
    }
    return !m_closed;
}

void SdlWindow::toggleFullscreen() {
    const bool fullscreen = (SDL_GetWindowFlags(m_window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (SDL_SetWindowFullscreen(m_window, fullscreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        log("SdlWindow: cannot switch full screen: %s", SDL_GetError());
    }
    updateFrameSize();
}

void SdlWindow::captureNextFrameToPNG(const std::string& path) {
    m_capturePath = path;
    m_renderer->captureNextFrame();
}

void SdlWindow::finishCapture() {
    if (m_capturePath.empty()) {
        return;
    }
    Image image;
    if (m_renderer->readPixels(image)) {
        if (!image.saveToPNG(m_capturePath)) {
            log("SdlWindow: cannot write %s", m_capturePath.c_str());
        }
        m_capturePath.clear();
    }
}

void SdlWindow::run() {
    attach();
    Director* director = Director::getInstance();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (pumpEvents() && !director->isEndRequested()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        const double dt = static_cast<double>(now - last) / frequency;
        last = now;
        director->mainLoop(static_cast<float>(dt));
        finishCapture();
        const double interval = director->getAnimationInterval();
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (spent < interval) {
            SDL_Delay(static_cast<Uint32>((interval - spent) * 1000.0));
        }
    }
    if (director->isEndRequested()) {
        director->mainLoop(0.0f);  // lets the Director end the running scene
    }
}

}  // namespace engine
