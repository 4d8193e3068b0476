#pragma once

#include "platform/Color.h"

// The game's colours, shared by the art and the layout so that everything on screen
// belongs together.
struct Palette {
    static constexpr Color teal = Color::Hex(0x14828F);   // background, top
    static constexpr Color indigo = Color::Hex(0x2E2A78); // background, bottom
    static constexpr Color ink = Color::Hex(0x25304A);    // letters and icons
    static constexpr Color inkSoft = Color::Hex(0x5A6684);
    static constexpr Color paper = Color::Hex(0xFFFFFF);
    static constexpr Color paperShade = Color::Hex(0xE9EDF4); // bottom of white surfaces
    static constexpr Color accent = Color::Hex(0xFF8A3D);     // selection, link line
    static constexpr Color accentDeep = Color::Hex(0xF06A24);
    static constexpr Color gold = Color::Hex(0xFFC43D); // coins and rewards
    static constexpr Color goldDeep = Color::Hex(0xE39619);
    static constexpr Color goldLight = Color::Hex(0xFFE38A);
    static constexpr Color good = Color::Hex(0x2FBF71);  // a found word
    static constexpr Color wrong = Color::Hex(0xE5484D); // a wrong word
    static constexpr Color again = Color::Hex(0x4C8DF6); // a word found before
    static constexpr Color locked = Color::Hex(0x9AA3B5);
};
