// letterwheel-icon: renders the application's icon to a PNG file at a given size, with the
// game's own art and SDL renderer (no window: a software renderer on a surface). The build
// runs it for the hicolor theme's sizes.

#include "art/GameArt.h"
#include "platform/ArtRegistry.h"
#include "platform/DrawList.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlRenderer.h"
#include "tools/AppIcon.h"
#include "tools/PngFile.h"

#include <SDL.h>
#include <charconv>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <vector>

namespace {
std::vector<std::uint32_t> Draw(const DrawList& list, int size, Color background) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(size) *
                                      static_cast<std::size_t>(size));
    {
        SdlRenderer renderer(sdl, FontLocator::Find());
        renderer.Render(list, background);
        SDL_RenderFlush(sdl);
        SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), size * 4);
    }
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
    return pixels;
}
} // namespace

int main(int argc, char** argv) {
    int size = 0;
    if (argc != 3 ||
        std::from_chars(argv[2], argv[2] + std::strlen(argv[2]), size).ec != std::errc() ||
        size < 16 || size > 1024) {
        std::cerr << "Usage: letterwheel-icon FILE.png SIZE (16 to 1024 pixels)\n";
        return 2;
    }
    try {
        ArtRegistry art;
        GameArt::AddTo(art);
        DrawList list;
        AppIcon::Paint(art, list, static_cast<float>(size));
        const auto pixels = AppIcon::Unblend(Draw(list, size, Color::Hex(0x000000)),
                                             Draw(list, size, Color::Hex(0xFFFFFF)));
        if (!PngFile::Write(argv[1], size, size, pixels.data())) {
            std::cerr << "letterwheel-icon: cannot write '" << argv[1] << "'\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "letterwheel-icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
