#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Lays the daily pool out by day. The game plays entry (days since 1970-01-01) mod the
// pool's size, so neighbouring entries must not look alike and no stretch of days may be
// all easy or all hard: the entries are cut into bands by difficulty, and every kBands
// days take one entry of each band, in an order drawn afresh each time. Nothing depends on
// the standard library's shuffles or containers: the same entries and seed give the same
// order everywhere.
class DailyOrder {
public:
    struct Entry {
        std::string letters;              // the wheel, sorted; no two entries share it
        std::vector<std::string> answers; // sorted
        int difficulty = 0;               // higher is harder
    };

    static constexpr std::size_t kBands = 10;
    // No entry looks like any of the days this close before it.
    static constexpr std::size_t kSpacing = 7;

    // Wheels that differ in one letter, or levels sharing three answers.
    static bool NearDuplicates(const Entry& a, const Entry& b);

    // The entries' indices in day order.
    static std::vector<std::size_t> Arrange(const std::vector<Entry>& entries, std::uint64_t seed);
};
