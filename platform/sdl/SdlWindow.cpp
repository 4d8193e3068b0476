/*
 * Opens the game's window with a renderer to match, and answers questions about its pixels and
 * display. The constructor first tries an OpenGL window with an accelerated renderer; when that
 * fails, or an X error turns up, it tears both down and goes on to a plain window with the
 * software renderer. The later methods rely on it having either thrown or left both pointers set.
 */
#include "platform/sdl/SdlWindow.h"

#include "platform/sdl/X11ErrorTrap.h"

#include <algorithm>

SdlWindow::SdlWindow(const Settings& settings) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        throw DisplayError(std::string("cannot open a display: ") + SDL_GetError());
    }
    // Nothing here tests depth, and with a depth buffer Mesa's llvmpipe leaves its fast
    // path for rectangles.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    }
    if (settings.hidden) {
        flags |= SDL_WINDOW_HIDDEN;
    }
    const int w = std::max(settings.width, kMinimumSize);
    const int h = std::max(settings.height, kMinimumSize);
    Uint32 rendererFlags = settings.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    if (settings.vsync) {
        rendererFlags |= SDL_RENDERER_PRESENTVSYNC;
    }
    // Made for OpenGL from the start: SDL's OpenGL renderer would otherwise make the window
    // again. Without OpenGL, a plain window takes the software renderer.
    if (!settings.software) {
        // The trap lives only for this block, so it is gone before the plain window below is made.
        const X11ErrorTrap trap;
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, flags | SDL_WINDOW_OPENGL);
        if (window != nullptr) {
            renderer = SDL_CreateRenderer(window, -1, rendererFlags);
        }
        const std::string xError = trap.FirstError(window);
        // A window that failed leaves the renderer null as well, so this covers both failures. The
        // reason is stored before the destroy calls, which could replace SDL's error text.
        if (renderer == nullptr || !xError.empty()) {
            // After an X error the GL state is not to be trusted: start again without it.
            openGlFailure = xError.empty() ? SDL_GetError() : xError;
            if (renderer != nullptr) {
                SDL_DestroyRenderer(renderer);
                renderer = nullptr;
            }
            if (window != nullptr) {
                SDL_DestroyWindow(window);
                window = nullptr;
            }
            rendererFlags = SDL_RENDERER_SOFTWARE;
            // Or SDL would try OpenGL again to show the software renderer's frames.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        }
    }
    // Reached with no window when software was asked for or OpenGL was given up. `flags` never
    // took SDL_WINDOW_OPENGL, which was added only in the call above.
    if (window == nullptr) {
        window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w, h, flags);
        if (window == nullptr) {
            // Copied before the shutdown can change it. A constructor that throws gets no
            // destructor call, so what was started is undone by hand.
            const std::string error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw DisplayError("cannot open a window: " + error);
        }
        renderer = SDL_CreateRenderer(window, -1, rendererFlags);
    }
    SDL_SetWindowMinimumSize(window, kMinimumSize, kMinimumSize);
    if (renderer == nullptr) {
        const std::string error = SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw DisplayError("cannot draw in the window: " + error);
    }
    // The renderer may not grant the vsync it was asked for, so its own report is kept. The zeroed
    // struct makes a failed query read as no vsync.
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
}

SdlWindow::~SdlWindow() {
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::PixelSize(int& w, int& h) const {
    SDL_GetRendererOutputSize(renderer, &w, &h);
}

// Taken from the widths alone: 540 points drawn with 1080 pixels give 2.
float SdlWindow::PixelScale() const {
    int points = 0, pointsH = 0, pixels = 0, pixelsH = 0;
    SDL_GetWindowSize(window, &points, &pointsH);
    PixelSize(pixels, pixelsH);
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

int SdlWindow::RefreshRate() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window);
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return mode.refresh_rate;
    }
    return 60;
}
