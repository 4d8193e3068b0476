#pragma once

// A hidden window on SDL's dummy video driver with the software renderer: the real SDL
// drawing path, no display needed, pixels read back. With `openGl` it is a window on the
// display instead, drawn by SDL's OpenGL renderer; OpenGl() tells whether it got one.
#include "art/GameArt.h"
#include "platform/ArtRegistry.h"
#include "platform/DrawPass.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "tools/PngFile.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
};

class Offscreen {
public:
    Offscreen(int w, int h, bool openGl = false) {
        ::setenv("SDL_VIDEODRIVER", openGl ? "x11" : "dummy", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        SdlWindow::Settings settings;
        settings.width = w;
        settings.height = h;
        settings.software = !openGl;
        settings.vsync = false;
        settings.hidden = true;
        window = std::make_unique<SdlWindow>(settings);
        renderer = std::make_unique<SdlRenderer>(window->Renderer(), FontLocator::Find());
        GameArt::AddTo(art);
        camera.screenSize = {static_cast<float>(w), static_cast<float>(h)};
    }

    bool OpenGl() const {
        SDL_RendererInfo info{};
        return SDL_GetRendererInfo(window->Renderer(), &info) == 0 &&
               std::string_view(info.name) == "opengl";
    }

    // Draws the scene as the game does and reads the frame back.
    void Draw(const Node& root, Color background = Color::Hex(0x202040)) {
        DrawPass pass(art);
        pass.backdrop = backdrop;
        pass.Build(root, camera, list);
        DrawList(list, background);
    }
    void DrawList(const ::DrawList& l, Color background = Color::Hex(0x202040)) {
        renderer->Render(l, background);
        ReadBack();
    }
    // Reads what the renderer drew last into `pixels`.
    void ReadBack() {
        int w = 0, h = 0;
        window->PixelSize(w, h);
        width = w;
        height = h;
        pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0);
        SDL_RenderReadPixels(window->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(),
                             w * 4);
    }

    Rgba At(int x, int y) const {
        const std::uint32_t p =
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                   static_cast<std::size_t>(x)];
        return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF),
                static_cast<int>(p & 0xFF), static_cast<int>(p >> 24)};
    }
    Rgba AtWorld(float x, float y) const {
        const Vec2 s = camera.WorldToScreen({x, y});
        return At(static_cast<int>(s.x), static_cast<int>(s.y));
    }

    // Writes the frame as a PNG in the build folder; returns the path written.
    std::filesystem::path Save(const std::string& name) const {
        const std::filesystem::path dir = BuildFolder() / "screenshots";
        std::filesystem::create_directories(dir);
        const auto png = dir / (name + ".png");
        if (!PngFile::Write(png, width, height, pixels.data())) {
            throw std::runtime_error("cannot write " + png.string());
        }
        return png;
    }

    // The build folder: LW_BINARY_DIR, or the nearest folder above the test with a CMake cache.
    static std::filesystem::path BuildFolder() {
        if (const char* binary = std::getenv("LW_BINARY_DIR"); binary != nullptr) {
            return binary;
        }
        std::error_code error;
        auto dir = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
        for (; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (std::filesystem::exists(dir / "CMakeCache.txt")) {
                return dir;
            }
        }
        return std::filesystem::temp_directory_path();
    }

    std::string backdrop = "background";
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    ArtRegistry art;
    Camera camera;
    ::DrawList list;
    std::vector<std::uint32_t> pixels;
    int width = 0, height = 0;
};
