#pragma once

#include <SDL.h>
#include <stdexcept>
#include <string>

// The window could not be opened (no display, no renderer); the message says why.
struct DisplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The game's window and its renderer. Sizes are in the window's pixels, which on a high
// density display are more than its points.
class SdlWindow {
public:
    struct Settings {
        int width = 540;
        int height = 960;
        bool fullscreen = false;
        bool vsync = true;
        bool software = false; // SDL's software renderer (tests, benchmarks)
        bool hidden = false;
        std::string title = "Letter Wheel";
    };
    static constexpr int kMinimumSize = 160;

    // Starts SDL's video; throws DisplayError.
    explicit SdlWindow(const Settings& settings);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window; }
    SDL_Renderer* Renderer() const { return renderer; }
    bool VsyncActive() const { return vsync; }
    // Why OpenGL was not there and the software renderer draws instead; empty when OpenGL
    // was not asked for or works.
    const std::string& OpenGlFailure() const { return openGlFailure; }
    // The drawable size in pixels.
    void PixelSize(int& w, int& h) const;
    // Pixels per window point (mouse positions come in points).
    float PixelScale() const;
    // The display's refresh rate, 60 when it is unknown.
    int RefreshRate() const;

private:
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool vsync = false;
    std::string openGlFailure;
};
