#pragma once

#include "content/LevelFile.h"

#include <string>

// The pack the game ships, read once per test program.
inline const LevelDataBase& ShippedPack() {
    static const LevelDataBase pack =
        LevelFile::Load(std::string(LW_SOURCE_DIR) + "/assets/levels.json");
    return pack;
}
