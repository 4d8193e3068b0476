#include "content/LevelCheck.h"

#include "content/Letters.h"

#include <algorithm>
#include <array>
#include <unordered_map>
#include <utility>

namespace {

std::string Quote(const std::string& word) {
    return "\"" + word + "\"";
}

std::string Name(const char* kind, std::size_t index, const std::string& word) {
    return std::string(kind) + " word " + std::to_string(index + 1) + " " + Quote(word);
}

LetterCase CaseOfAscii(char16_t c) {
    return c >= 'a' && c <= 'z'   ? LetterCase::Lower
           : c >= 'A' && c <= 'Z' ? LetterCase::Upper
                                  : LetterCase::None;
}

// Reads each word once: its letters, their case, and how often each occurs. Levels are
// checked on every start of the game, so ASCII words, nearly all of them, take a short
// way on their bytes; the others are decoded and sorted, so equal letters form runs.
class Checker {
public:
    std::string Answer(std::size_t index, const std::string& word) {
        return Read("answer", index, word, [&](char16_t c, int n) {
            if (c < asciiWheel.size()) {
                asciiWheel[c] = std::max(asciiWheel[c], n);
                return true;
            }
            auto it = Find(c);
            if (it == wheel.end() || it->first != c) {
                wheel.insert(it, {c, n});
            } else {
                it->second = std::max(it->second, n);
            }
            return true;
        });
    }

    std::string Bonus(std::size_t index, const std::string& word) {
        std::string fault;
        std::string read = Read("bonus", index, word, [&](char16_t c, int n) {
            int onWheel = 0;
            if (c < asciiWheel.size()) {
                onWheel = asciiWheel[c];
            } else if (const auto it = Find(c); it != wheel.end() && it->first == c) {
                onWheel = it->second;
            }
            if (n <= onWheel) {
                return true;
            }
            const std::string letter = Quote(FromLetters(std::u16string(1, c)));
            fault = onWheel == 0 ? Name("bonus", index, word) + " needs the letter " + letter +
                                       ", which is not on the wheel"
                                 : Name("bonus", index, word) + " needs " + std::to_string(n) +
                                       " copies of " + letter + " but the wheel carries " +
                                       std::to_string(onWheel);
            return false;
        });
        return read.empty() ? fault : read;
    }

