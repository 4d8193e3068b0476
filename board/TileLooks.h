#pragma once

#include "platform/Color.h"

#include <string>

// Face images and letter inks of a tile in each of its roles; the wheel also marks the
// chosen tiles. The board's layout sets them.
struct TileLooks {
    std::string wheel = "tile";
    std::string wheelSelected = "tile/selected";
    std::string preview = "tile";
    std::string cell = "tile/square";
    Color wheelInk = Color::Hex(0x2b2d42);
    Color selectedInk = Color::White();
    Color previewInk = Color::Hex(0x2b2d42);
    Color cellInk = Color::Hex(0x2b2d42);
};
