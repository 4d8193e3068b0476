#pragma once

#include "content/LevelDataBase.h"

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

// The level file: {"levels": [{"answers": [...], "extra": [...], "bonus": [...]}, ...]},
// answers, extra and bonus being stringData, otherstringData and stringBonus of each level.
// A file the board could not play is refused as a whole, with a message naming the file,
// the level (1-based) and the fault, or the line and column of a syntax error.
class LevelFile {
public:
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static LevelDataBase Load(const std::filesystem::path& path);
    // `name` starts every message, as the file's path does for Load.
    static LevelDataBase Parse(std::string_view text, std::string_view name);
    // One level a line, so a regenerated pack diffs level by level.
    static std::string ToJson(const LevelDataBase& levels);
};