    // True when the bonus word is plainly fine: ASCII of the level's case, no comma, no
    // letter more often than the wheel has it. Anything else takes the long way, which
    // names the fault; this changes nothing.
    bool PlainBonus(const std::string& word) {
        bool fits = true, upper = false, lower = false;
        for (char c : word) {
            const auto byte = static_cast<unsigned char>(c);
            if (byte >= 0x80 || byte == ',') {
                fits = false;
                break;
            }
            upper = upper || (c >= 'A' && c <= 'Z');
            lower = lower || (c >= 'a' && c <= 'z');
            fits = fits && ++asciiCounts[byte] <= asciiWheel[byte];
        }
        for (char c : word) {
            if (static_cast<unsigned char>(c) < 0x80) {
                asciiCounts[static_cast<unsigned char>(c)] = 0;
            }
        }
        const LetterCase wordCase = upper && lower ? LetterCase::None
                                    : upper        ? LetterCase::Upper
                                    : lower        ? LetterCase::Lower
                                                   : LetterCase::None;
        return fits && !(upper && lower) && (wordCase == LetterCase::None || wordCase == firstCase);
    }

private:
    // Hands each distinct letter with its count to `visit` until it says stop; gives the
    // fault of the letters themselves, if any.
    template <typename Visit>
    std::string Read(const char* kind, std::size_t index, const std::string& word, Visit&& visit) {
        const bool ascii = std::all_of(word.begin(), word.end(),
                                       [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (ascii) {
            bool upper = false, lower = false;
            for (char c : word) {
                upper = upper || (c >= 'A' && c <= 'Z');
                lower = lower || (c >= 'a' && c <= 'z');
                ++asciiCounts[static_cast<unsigned char>(c)];
            }
            // A word of one case is judged once; a mixed one letter by letter, to name
            // where it turns.
            if (!(upper && lower)) {
                const LetterCase wordCase = upper   ? LetterCase::Upper
                                            : lower ? LetterCase::Lower
                                                    : LetterCase::None;
                if (auto fault = Case(kind, index, word, wordCase); !fault.empty()) {
                    Clear(word);
                    return fault;
                }
            } else {
                for (char c : word) {
                    if (auto fault = Case(kind, index, word, CaseOfAscii(c)); !fault.empty()) {
                        Clear(word);
                        return fault;
                    }
                }
            }
            for (char c : word) {
                const auto byte = static_cast<unsigned char>(c);
                // Zeroed once visited, so each letter is told once.
                if (asciiCounts[byte] > 0 && !visit(byte, std::exchange(asciiCounts[byte], 0))) {
                    break;
                }
            }
            Clear(word);
            return {};
        }

        std::size_t offset = 0;
        switch (DecodeLetters(word, letters, &offset)) {
        case LetterError::None:
            break;
        case LetterError::InvalidUtf8:
            return Name(kind, index, word) + " is not valid UTF-8 (byte " +
                   std::to_string(offset + 1) + ")";
        case LetterError::BeyondBmp:
            return Name(kind, index, word) + " has a letter beyond U+FFFF (byte " +
                   std::to_string(offset + 1) + "); every letter must be one 16-bit character";
        }
        for (char16_t c : letters) {
            if (auto fault = Case(kind, index, word, c < 0x80 ? CaseOfAscii(c) : CaseOf(c));
                !fault.empty()) {
                return fault;
            }
        }
        std::sort(letters.begin(), letters.end());
        for (std::size_t i = 0; i < letters.size();) {
            std::size_t end = i + 1;
            while (end < letters.size() && letters[end] == letters[i]) {
                ++end;
            }
            if (!visit(letters[i], static_cast<int>(end - i))) {
                break;
            }
            i = end;
        }
        return {};
    }

    // Comparisons are case-sensitive, so one case across the level.
    std::string Case(const char* kind, std::size_t index, const std::string& word,
                     LetterCase letterCase) {
        if (letterCase == LetterCase::None || letterCase == firstCase) {
            return {};
        }
        if (firstCase == LetterCase::None) {
            firstCase = letterCase;
            first = {kind, index, &word};
            return {};
        }
        return "mixed letter case: " + Name(first.kind, first.index, *first.word) + " has " +
               CaseName(firstCase) + " case, " + Name(kind, index, word) + " " +
               CaseName(letterCase) + " case";
    }

    void Clear(const std::string& word) {
        for (char c : word) {
            asciiCounts[static_cast<unsigned char>(c)] = 0;
        }
    }

    static const char* CaseName(LetterCase c) { return c == LetterCase::Upper ? "upper" : "lower"; }

    std::vector<std::pair<char16_t, int>>::iterator Find(char16_t c) {
        return std::lower_bound(wheel.begin(), wheel.end(), std::pair<char16_t, int>(c, 0));
    }

    struct Where {
        const char* kind = nullptr;
        std::size_t index = 0;
        const std::string* word = nullptr;
    };
    LetterCase firstCase = LetterCase::None;
    Where first;                                 // the word that set the level's case
    std::array<int, 128> asciiCounts{};          // of the word being read
    std::u16string letters;                      // of the word being read, when not ASCII
    std::array<int, 128> asciiWheel{};           // most levels need nothing else
    std::vector<std::pair<char16_t, int>> wheel; // the other letters, sorted
};

} // namespace

std::string LevelCheck::Fault(const WordLevel& level) {
    const auto& answers = level.stringData;
    const auto& bonus = level.stringBonus;
    if (answers.empty()) {
        return "no answer words";
    }
    Checker checker;
    // A level has a dozen answers or so: comparing with each earlier one costs less than
    // hashing, and a long list still gets a map.
    constexpr std::size_t kShortList = 24;
    std::unordered_map<std::string_view, std::size_t> seen;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i].empty()) {
            return "answer word " + std::to_string(i + 1) + " is empty";
        }
        std::size_t earlier = i;
        if (answers.size() <= kShortList) {
            earlier = static_cast<std::size_t>(
                std::find(answers.begin(), answers.begin() + static_cast<std::ptrdiff_t>(i),
                          answers[i]) -
                answers.begin());
        } else {
            earlier = seen.emplace(answers[i], i).first->second;
        }
        if (earlier != i) {
            // The slot of a repeated word could never be filled.
            return Name("answer", i, answers[i]) + " repeats answer word " +
                   std::to_string(earlier + 1);
        }
        if (auto fault = checker.Answer(i, answers[i]); !fault.empty()) {
            return fault;
        }
    }
    for (std::size_t i = 0; i < bonus.size(); ++i) {
        if (checker.PlainBonus(bonus[i])) {
            continue;
        }
        // The saved progress keeps found bonus words as a comma-separated list.
        if (bonus[i].find(',') != std::string::npos) {
            return Name("bonus", i, bonus[i]) +
                   " has a comma, which the saved progress uses between words";
        }
        if (auto fault = checker.Bonus(i, bonus[i]); !fault.empty()) {
            return fault;
        }
    }
    return {};
}
