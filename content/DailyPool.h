#pragma once

#include "content/LevelDataBase.h"

#include <filesystem>
#include <optional>
#include <string>

// The pool of daily puzzles, a level file read the first time a puzzle is asked for, so a
// start that never opens the daily never reads it. Day d plays entry d mod size (the
// non-negative remainder, so days before 1970 count too): every player on that date gets
// the same wheel. A pool that is missing or cannot be read offers no puzzle, and says why.
class DailyPool {
public:
    explicit DailyPool(std::filesystem::path path);

    // The puzzle of the day numbered `day`, or none when the pool cannot be read.
    std::optional<WordLevel> PuzzleFor(int day);
    // True until a read has failed.
    bool Available() const { return !failed; }
    // Why the last read failed, or "".
    const std::string& Fault() const { return fault; }
    // The entry a day plays in a pool of `size` entries (size > 0).
    static int EntryFor(int day, int size);

private:
    std::filesystem::path path;
    std::optional<LevelDataBase> pool;
    bool failed = false;
    std::string fault;
};
