#pragma once

#include "platform/ArtCanvas.h"

#include <string_view>

class ArtRegistry;

// The icons of the game (their names are listed in GameArt.h), drawn in the largest square
// of the box. Ink parts take the given colour; coins, stars and the bulb keep their own.
class GameIcons {
public:
    static void AddTo(ArtRegistry& art);
    // Paints icon `name` centred on `at`, `size` pixels square, inside another picture.
    static void Paint(ArtCanvas& c, std::string_view name, Vec2 at, float size, Color ink);
};
