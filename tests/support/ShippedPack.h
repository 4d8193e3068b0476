#pragma once

#include "content/LevelFile.h"

#include <string>

// The pack the game ships, read once per test program: for the tests that hold the pack
// itself to what the board needs. Tests that play use FixturePack.h.
inline const LevelDataBase& ShippedPack() {
    static const LevelDataBase pack =
        LevelFile::Load(std::string(LW_SOURCE_DIR) + "/assets/levels.json");
    return pack;
}

// The daily pool the game ships, in the same format.
inline const LevelDataBase& ShippedDaily() {
    static const LevelDataBase daily =
        LevelFile::Load(std::string(LW_SOURCE_DIR) + "/assets/daily.json");
    return daily;
}
