// The generator's word lists and wheels, made once; LevelGenerator.cpp makes levels of them.
#include "content/LevelGenerator.h"

#include <algorithm>
#include <map>
#include <tuple>

LevelGenerator::LevelGenerator(const WordLists& lists)
    : filter(lists.blocklist), common({}), dailyCommon({}), every({}), wheels(kMaxWheel + 1) {
    const std::unordered_set<std::string> abbreviations(lists.abbreviations.begin(),
                                                        lists.abbreviations.end());
    const std::unordered_set<std::string> senses(lists.senses.begin(), lists.senses.end());
    const std::unordered_set<std::string> functionWords(lists.functionWords.begin(),
                                                        lists.functionWords.end());
    const auto accepted = [&](const std::string& word) {
        return filter.Playable(word) && !abbreviations.contains(word);
    };

    // A corpus entry spelled with a capital ("What", "Ben") counts for the lower-case word
    // unless the dictionaries list that spelling, as a name.
    std::unordered_set<std::string> spellings;
    for (const auto* list : {&lists.dictionary, &lists.extraWords}) {
        for (const auto& word : *list) {
            if (!word.empty() && word.front() >= 'A' && word.front() <= 'Z') {
                spellings.insert(word);
            }
        }
    }
    std::map<std::string, std::uint64_t> counts;
    for (const auto& [word, count] : lists.frequencies) {
        if (!word.empty() && word.front() >= 'A' && word.front() <= 'Z' &&
            spellings.contains(word)) {
            continue;
        }
        std::string lower = word;
        for (char& c : lower) {
            c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        }
        counts[lower] += count;
    }
    // Ranks by count, ties in alphabetical order, whatever order the list came in.
    std::vector<std::pair<std::string, std::uint64_t>> frequencies(counts.begin(), counts.end());
    std::sort(frequencies.begin(), frequencies.end(), [](const auto& a, const auto& b) {
        return std::tie(b.second, a.first) < std::tie(a.second, b.first);
    });
    std::unordered_map<std::string, int> rankOf;
    for (std::size_t i = 0; i < frequencies.size(); ++i) {
        rankOf.try_emplace(frequencies[i].first, static_cast<int>(i + 1));
    }

    // The daily pool may reach further down the ranking than the levels: the levels take
    // most wheels of its size.
    std::vector<std::string> answerWords;
    std::vector<std::string> dailyWords;
    for (const auto& word : lists.dictionary) {
        const auto rank = rankOf.find(word);
        if (word.size() <= kMaxWheel && accepted(word) && rank != rankOf.end() &&
            rank->second <= kDailyAnswerRanks && senses.contains(word) &&
            !functionWords.contains(word) && ranks.emplace(word, rank->second).second) {
            dailyWords.push_back(word);
            if (rank->second <= kAnswerRanks) {
                answerWords.push_back(word);
            }
        }
    }
    std::vector<std::string> everyWord;
    for (const auto* list : {&lists.dictionary, &lists.extraWords}) {
        for (const auto& word : *list) {
            if (word.size() <= kMaxWheel && accepted(word)) {
                everyWord.push_back(word);
            }
        }
    }
    common = WordIndex(answerWords);
    dailyCommon = WordIndex(dailyWords);
    every = WordIndex(everyWord);
    for (const auto& word : lists.baseForms) {
        if (ranks.contains(word)) {
            baseForms.insert(word);
        }
    }

    for (auto& wheel : WheelsOf(answerWords, common)) {
        wheels[wheel.letters.size()].push_back(std::move(wheel));
    }
    for (auto& wheel : WheelsOf(dailyWords, dailyCommon)) {
        if (wheel.letters.size() == kDailyWheel) {
            dailyWheels.push_back(std::move(wheel));
        }
    }
    // Few wheels of this size are left beside the levels, so the pool takes every wheel
    // with a base form for its whole word before any without.
    std::stable_partition(dailyWheels.begin(), dailyWheels.end(),
                          [](const Wheel& wheel) { return wheel.base; });
}

std::vector<LevelGenerator::Wheel> LevelGenerator::WheelsOf(const std::vector<std::string>& words,
                                                            const WordIndex& index) const {
    std::vector<std::string> keys;
    for (const auto& word : words) {
        if (word.size() >= kMinWheel) {
            std::string letters = word;
            std::sort(letters.begin(), letters.end());
            keys.push_back(std::move(letters));
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    // A wheel's difficulty: the median rank of the answers it would have on its own, twice
    // that when no word of the whole wheel is a base form, so those wheels come late
    // and only as the answers grow rare anyway.
    constexpr int kTypicalAnswers[] = {0, 0, 0, 3, 4, 6, 8, 10};
    constexpr int kInflectedFactor = 2;
    std::vector<Wheel> made;
    for (auto& letters : keys) {
        std::vector<int> spelled;
        for (auto word : index.SubWords(letters, kMinWordLength)) {
            spelled.push_back(RankOf(word));
        }
        std::sort(spelled.begin(), spelled.end());
        spelled.resize(
            std::min(spelled.size(), static_cast<std::size_t>(kTypicalAnswers[letters.size()])));
        const auto anagrams = index.WordsOf(WordIndex::KeyOf(letters));
        const bool base = std::any_of(anagrams.begin(), anagrams.end(),
                                      [&](const std::string& word) { return IsBaseForm(word); });
        const int difficulty = spelled[spelled.size() / 2] * (base ? 1 : kInflectedFactor);
        made.push_back({std::move(letters), difficulty, base});
    }
    // Easiest first.
    std::sort(made.begin(), made.end(), [](const Wheel& a, const Wheel& b) {
        return std::tie(a.difficulty, a.letters) < std::tie(b.difficulty, b.letters);
    });
    return made;
}

std::size_t LevelGenerator::WheelCount() const {
    std::size_t count = 0;
    for (const auto& sized : wheels) {
        count += sized.size();
    }
    return count;
}
