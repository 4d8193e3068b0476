#include "content/LevelGenerator.h"

#include "content/DailyOrder.h"
#include "content/SplitMix.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <stdexcept>
#include <tuple>

namespace {

// How far along the ramp level `index` (0-based) is, 0 to 1.
double Progress(int index) {
    return std::min(1.0, index / static_cast<double>(LevelGenerator::kRampLevels - 1));
}

// Mean wheel size in hundredths: 3.5 letters on the first level, rising fast at first and
// then slowly, to 6.8 at the end of the ramp. The supply sets the shape: there are few
// wheels of four letters with three answers, and not enough of seven for every late level.
int WheelSizeHundredths(int index) {
    constexpr double kSlope = 40; // levels
    const double rise = std::log1p(std::min(index, LevelGenerator::kRampLevels) / kSlope) /
                        std::log1p(LevelGenerator::kRampLevels / kSlope);
    return 350 + static_cast<int>(std::lround(330 * rise));
}

// Answers a level aims at: more with bigger wheels and later levels, and within a chapter
// one fewer on its first two levels and one more on its last two.
int TargetAnswers(std::size_t wheel, int index) {
    const double t = Progress(index);
    int target = 3;
    switch (wheel) {
    case 3:
        return 3;
    case 4:
        target = 4;
        break;
    case 5:
        target = 5 + static_cast<int>(t * 2);
        break;
    case 6:
        target = 7 + static_cast<int>(t * 3);
        break;
    default:
        target = 8 + static_cast<int>(t * 4);
        break;
    }
    const int inChapter = index % LevelGenerator::kChapterSize;
    target += inChapter < 2 ? -1 : inChapter >= 6 ? 1 : 0;
    return std::clamp(target, LevelGenerator::kMinAnswers, LevelGenerator::kMaxAnswers);
}

// The share of a level's answers that may have three letters, the dullest to find: all on
// small wheels, and on large ones a third at first, falling to none at the end of the
// ramp, so the answers grow longer while the wheels grow slowly.
double ShortShare(std::size_t wheel, int index) {
    if (wheel <= 4) {
        return 1;
    }
    if (wheel == 5) {
        return 0.5;
    }
    return std::max(0.0, 1 - 1.2 * Progress(index)) / 3;
}

// Lower is better. Missing the answer target is worst; then rarer answers (by the median
// rank, on a log scale) and a whole-wheel word that is not a base form.
double Score(std::size_t answers, int target, double medianRank, bool base) {
    const int count = static_cast<int>(answers);
    const double missing = count < target ? 4.0 * (target - count) : 0.0;
    return missing + 2.0 * std::log(medianRank) + (base ? 0.0 : 2.5);
}

std::string Upper(std::string_view word) {
    std::string out(word);
    for (char& c : out) {
        c = static_cast<char>(c - 'a' + 'A');
    }
    return out;
}

bool ShorterFirst(std::string_view a, std::string_view b) {
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

} // namespace

LevelDataBase LevelGenerator::Generate(std::uint64_t seed, int count,
                                       const std::function<void(int)>& progress) const {
    return GenerateWithDaily(seed, count, 0, progress).levels;
}

LevelGenerator::Content
LevelGenerator::GenerateWithDaily(std::uint64_t seed, int count, int dailyCount,
                                  const std::function<void(int)>& progress) const {
    SplitMix random(seed);
    std::vector<std::vector<bool>> used(wheels.size());
    for (std::size_t size = 0; size < wheels.size(); ++size) {
        used[size].assign(wheels[size].size(), false);
    }
    std::unordered_map<std::string_view, int> answerUses;
    // The levels each answer word is in, and each level's answers in alphabetical order.
    std::unordered_map<std::string_view, std::vector<std::size_t>> levelsOf;
    std::vector<std::vector<std::string_view>> levelAnswers;

    struct Choice {
        std::size_t size = 0;
        std::size_t wheel = 0;
        std::vector<std::string_view> answers;
        double score = 0;
    };

    // The answers of a wheel: its best whole-wheel word, then the most frequent words it
    // spells, with no more short words than the share allows (unless the level would have
    // too few answers). None when every whole-wheel word has been used up.
    // `uses` counts the levels each word is an answer in, at most `maxUses`.
    const auto answersOf =
        [&](const WordIndex& index, const std::string& letters, int target, double shortShare,
            const std::unordered_map<std::string_view, int>& uses, int maxUses, bool& base) {
            std::vector<std::pair<int, std::string_view>> ranked;
            for (auto word : index.SubWords(letters, kMinWordLength)) {
                if (const auto it = uses.find(word); it == uses.end() || it->second < maxUses) {
                    ranked.emplace_back(RankOf(word), word);
                }
            }
            std::sort(ranked.begin(), ranked.end());
            std::vector<std::string_view> spelled;
            for (const auto& [rank, word] : ranked) {
                spelled.push_back(word);
            }
            std::optional<std::string_view> whole;
            for (auto word : spelled) {
                if (word.size() == letters.size() &&
                    (!whole || (IsBaseForm(word) && !IsBaseForm(*whole)))) {
                    whole = word;
                }
            }
            std::vector<std::string_view> answers;
            if (!whole) {
                return answers;
            }
            base = IsBaseForm(*whole);
            // How many of each earlier level's answers are taken: a word that would take the
            // last one is left out, so no earlier level's answers all stand inside these.
            std::unordered_map<std::size_t, std::size_t> taken;
            const auto take = [&](std::string_view word) {
                const auto it = levelsOf.find(word);
                if (it != levelsOf.end()) {
                    for (std::size_t level : it->second) {
                        if (taken[level] + 1 == levelAnswers[level].size()) {
                            return false;
                        }
                    }
                    for (std::size_t level : it->second) {
                        ++taken[level];
                    }
                }
                answers.push_back(word);
                return true;
            };
            take(*whole);
            auto shortLeft =
                static_cast<int>(std::floor(shortShare * target + 1e-9)) - (letters.size() == 3);
            std::vector<std::string_view> skipped;
            for (auto word : spelled) {
                if (static_cast<int>(answers.size()) >= target) {
                    break;
                }
                if (word == *whole) {
                    continue;
                }
                if (word.size() == kMinWordLength && shortLeft <= 0) {
                    skipped.push_back(word);
                    continue;
                }
                if (take(word) && word.size() == kMinWordLength) {
                    --shortLeft;
                }
            }
            // Short words still fill what the longer ones leave empty.
            for (auto word : skipped) {
                if (static_cast<int>(answers.size()) >= target) {
                    break;
                }
                take(word);
            }
            return answers;
        };

    // Whether the answers stand all inside another level's, or another's inside them.
    const auto nested = [&](std::vector<std::string_view> answers) {
        std::sort(answers.begin(), answers.end());
        std::set<std::size_t> near;
        for (auto word : answers) {
            if (const auto it = levelsOf.find(word); it != levelsOf.end()) {
                near.insert(it->second.begin(), it->second.end());
            }
        }
        return std::any_of(near.begin(), near.end(), [&](std::size_t level) {
            const auto& other = levelAnswers[level];
            return std::includes(other.begin(), other.end(), answers.begin(), answers.end()) ||
                   std::includes(answers.begin(), answers.end(), other.begin(), other.end());
        });
    };

    // How many unused wheels are compared for each level, the easiest first: as the easy
    // wheels and the common words are used up, later levels get rarer answers.
    constexpr std::size_t kWindow = 32;
    std::vector<std::size_t> firstUnused(wheels.size(), 0);
    const auto choose = [&](std::size_t size, int index) {
        std::vector<Choice> choices;
        const auto& sized = wheels[size];
        const int target = TargetAnswers(size, index);
        const double shortShare = ShortShare(size, index);
        auto& first = firstUnused[size];
        while (first < sized.size() && used[size][first]) {
            ++first;
        }
        for (std::size_t next = first; next < sized.size() && choices.size() < kWindow; ++next) {
            if (used[size][next]) {
                continue;
            }
            bool base = false;
            auto answers = answersOf(common, sized[next].letters, target, shortShare, answerUses,
                                     kMaxLevelsPerAnswer, base);
            if (static_cast<int>(answers.size()) < kMinAnswers) {
                // Used words and earlier levels only ever take answers away.
                used[size][next] = true;
                continue;
            }
            std::vector<int> answerRanks;
            for (auto word : answers) {
                answerRanks.push_back(RankOf(word));
            }
            std::sort(answerRanks.begin(), answerRanks.end());
            const double median = answerRanks[answerRanks.size() / 2];
            const double score = Score(answers.size(), target, median, base);
            choices.push_back({size, next, std::move(answers), score});
        }
        std::stable_sort(choices.begin(), choices.end(),
                         [](const Choice& a, const Choice& b) { return a.score < b.score; });
        for (auto& choice : choices) {
            if (!nested(choice.answers)) {
                return std::optional<Choice>(std::move(choice));
            }
        }
        return std::optional<Choice>();
    };

    // Counts a level's answers as used and as its own, for the nesting rules.
    const auto record = [&](const std::vector<std::string_view>& answers,
                            std::unordered_map<std::string_view, int>& uses) {
        for (auto word : answers) {
            ++uses[word];
            levelsOf[word].push_back(levelAnswers.size());
        }
        auto sorted = answers;
        std::sort(sorted.begin(), sorted.end());
        levelAnswers.push_back(std::move(sorted));
    };
    // The answers shortest first; every other word the wheel spells is a bonus word.
    const auto levelOf = [&](const std::string& letters, std::vector<std::string_view> answers) {
        std::sort(answers.begin(), answers.end(), ShorterFirst);
        WordLevel level;
        for (auto word : answers) {
            level.stringData.push_back(Upper(word));
        }
        for (auto word : every.SubWords(letters, kMinWordLength)) {
            if (std::find(answers.begin(), answers.end(), word) == answers.end()) {
                level.stringBonus.push_back(Upper(word));
            }
        }
        return level;
    };

    Content content;
    auto& database = content.levels;
    database.data.reserve(static_cast<std::size_t>(std::max(count, 0)));
    std::vector<std::string_view> packWheels; // of the daily pool's size
    std::vector<std::size_t> sizes;
    while (static_cast<int>(database.data.size()) < count) {
        const int index = static_cast<int>(database.data.size());
        if (index % kChapterSize == 0) {
            // Each chapter starts on its easiest wheels.
            sizes.clear();
            for (int k = 0; k < kChapterSize; ++k) {
                const int hundredths = WheelSizeHundredths(index + k);
                const bool larger = static_cast<int>(random.Below(100)) < hundredths % 100;
                sizes.push_back(static_cast<std::size_t>(hundredths / 100 + (larger ? 1 : 0)));
            }
            std::sort(sizes.begin(), sizes.end());
        }
        const std::size_t size = sizes[static_cast<std::size_t>(index % kChapterSize)];
        std::optional<Choice> chosen;
        // When one size runs dry, the nearest sizes: smaller first, then larger.
        for (std::size_t step = 0; !chosen && step <= kMaxWheel; ++step) {
            for (std::size_t tried : {size - step, size + step}) {
                if (!chosen && tried >= kMinWheel && tried <= kMaxWheel) {
                    chosen = choose(tried, index);
                }
            }
        }
        if (!chosen) {
            throw std::runtime_error(
                "the dictionaries give only " + std::to_string(database.data.size()) +
                " levels with distinct wheels; " + std::to_string(count) + " were asked for");
        }

        used[chosen->size][chosen->wheel] = true;
        if (chosen->size == kDailyWheel) {
            packWheels.push_back(wheels[chosen->size][chosen->wheel].letters);
        }
        record(chosen->answers, answerUses);
        content.levels.data.push_back(
            levelOf(wheels[chosen->size][chosen->wheel].letters, chosen->answers));
        if (progress) {
            progress(static_cast<int>(content.levels.data.size()));
        }
    }

    // The daily pool: the easiest wheels of its size that are no level's (base forms
    // first), each aiming at
    // the answers the middle of the pack gives such a wheel, and none nested with a level
    // or another entry. A word is an answer in at most 1 % of the pool, as in the pack.
    std::unordered_map<std::string_view, int> dailyUses;
    const int maxDailyUses = std::max(1, dailyCount / 100);
    std::vector<DailyOrder::Entry> entries;
    std::vector<WordLevel> dailyLevels;
    std::sort(packWheels.begin(), packWheels.end());
    for (std::size_t next = 0;
         next < dailyWheels.size() && static_cast<int>(entries.size()) < dailyCount; ++next) {
        if (std::binary_search(packWheels.begin(), packWheels.end(), dailyWheels[next].letters)) {
            continue;
        }
        // A level of a chapter in the middle of the pack, at a random place in it.
        const int middle = kRampLevels / 2 + static_cast<int>(random.Below(kChapterSize));
        bool base = false;
        auto answers =
            answersOf(dailyCommon, dailyWheels[next].letters, TargetAnswers(kDailyWheel, middle),
                      ShortShare(kDailyWheel, middle), dailyUses, maxDailyUses, base);
        if (static_cast<int>(answers.size()) < kDailyMinAnswers || nested(answers)) {
            continue;
        }
        record(answers, dailyUses);
        std::vector<int> answerRanks;
        DailyOrder::Entry entry{dailyWheels[next].letters, {}, 0};
        for (auto word : answers) {
            answerRanks.push_back(RankOf(word));
            entry.answers.emplace_back(word);
        }
        std::sort(answerRanks.begin(), answerRanks.end());
        std::sort(entry.answers.begin(), entry.answers.end());
        entry.difficulty = answerRanks[answerRanks.size() / 2];
        entries.push_back(std::move(entry));
        dailyLevels.push_back(levelOf(dailyWheels[next].letters, answers));
        if (progress) {
            progress(count + static_cast<int>(entries.size()));
        }
    }
    if (static_cast<int>(entries.size()) < dailyCount) {
        throw std::runtime_error("the dictionaries give only " + std::to_string(entries.size()) +
                                 " daily wheels beside the levels; " + std::to_string(dailyCount) +
                                 " were asked for");
    }
    for (std::size_t k : DailyOrder::Arrange(entries, random.Next())) {
        content.daily.data.push_back(std::move(dailyLevels[k]));
    }
    return content;
}
