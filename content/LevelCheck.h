#pragma once

#include "content/WordLevel.h"

#include <string>

// What the board relies on in a level's content. The board itself never checks it: a level
// that breaks one of these rules could not be completed, or would break the saved progress.
class LevelCheck {
public:
    // The first fault of the level in words for the author, or empty when it is sound.
    static std::string Fault(const WordLevel& level);
};
