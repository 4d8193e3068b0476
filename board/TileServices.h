#pragma once

#include "board/TileLooks.h"
#include "platform/Vec.h"

#include <array>
#include <functional>
#include <string>

class SoundManger;
class Tweener;

// What tiles and slots use of the board they stand on, handed to each by the pool that
// makes it: the tweener of their reveals, the sound of a letter coming into view, the
// sparkle, their looks, and the tag that marks a slot's hit area.
struct TileServices {
    Tweener& tweener;
    SoundManger& sounds;
    // The sparkle of a letter coming into view; none set, no sparkle.
    std::function<void(Vec3 position, float scale, int count)> sparkle;
    std::array<std::string, 2> charbgs; // cell backgrounds: plain, bonus coin
    TileLooks looks;
    std::string slotTag;
};
