#pragma once

#include "content/LevelFile.h"

#include <cstddef>
#include <string>

// The pack the game ships, read once per test program.
inline const LevelDataBase& ShippedPack() {
    static const LevelDataBase pack =
        LevelFile::Load(std::string(LW_SOURCE_DIR) + "/assets/levels.json");
    return pack;
}

// Runner lines spelling the answers of the pack's `level` in order, leaving the last one
// unspelled when asked to.
inline std::string SpellAnswers(int level, bool allButLast = false) {
    const auto& answers = ShippedPack().data.at(static_cast<std::size_t>(level - 1)).stringData;
    std::string script;
    for (std::size_t k = 0; k + (allButLast ? 1 : 0) < answers.size(); ++k) {
        script += "spell " + answers[k] + "\n";
    }
    return script;
}
