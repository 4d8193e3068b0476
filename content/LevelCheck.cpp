#include "content/LevelCheck.h"

#include "content/Letters.h"

#include <map>
#include <unordered_map>

namespace {

std::string Quote(const std::string& word) {
    return "\"" + word + "\"";
}

std::string Name(const char* kind, std::size_t index, const std::string& word) {
    return std::string(kind) + " word " + std::to_string(index + 1) + " " + Quote(word);
}

std::string LetterFault(const char* kind, std::size_t index, const std::string& word) {
    std::size_t offset = 0;
    switch (CheckLetters(word, &offset)) {
    case LetterError::None:
        return {};
    case LetterError::InvalidUtf8:
        return Name(kind, index, word) + " is not valid UTF-8 (byte " + std::to_string(offset + 1) +
               ")";
    case LetterError::BeyondBmp:
        return Name(kind, index, word) + " has a letter beyond U+FFFF (byte " +
               std::to_string(offset + 1) + "); every letter must be one 16-bit character";
    }
    return {};
}

struct CaseSeen {
    LetterCase letterCase = LetterCase::None;
    std::string where;
};

} // namespace

std::string LevelCheck::Fault(const WordLevel& level) {
    const auto& answers = level.stringData;
    const auto& bonus = level.stringBonus;
    if (answers.empty()) {
        return "no answer words";
    }
    std::unordered_map<std::string, std::size_t> seen;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i].empty()) {
            return "answer word " + std::to_string(i + 1) + " is empty";
        }
        if (auto fault = LetterFault("answer", i, answers[i]); !fault.empty()) {
            return fault;
        }
        auto [it, added] = seen.emplace(answers[i], i);
        if (!added) {
            // The slot of a repeated word could never be filled.
            return Name("answer", i, answers[i]) + " repeats answer word " +
                   std::to_string(it->second + 1);
        }
    }
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        if (auto fault = LetterFault("bonus", i, bonus[i]); !fault.empty()) {
            return fault;
        }
        // The saved progress keeps found bonus words as a comma-separated list.
        if (bonus[i].find(',') != std::string::npos) {
            return Name("bonus", i, bonus[i]) +
                   " has a comma, which the saved progress uses between words";
        }
    }

    // Comparisons are case-sensitive, so one case across the level.
    CaseSeen first;
    const auto checkCase = [&](const char* kind, std::size_t index,
                               const std::string& word) -> std::string {
        for (char16_t c : ToLetters(word)) {
            const LetterCase letterCase = CaseOf(c);
            if (letterCase == LetterCase::None) {
                continue;
            }
            if (first.letterCase == LetterCase::None) {
                first = {letterCase, Name(kind, index, word)};
            } else if (letterCase != first.letterCase) {
                const char* a = first.letterCase == LetterCase::Upper ? "upper" : "lower";
                const char* b = letterCase == LetterCase::Upper ? "upper" : "lower";
                return "mixed letter case: " + first.where + " has " + a + " case, " +
                       Name(kind, index, word) + " " + b + " case";
            }
        }
        return {};
    };
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (auto fault = checkCase("answer", i, answers[i]); !fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        if (auto fault = checkCase("bonus", i, bonus[i]); !fault.empty()) {
            return fault;
        }
    }

    // The wheel carries each letter as often as the answer word that holds it most often.
    std::map<char16_t, int> wheel;
    for (const auto& word : answers) {
        std::map<char16_t, int> counts;
        for (char16_t c : ToLetters(word)) {
            ++counts[c];
        }
        for (auto [c, n] : counts) {
            wheel[c] = std::max(wheel[c], n);
        }
    }
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        std::map<char16_t, int> counts;
        for (char16_t c : ToLetters(bonus[i])) {
            ++counts[c];
        }
        for (auto [c, n] : counts) {
            const auto it = wheel.find(c);
            const int carried = it == wheel.end() ? 0 : it->second;
            if (n > carried) {
                const std::string letter = Quote(FromLetters(std::u16string(1, c)));
                if (carried == 0) {
                    return Name("bonus", i, bonus[i]) + " needs the letter " + letter +
                           ", which is not on the wheel";
                }
                return Name("bonus", i, bonus[i]) + " needs " + std::to_string(n) + " copies of " +
                       letter + " but the wheel carries " + std::to_string(carried);
            }
        }
    }
    return {};
}
