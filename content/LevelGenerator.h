#pragma once

#include "content/LevelDataBase.h"
#include "content/WordFilter.h"
#include "content/WordIndex.h"
#include "content/WordLists.h"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Makes levels from word lists. Answers are the most frequent content words with a
// dictionary sense that a wheel spells; every other real word it spells is a bonus word.
// Each wheel holds the letters of one answer, a base form where the wheel allows, and no
// wheel comes twice. Along the levels the wheels grow from three or four letters to
// mostly seven, the answers grow in number and length and become rarer; no word is an
// answer in more than kMaxLevelsPerAnswer levels, and no level's answers all stand inside
// another's. Level n is the same whatever the count asked for, so a longer pack starts
// with a shorter one, and the same seed gives the same levels. The daily pool is made
// after the levels, by the same rules, of the wheels they leave.
class LevelGenerator {
public:
    static constexpr int kChapterSize = 8;
    static constexpr std::size_t kMinWordLength = WordFilter::kMinLength;
    static constexpr std::size_t kMinWheel = 3;
    static constexpr std::size_t kMaxWheel = 7;
    static constexpr int kMinAnswers = 3;
    static constexpr int kMaxAnswers = 12;
    // Answers come from the words ranked this high or higher in the frequency list.
    static constexpr int kAnswerRanks = 30000;
    // The levels over which the wheels, answer counts, lengths and rarity ramp up.
    static constexpr int kRampLevels = 6000;
    // 1 % of the ramp's levels.
    static constexpr int kMaxLevelsPerAnswer = kRampLevels / 100;

    // The daily pool's wheels: this many letters, none a level's wheel, with the answers
    // of a wheel of this size in the middle of the pack.
    static constexpr std::size_t kDailyWheel = 6;
    static constexpr int kDailyMinAnswers = 6;
    static constexpr int kDailyMaxAnswers = 10;
    static constexpr int kDailyAnswerRanks = 50000;

    explicit LevelGenerator(const WordLists& lists);

    // Throws std::runtime_error when the lists run out of distinct wheels.
    // `progress` hears the number of levels done after each level.
    LevelDataBase Generate(std::uint64_t seed, int count,
                           const std::function<void(int)>& progress = {}) const;

    struct Content {
        LevelDataBase levels;
        LevelDataBase daily; // in day order, see DailyOrder
    };
    // The same levels, then a daily pool of `dailyCount` entries from the wheels they leave.
    // `progress` hears the levels and then the daily entries done, counted on from `count`.
    Content GenerateWithDaily(std::uint64_t seed, int count, int dailyCount,
                              const std::function<void(int)>& progress = {}) const;

    std::size_t WheelCount() const;

private:
    struct Wheel {
        std::string letters; // sorted
        int difficulty = 0;  // median rank of the answers it would have unused
        bool base = false;   // a word of the whole wheel is a base form
    };

    // Looks strings up by std::string_view without making a string.
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };

    int RankOf(std::string_view word) const { return ranks.find(word)->second; }
    bool IsBaseForm(std::string_view word) const { return baseForms.contains(word); }

    WordFilter filter;
    // Of the words that may be answers, 1 for the most frequent word of the list.
    std::unordered_map<std::string, int, Hash, std::equal_to<>> ranks;
    std::unordered_set<std::string, Hash, std::equal_to<>> baseForms;
    std::vector<Wheel> WheelsOf(const std::vector<std::string>& words,
                                const WordIndex& index) const;

    WordIndex common;      // the words that may be answers
    WordIndex dailyCommon; // the words that may be answers in the daily pool
    WordIndex every;       // every accepted word
    // By wheel size, easiest first.
    std::vector<std::vector<Wheel>> wheels;
    std::vector<Wheel> dailyWheels; // of kDailyWheel letters, base forms first, then easiest
};
