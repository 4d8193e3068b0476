#pragma once

#include "content/LevelFile.h"

#include <cstddef>
#include <filesystem>
#include <string>

// The small pack the tests play (tests/fixtures/levels.json): seven chapters of levels whose
// words the tests may name, so the shipped pack's words can change under them. Among them:
// level 5's coin word PUSS with the bonus word SUPS, level 7's five bonus words, level 8 a
// chapter's end, level 29's 25 bonus words, level 38's seven letters and twelve answers.
inline std::filesystem::path FixturePackPath() {
    return std::filesystem::path(LW_SOURCE_DIR) / "tests" / "fixtures" / "levels.json";
}

inline const LevelDataBase& FixturePack() {
    static const LevelDataBase pack = LevelFile::Load(FixturePackPath());
    return pack;
}

// The fixture's levels over and over, `count` in all: a map as long as a real pack's.
inline LevelDataBase LongFixturePack(std::size_t count) {
    LevelDataBase pack;
    const auto& levels = FixturePack().data;
    for (std::size_t k = 0; k < count; ++k) {
        pack.data.push_back(levels[k % levels.size()]);
    }
    return pack;
}

// Runner lines spelling the answers of the fixture's `level` in order, leaving the last one
// unspelled when asked to.
inline std::string SpellAnswers(int level, bool allButLast = false) {
    const auto& answers = FixturePack().data.at(static_cast<std::size_t>(level - 1)).stringData;
    std::string script;
    for (std::size_t k = 0; k + (allButLast ? 1 : 0) < answers.size(); ++k) {
        script += "spell " + answers[k] + "\n";
    }
    return script;
}
