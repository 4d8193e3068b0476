/*
 * Loads the puzzle pool on the first request, keeps either it or the failure's message, and picks
 * a day's entry by remainder.
 */
#include "content/DailyPool.h"

#include "content/LevelFile.h"

#include <utility>

DailyPool::DailyPool(std::filesystem::path path) : path(std::move(path)) {}

int DailyPool::EntryFor(int day, int size) {
    // The remainder takes the sign of the day: day -1 with size 10 gives -1, then entry 9.
    const int entry = day % size;
    return entry < 0 ? entry + size : entry;
}

std::optional<WordLevel> DailyPool::PuzzleFor(int day) {
    if (!pool && !failed) {
        try {
            if (path.empty()) {
                throw LevelFile::Error("no daily pool was given");
            }
            pool = LevelFile::Load(path);
        } catch (const std::exception& error) {
            // Read once: a pool that failed is not read again every tap.
            failed = true;
            fault = error.what();
        }
    }
    // An empty pool must stop here, before EntryFor divides by its size.
    if (!pool || pool->data.empty()) {
        return std::nullopt;
    }
    return pool->data[static_cast<std::size_t>(EntryFor(day, static_cast<int>(pool->data.size())))];
}
