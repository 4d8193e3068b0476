#pragma once

#include <cstdint>
#include <vector>

class ArtRegistry;
class DrawList;
struct Vec2;

// The application's icon, made of the game's own pictures: the wheel on the teal-to-indigo
// backdrop, a word being spelled across its tiles.
class AppIcon {
public:
    // The icon's primitives for a square of `size` pixels.
    static void Paint(const ArtRegistry& art, DrawList& list, float size);

    // Straight-alpha ARGB8888 pixels from the same picture drawn over black and over white:
    // what shows through tells each pixel's coverage, for renderers that always draw on an
    // opaque background.
    static std::vector<std::uint32_t> Unblend(const std::vector<std::uint32_t>& onBlack,
                                              const std::vector<std::uint32_t>& onWhite);
};
