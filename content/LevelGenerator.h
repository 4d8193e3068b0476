#pragma once

#include "content/LevelDataBase.h"
#include "content/WordFilter.h"
#include "content/WordIndex.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Makes levels from two word lists: the common words a player knows become the answers,
// every other dictionary word the wheel can spell is a bonus word. Each level's wheel holds
// the letters of one common word, which is always among its answers; wheels grow from three
// or four letters in the first chapters to seven by chapter 20, and no wheel comes twice.
// The same seed gives the same levels.
class LevelGenerator {
public:
    static constexpr int kChapterSize = 8;
    static constexpr std::size_t kMinWordLength = WordFilter::kMinLength;
    static constexpr std::size_t kMinWheel = 3;
    static constexpr std::size_t kMaxWheel = 7;
    static constexpr int kMinAnswers = 3;
    static constexpr int kMaxAnswers = 12;

    // Only words WordFilter lets through are used; see there for the blocklist's form.
    LevelGenerator(const std::vector<std::string>& commonWords,
                   const std::vector<std::string>& bonusWords,
                   const std::vector<std::string>& blocklist);

    // One word a line; throws std::runtime_error naming the file when it cannot be read.
    static std::vector<std::string> ReadWordList(const std::filesystem::path& path);
    // Throws std::runtime_error when the dictionaries run out of distinct wheels.
    // `progress` hears the number of levels done after each level.
    LevelDataBase Generate(std::uint64_t seed, int count,
                           const std::function<void(int)>& progress = {}) const;

    std::size_t WheelCount() const;

private:
    WordFilter filter;
    WordIndex common;
    WordIndex every;
    // Sorted letters of the candidate wheels, by wheel size.
    std::vector<std::vector<std::string>> wheels;
};
