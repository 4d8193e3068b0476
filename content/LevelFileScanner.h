#pragma once

#include "content/LevelDataBase.h"

#include <optional>
#include <string_view>

// The quick way through a level file: one pass over the bytes straight into the level list,
// for a file in the plain shape the pack is written in (the three lists of each level and
// nothing else, words without escapes) whose every level the board can play. Anything else
// gives none, and the full reader (LevelFile) reads it again, to say exactly what is wrong
// or to take what this one leaves to it: what this accepts, that reads the same.
class LevelFileScanner {
public:
    static std::optional<LevelDataBase> Read(std::string_view text);
};
