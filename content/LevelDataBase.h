#pragma once

#include "content/WordLevel.h"

#include <vector>

// The level list, read-only once loaded: level number n is data[n - 1].
struct LevelDataBase {
    std::vector<WordLevel> data;
};
