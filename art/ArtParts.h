#pragma once

#include "platform/ArtCanvas.h"

#include <string_view>

// Pieces the game's pictures share, so buttons, cards and coins are lit alike.
class ArtParts {
public:
    // Gives a shape the soft shadow of a raised thing: at most 2 px down, 3 px of blur.
    static DrawCommand& Lift(DrawCommand& shape);
    // A shape with a shadow and a top-to-bottom gradient; the fill is returned for more.
    static DrawCommand& Raised(ArtCanvas& c, Vec2 at, Vec2 size, float radius, Color top,
                               Color bottom);
    // A faint light band across the top half of a pill or card centred on the canvas.
    static void Highlight(ArtCanvas& c, Vec2 size, float radius);
    static void Coin(ArtCanvas& c, Vec2 at, float diameter);
    static void Star(ArtCanvas& c, Vec2 at, float size, Color fill, Color rim);
    // Rays around `at`, reaching `reach` pixels.
    static void Burst(ArtCanvas& c, Vec2 at, float reach, int rays, Color color);
    // Text with a rim of `rim` around it and a soft drop.
    static void OutlinedText(ArtCanvas& c, Vec2 at, std::string_view text, float fontPixels,
                             Color fill, Color rim);
};
