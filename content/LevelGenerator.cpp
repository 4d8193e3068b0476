#include "content/LevelGenerator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <stdexcept>

namespace {

// splitmix64: tiny, fast and the same on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }
    // The modulo bias is below one part in 10^15 for the sizes used here.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t state;
};

template <typename T> void Shuffle(std::vector<T>& items, Random& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[random.Below(i)]);
    }
}

struct Candidate {
    const std::string* letters;
    int spelled = -1; // common words it spells, counted when first looked at
};

// How many candidates are compared for each level: enough to usually find an answer count
// close to the target, few enough that a pack of a thousand levels takes milliseconds.
constexpr std::size_t kWindow = 24;

// Wheel sizes in hundredths: half of chapter 1 has three letters, the rest four, rising
// evenly to seven letters at chapter 20.
int WheelSizeHundredths(int chapter) {
    constexpr int kFullChapter = 20;
    if (chapter >= kFullChapter) {
        return 700;
    }
    return 350 + 350 * (chapter - 1) / (kFullChapter - 1);
}

// Answers a level aims at: more with bigger wheels and later chapters, and within a chapter
// one fewer on its first two levels and one more on its last two.
int TargetAnswers(std::size_t wheel, int chapter, int indexInChapter) {
    int target = 3;
    switch (wheel) {
    case 3:
        return 3;
    case 4:
        target = 4;
        break;
    case 5:
        target = 6;
        break;
    case 6:
        target = 8;
        break;
    default:
        target = 9 + std::clamp((chapter - 20) / 10, 0, 3);
        break;
    }
    target += indexInChapter < 2 ? -1 : indexInChapter >= 6 ? 1 : 0;
    return std::clamp(target, LevelGenerator::kMinAnswers, LevelGenerator::kMaxAnswers);
}

// A wheel may keep two common words above its target as answers before some are left to
// be bonus words.
int AllowedAnswers(int target) {
    return std::min(LevelGenerator::kMaxAnswers, target + 2);
}

// Lower is better. Missing the target is worst; leaving common words to the bonus list is
// only a little worse than a fit, as they are still accepted.
int Score(int spelled, int target) {
    if (spelled < target) {
        return 10 * (target - spelled);
    }
    const int allowed = AllowedAnswers(target);
    if (spelled <= allowed) {
        return spelled - target;
    }
    return 3 + std::min(spelled - allowed, 20) / 5;
}

// The answers of a wheel that spells `spelled` (shortest first, then alphabetical).
std::vector<std::string_view> ChooseAnswers(const std::vector<std::string_view>& spelled,
                                            std::size_t wheelSize, int target, Random& random) {
    if (static_cast<int>(spelled.size()) <= AllowedAnswers(target)) {
        return spelled;
    }
    const auto count = static_cast<std::size_t>(target);
    // The words of the whole wheel always stay.
    std::vector<std::string_view> answers;
    std::vector<std::string_view> rest;
    for (auto word : spelled) {
        (word.size() == wheelSize && answers.size() < count ? answers : rest).push_back(word);
    }
    // The others are drawn at random, with at most a third of the slots for three-letter
    // words, the dullest to find on a big wheel.
    Shuffle(rest, random);
    std::size_t shortLeft = count / 3;
    for (auto word : rest) {
        if (answers.size() < count &&
            (word.size() > LevelGenerator::kMinWordLength || shortLeft-- > 0)) {
            answers.push_back(word);
        }
    }
    for (auto word : rest) {
        if (answers.size() < count &&
            std::find(answers.begin(), answers.end(), word) == answers.end()) {
            answers.push_back(word);
        }
    }
    std::sort(answers.begin(), answers.end(), [](std::string_view a, std::string_view b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return answers;
}

std::string Upper(std::string_view word) {
    std::string out(word);
    for (char& c : out) {
        c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

} // namespace

LevelGenerator::LevelGenerator(const std::vector<std::string>& commonWords,
                               const std::vector<std::string>& bonusWords,
                               const std::vector<std::string>& blocklist)
    : filter(blocklist), common([&] {
          std::vector<std::string> kept;
          for (const auto& word : commonWords) {
              if (filter.Playable(word)) {
                  kept.push_back(word);
              }
          }
          return kept;
      }()),
      every([&] {
          std::vector<std::string> kept;
          for (const auto* list : {&commonWords, &bonusWords}) {
              for (const auto& word : *list) {
                  if (filter.Playable(word)) {
                      kept.push_back(word);
                  }
              }
          }
          return kept;
      }()),
      wheels(kMaxWheel + 1) {
    std::vector<std::string> keys;
    for (const auto& word : commonWords) {
        if (word.size() >= kMinWheel && word.size() <= kMaxWheel && filter.Playable(word)) {
            std::string letters = word;
            std::sort(letters.begin(), letters.end());
            keys.push_back(std::move(letters));
        }
    }
    std::sort(keys.begin(), keys.end());
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    for (auto& letters : keys) {
        wheels[letters.size()].push_back(std::move(letters));
    }
}

std::vector<std::string> LevelGenerator::ReadWordList(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        throw std::runtime_error("cannot read word list " + path.string() + ": it is a folder");
    }
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read word list " + path.string() + ": " +
                                 std::strerror(errno));
    }
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        words.push_back(line);
    }
    if (in.bad()) {
        throw std::runtime_error("cannot read word list " + path.string() + ": " +
                                 std::strerror(errno));
    }
    return words;
}

