// letterwheel-icon: renders the application's icon to a PNG file at a given size, with the
// game's own art and SDL renderer (no window: a software renderer on a surface), or writes
// the same primitives as an SVG document. The build runs it for the hicolor theme's sizes
// and its scalable icon.

#include "art/GameArt.h"
#include "platform/ArtRegistry.h"
#include "platform/DrawList.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlRenderer.h"
#include "tools/AppIcon.h"
#include "tools/PngFile.h"
#include "tools/SvgFile.h"

#include <SDL.h>
#include <charconv>
#include <cstring>
#include <exception>
#include <iostream>
#include <string>
#include <string_view>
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

constexpr const char* kUsage =
    "Usage: letterwheel-icon FILE.png SIZE    the icon drawn at SIZE pixels (16 to 1024)\n"
    "       letterwheel-icon FILE.svg [SIZE]  the icon as SVG, SIZE pixels nominal (256)\n";
// The scalable icon's nominal size: the largest fixed one, so its shadows match that one's.
constexpr int kSvgSize = 256;

bool ReadSize(const char* text, int& size) {
    const char* end = text + std::strlen(text);
    const auto [stop, error] = std::from_chars(text, end, size);
    return error == std::errc() && stop == end && size >= 16 && size <= 1024;
}

bool EndsWith(std::string_view text, std::string_view ending) {
    return text.size() >= ending.size() && text.substr(text.size() - ending.size()) == ending;
}
} // namespace

int main(int argc, char** argv) {
    const bool svg = argc >= 2 && EndsWith(argv[1], ".svg");
    int size = svg ? kSvgSize : 0;
    const bool sized = argc == 3 && ReadSize(argv[2], size);
    if (!(svg ? argc == 2 || sized : sized)) {
        std::cerr << kUsage;
        return 2;
    }
    try {
        ArtRegistry art;
        GameArt::AddTo(art);
        DrawList list;
        AppIcon::Paint(art, list, static_cast<float>(size));
        bool written = false;
        if (svg) {
            written =
                SvgFile::Write(argv[1], list, static_cast<float>(size), static_cast<float>(size));
        } else {
            const auto pixels = AppIcon::Unblend(Draw(list, size, Color::Hex(0x000000)),
                                                 Draw(list, size, Color::Hex(0xFFFFFF)));
            written = PngFile::Write(argv[1], size, size, pixels.data());
        }
        if (!written) {
            std::cerr << "letterwheel-icon: cannot write '" << argv[1] << "'\n";
            return 1;
        }
    } catch (const std::exception& error) {
        std::cerr << "letterwheel-icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
