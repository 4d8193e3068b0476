#pragma once

#include <nlohmann/json_fwd.hpp>

class Game;

// Where a player can press the screen's named controls now: for every name a script's
// click takes whose control is shown, enabled and not covered by another layer, its hit
// area as [x, y, width, height] in the drawn frame's pixels from the top left; and
// `tile/K` for each wheel tile a finger can reach, in the order of the wheel. A control in
// a scrolled list counts with the part of it the list's view shows.
class ControlRects {
public:
    static nlohmann::json Collect(Game& game);
};