std::size_t LevelGenerator::WheelCount() const {
    std::size_t count = 0;
    for (const auto& sized : wheels) {
        count += sized.size();
    }
    return count;
}

LevelDataBase LevelGenerator::Generate(std::uint64_t seed, int count,
                                       const std::function<void(int)>& progress) const {
    Random random(seed);
    std::vector<std::vector<Candidate>> pools(wheels.size());
    for (std::size_t size = 0; size < wheels.size(); ++size) {
        for (const auto& letters : wheels[size]) {
            pools[size].push_back({&letters});
        }
        Shuffle(pools[size], random);
    }

    // Looks through the next candidates of one size for the best answer count; a wheel that
    // spells too few common words is dropped for good.
    const auto pick = [&](std::size_t size, int target) -> std::optional<Candidate> {
        auto& pool = pools[size];
        std::optional<std::size_t> best;
        int bestScore = 0;
        std::size_t looked = 0;
        for (std::size_t i = 0; i < pool.size() && looked < kWindow;) {
            Candidate& candidate = pool[i];
            if (candidate.spelled < 0) {
                candidate.spelled =
                    static_cast<int>(common.CountSubWords(*candidate.letters, kMinWordLength));
            }
            if (candidate.spelled < kMinAnswers) {
                std::swap(pool[i], pool.back());
                pool.pop_back();
                continue;
            }
            const int score = Score(candidate.spelled, target);
            if (!best || score < bestScore) {
                best = i;
                bestScore = score;
            }
            ++looked;
            ++i;
        }
        if (!best) {
            return std::nullopt;
        }
        Candidate chosen = pool[*best];
        std::swap(pool[*best], pool.back());
        pool.pop_back();
        return chosen;
    };

    LevelDataBase database;
    database.data.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int chapter = 1; static_cast<int>(database.data.size()) < count; ++chapter) {
        const int hundredths = WheelSizeHundredths(chapter);
        std::vector<std::size_t> sizes;
        for (int k = 0; k < kChapterSize; ++k) {
            const bool larger = static_cast<int>(random.Below(100)) < hundredths % 100;
            sizes.push_back(static_cast<std::size_t>(hundredths / 100 + (larger ? 1 : 0)));
        }
        // Each chapter starts on its easiest wheels.
        std::sort(sizes.begin(), sizes.end());

        for (int k = 0; k < kChapterSize && static_cast<int>(database.data.size()) < count; ++k) {
            const std::size_t size = sizes[static_cast<std::size_t>(k)];
            std::optional<Candidate> chosen;
            int target = 0;
            // When one size runs dry, the nearest sizes: smaller first, then larger.
            for (std::size_t step = 0; !chosen && step <= kMaxWheel; ++step) {
                for (std::size_t tried : {size - step, size + step}) {
                    if (!chosen && tried >= kMinWheel && tried <= kMaxWheel) {
                        target = TargetAnswers(tried, chapter, k);
                        chosen = pick(tried, target);
                    }
                }
            }
            if (!chosen) {
                throw std::runtime_error(
                    "the dictionaries give only " + std::to_string(database.data.size()) +
                    " levels with distinct wheels; " + std::to_string(count) + " were asked for");
            }

            const std::string& letters = *chosen->letters;
            const auto answers = ChooseAnswers(common.SubWords(letters, kMinWordLength),
                                               letters.size(), target, random);
            const std::set<std::string_view> answerSet(answers.begin(), answers.end());
            WordLevel level;
            for (auto word : answers) {
                level.stringData.push_back(Upper(word));
            }
            for (auto word : every.SubWords(letters, kMinWordLength)) {
                if (!answerSet.contains(word)) {
                    level.stringBonus.push_back(Upper(word));
                }
            }
            database.data.push_back(std::move(level));
            if (progress) {
                progress(static_cast<int>(database.data.size()));
            }
        }
    }
    return database;
}
