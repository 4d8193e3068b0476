/*
 * Checks the level pack and the daily pool in the assets folder against the rules of the board,
 * the word lists and the generator. A fixture loads both JSON files once and its tests share them;
 * the Expect helpers hold the rules that apply to both, so each test passes in a LevelDataBase and
 * its limits. Letter counts stand in for wheels, which makes anagrams equal. Rules that need the
 * installed dictionaries go through ListFacts or the generator, and tests call HaveLists first,
 * skipping what is left when those are absent. The last test regenerates both files and compares
 * them byte for byte.
 */
#include "content/DailyOrder.h"
#include "content/LevelFile.h"
#include "content/LevelGenerator.h"
#include "content/WordNet.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <numeric>
#include <set>
#include <sstream>
#include <unordered_map>

namespace {

// How the pack was made; assets/README.md gives the same command.
constexpr std::uint64_t kPackSeed = 20261223;
// These counts also set how often a word may be an answer: a hundredth of the levels, so 60 in the
// pack and 15 in the daily pool.
constexpr int kPackCount = 6000;
constexpr int kDailyCount = 1500;
// The ramp test divides each block's sums by this size, so the pack's count must stay a multiple
// of it: 6000 levels make 12 full blocks.
constexpr std::size_t kBlock = 500;

std::filesystem::path SourceDir() {
    return LW_SOURCE_DIR;
}

// Only the frequency list is named here; the other paths keep the defaults that WordLists::Paths
// gives them.
WordLists::Paths ListPaths() {
    return {.frequencies = SourceDir() / "content" / "words" / "subtlex-us.tsv"};
}

// Looks for the four lists outside this function's own setting; the frequency file is taken from
// the source tree and is not tested for.
bool HaveLists() {
    const auto paths = ListPaths();
    return std::filesystem::exists(paths.dictionary) && std::filesystem::exists(paths.extraWords) &&
           std::filesystem::exists(paths.scowl) && std::filesystem::exists(paths.wordnet);
}

// Maps A to Z only and leaves other characters as they are, whatever the locale.
std::string Lower(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return word;
}

std::filesystem::path PackPath() {
    return SourceDir() / "assets" / "levels.json";
}

std::filesystem::path DailyPath() {
    return SourceDir() / "assets" / "daily.json";
}

using Counts = std::array<int, 26>;

// The letter is the index, so words must be all capitals from A to Z. TREE gives E 2, R 1 and T 1.
Counts CountsOf(const std::string& word) {
    Counts counts{};
    for (char c : word) {
        ++counts[static_cast<std::size_t>(c - 'A')];
    }
    return counts;
}

// The wheel carries each letter as often as the answer word that holds it most often.
Counts WheelOf(const WordLevel& level) {
    Counts wheel{};
    for (const auto& word : level.stringData) {
        const Counts counts = CountsOf(word);
        for (std::size_t i = 0; i < wheel.size(); ++i) {
            // The maximum and not the sum: TOT and TOE together need T twice, O once and E once, a
            // wheel of four letters.
            wheel[i] = std::max(wheel[i], counts[i]);
        }
    }
    return wheel;
}

// A word fits when it needs no letter more often than the wheel has it. The wheel of TOT and TOE
// spells TOTE, but not TOOT, which needs a second O.
bool Spells(const Counts& wheel, const std::string& word) {
    const Counts counts = CountsOf(word);
    for (std::size_t i = 0; i < wheel.size(); ++i) {
        if (counts[i] > wheel[i]) {
            return false;
        }
    }
    return true;
}

// Applies the blocklist's rule directly: an entry ending in '*' blocks every word that starts with
// the part before it, any other entry only the identical word. Entries must be lower case to
// match, and not empty, since their last character is read.
bool Blocked(const std::string& upperWord, const std::vector<std::string>& blocklist) {
    std::string word = upperWord;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return static_cast<char>(c - 'A' + 'a'); });
    return std::any_of(blocklist.begin(), blocklist.end(), [&](const std::string& entry) {
        return entry.back() == '*' ? word.starts_with(entry.substr(0, entry.size() - 1))
                                   : word == entry;
    });
}

// What the board needs of every shipped level, the pack's and the daily pool's alike: each
// wheel once, answers sorted, one of them the whole wheel, every word spelt from the wheel
// and off the blocklist, no bonus word an answer. Returns the wheels.
std::set<Counts> ExpectSound(const LevelDataBase& levels, std::size_t minAnswers,
                             std::size_t maxAnswers, const std::string& kind) {
    const auto blocklist = WordFilter::DefaultBlocklist();
    std::set<Counts> wheels;
    for (std::size_t n = 0; n < levels.data.size(); ++n) {
        SCOPED_TRACE(kind + " " + std::to_string(n + 1));
        const WordLevel& level = levels.data[n];
        const Counts wheel = WheelOf(level);
        // The set compares letter counts, so two levels whose wheels are anagrams collide here
        // even if they share no answer. After a repeat the returned set is smaller than the number
        // of levels.
        EXPECT_TRUE(wheels.insert(wheel).second) << "repeats an earlier wheel";

        const auto& answers = level.stringData;
        EXPECT_GE(answers.size(), minAnswers);
        EXPECT_LE(answers.size(), maxAnswers);
        // Shorter answers come first, equal lengths alphabetically. This puts a longest answer
        // last, which the next check and the other helpers rely on when they take back() as the
        // whole-wheel word.
        EXPECT_TRUE(
            std::is_sorted(answers.begin(), answers.end(), [](const auto& a, const auto& b) {
                return a.size() != b.size() ? a.size() < b.size() : a < b;
            }));
        const int wheelSize = std::accumulate(wheel.begin(), wheel.end(), 0);
        // Each answer fits the wheel by the way the wheel is built, so one with as many letters as
        // the wheel must use them all.
        EXPECT_EQ(static_cast<int>(answers.back().size()), wheelSize)
            << "no answer uses the whole wheel";
        for (const auto* list : {&level.stringData, &level.stringBonus, &level.otherstringData}) {
            for (const auto& word : *list) {
                EXPECT_GE(word.size(), 3u) << word;
                EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) {
                    return c >= 'A' && c <= 'Z';
                })) << word;
                // Answers pass this by construction; the check bites for the other two lists,
                // which had no part in building the wheel.
                EXPECT_TRUE(Spells(wheel, word)) << word;
                EXPECT_FALSE(Blocked(word, blocklist)) << word;
            }
        }
        for (const auto& word : level.stringBonus) {
            EXPECT_EQ(std::find(answers.begin(), answers.end(), word), answers.end()) << word;
        }
    }
    return wheels;
}

// No word is an answer in more than `maxLevels` levels, and none is a function word.
void ExpectAnswersSpread(const LevelDataBase& levels, int maxLevels) {
    // Keyed in lower case, the form in which the five words below are written.
    std::map<std::string, int> levelsOf;
    const auto functionWords = WordLists::DefaultFunctionWords();
    for (const auto& level : levels.data) {
        for (const auto& word : level.stringData) {
            ++levelsOf[Lower(word)];
        }
    }
    for (const auto& [word, count] : levelsOf) {
        EXPECT_LE(count, maxLevels) << word;
        EXPECT_EQ(std::find(functionWords.begin(), functionWords.end(), word), functionWords.end())
            << word;
    }
    // These are named outright as well, so they stay barred even if the default list of function
    // words should lose them.
    for (const char* word : {"the", "his", "you", "its", "are"}) {
        EXPECT_FALSE(levelsOf.contains(word)) << word;
    }
}

// What the word lists say of the shipped words, read once: the generator's ranking (corpus
// entries spelled as names of the dictionaries, "Ben", do not count), the senses and the
// abbreviations.
struct ListFacts {
    // Lower-case word to its rank, counted from 1 for the most frequent.
    std::map<std::string, std::size_t> rankOf;
    std::unique_ptr<WordNet> wordnet;
    std::set<std::string> abbreviations;

    // The lists are read at the first call and kept for the rest of the process. Call it only
    // after HaveLists has returned true, since loading opens the installed files.
    static const ListFacts& Get() {
        static const ListFacts facts = Load();
        return facts;
    }

private:
    static ListFacts Load() {
        const auto paths = ListPaths();
        // Dictionary entries that begin with a capital, kept in that exact spelling.
        std::set<std::string> names;
        for (const auto* path : {&paths.dictionary, &paths.extraWords}) {
            for (auto& word : WordLists::ReadWordList(*path)) {
                if (!word.empty() && word.front() >= 'A' && word.front() <= 'Z') {
                    names.insert(std::move(word));
                }
            }
        }
        std::map<std::string, std::uint64_t> counts;
        for (const auto& [word, count] : WordLists::ReadFrequencies(paths.frequencies)) {
            // The test is on the corpus's own spelling, before lowering: with "Ben" among the
            // names, its count is dropped while that of "ben" stays.
            if (!names.contains(word)) {
                // Spellings that differ only in case are pooled: 5 for "House" and 20 for "house"
                // make 25 for "house", unless "House" is a name.
                counts[Lower(word)] += count;
            }
        }
        std::vector<std::pair<std::uint64_t, std::string>> ranked;
        for (const auto& [word, count] : counts) {
            ranked.emplace_back(count, word);
        }
        // Equal counts are ordered alphabetically. Without that tie-break the ranks of such words
        // would be left to the sort, and a word near the limit could pass or fail by chance.
        std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
            return a.first != b.first ? a.first > b.first : a.second < b.second;
        });
        ListFacts facts;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            facts.rankOf.emplace(ranked[i].second, i + 1);
        }
        facts.wordnet = std::make_unique<WordNet>(paths.wordnet);
        for (const auto& entry : std::filesystem::directory_iterator(paths.scowl)) {
            // The abbreviations are recognised by file name, in the top folder only.
            if (entry.path().filename().string().find("abbreviations") != std::string::npos) {
                for (auto& word : WordLists::ReadWordList(entry.path())) {
                    facts.abbreviations.insert(std::move(word));
                }
            }
        }
        return facts;
    }
};

// Answers ranked `answerRanks` or higher (that each has a definition is the definitions
// file's test); no abbreviation
// anywhere; at least `basePercent` of the whole-wheel words base forms.
void ExpectWordsFromTheLists(const LevelDataBase& levels, std::size_t answerRanks,
                             std::size_t basePercent, const std::string& kind) {
    const ListFacts& facts = ListFacts::Get();
    std::size_t baseWheels = 0;
    for (std::size_t n = 0; n < levels.data.size(); ++n) {
        const auto& level = levels.data[n];
        for (const auto& word : level.stringData) {
            const auto rank = facts.rankOf.find(Lower(word));
            // A word missing from the ranking fails like one ranked too low; the test for end()
            // has to come first, because the iterator may not be read otherwise.
            EXPECT_TRUE(rank != facts.rankOf.end() && rank->second <= answerRanks)
                << kind << " " << n + 1 << ": " << word << " is not among the most frequent";
        }
        for (const auto* list : {&level.stringData, &level.stringBonus}) {
            for (const auto& word : *list) {
                EXPECT_FALSE(facts.abbreviations.contains(Lower(word)))
                    << kind << " " << n + 1 << ": abbreviation " << word;
            }
        }
        const auto& whole = level.stringData.back();
        // Adds one per level at most. Several answers can be anagrams of the whole wheel, and one
        // base form among them is enough.
        baseWheels += std::any_of(
            level.stringData.begin(), level.stringData.end(), [&](const std::string& word) {
                return word.size() == whole.size() && facts.wordnet->IsLemma(Lower(word));
            });
    }
    // Cross-multiplied to stay in whole numbers: for 6000 levels and 75 percent, at least 4500
    // levels must count.
    EXPECT_GE(baseWheels * 100, levels.data.size() * basePercent)
        << "few whole-wheel words are base forms";
}

// Whether some level's answers all stand inside another's.
void ExpectNoneNested(const LevelDataBase& levels) {
    std::vector<std::vector<std::string>> sorted;
    std::map<std::string, std::vector<std::size_t>> levelsOf;
    for (std::size_t n = 0; n < levels.data.size(); ++n) {
        auto answers = levels.data[n].stringData;
        // std::includes needs both ranges in the same order, and the file's order goes by length
        // first, so each level's answers are sorted again alphabetically.
        std::sort(answers.begin(), answers.end());
        for (const auto& word : answers) {
            // An index from each answer to the levels that have it, which saves comparing every
            // level with every other.
            levelsOf[word].push_back(n);
        }
        sorted.push_back(std::move(answers));
    }
    // Runs after the index is complete, so both earlier and later levels are found. Each level
    // needs at least one answer, as its first is the lookup key. Two levels with the same answers
    // fail in both directions.
    for (std::size_t n = 0; n < sorted.size(); ++n) {
        // A level holding all of these holds the first of them.
        for (std::size_t other : levelsOf[sorted[n].front()]) {
            EXPECT_TRUE(other == n || !std::includes(sorted[other].begin(), sorted[other].end(),
                                                     sorted[n].begin(), sorted[n].end()))
                << "the answers of level " << n + 1 << " all stand inside level " << other + 1;
        }
    }
}

// Loads both files once for the whole suite rather than for each test. The tests share the two
// databases, so they must only read them; one that needs a changed version works on a copy.
class ShippedPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        pack = new LevelDataBase(LevelFile::Load(PackPath()));
        daily = new LevelDataBase(LevelFile::Load(DailyPath()));
    }
    static void TearDownTestSuite() {
        delete pack;
        delete daily;
        pack = nullptr;
        daily = nullptr;
    }
    // Owned by the suite: set before its first test, freed and reset to null after its last.
    static LevelDataBase* pack;
    static LevelDataBase* daily;
};

LevelDataBase* ShippedPack::pack = nullptr;
LevelDataBase* ShippedPack::daily = nullptr;

TEST_F(ShippedPack, EveryLevelIsPlayableAndNoWheelRepeats) {
    ASSERT_EQ(pack->data.size(), static_cast<std::size_t>(kPackCount));
    ExpectSound(*pack, 3, 12, "level");
}

// Per block of 500 levels, from the first to the last: wheels grow, levels have more
// answers, answers grow longer and rarer.
TEST_F(ShippedPack, EveryMeasureRampsFromTheFirstLevelToTheLast) {
    // Counts here include names, unlike ListFacts, and need only the frequency file, so this test
    // also runs where the dictionaries are not installed.
    std::unordered_map<std::string, std::uint64_t> counts;
    for (const auto& [word, count] : WordLists::ReadFrequencies(ListPaths().frequencies)) {
        counts[Lower(word)] += count;
    }
    // The first three fields hold sums while the levels are read and become averages afterwards.
    struct Block {
        double wheel = 0, answers = 0, length = 0;
        std::uint64_t medianCount = 0;
    };
    std::vector<Block> blocks;
    for (std::size_t start = 0; start < pack->data.size(); start += kBlock) {
        Block block;
        std::vector<std::uint64_t> answerCounts;
        std::size_t words = 0;
        for (std::size_t n = start; n < start + kBlock && n < pack->data.size(); ++n) {
            const auto& answers = pack->data[n].stringData;
            block.wheel += static_cast<double>(answers.back().size());
            block.answers += static_cast<double>(answers.size());
            for (const auto& word : answers) {
                block.length += static_cast<double>(word.size());
                // A word the corpus lacks is entered with count 0, so it pulls the median down
                // instead of being left out.
                answerCounts.push_back(counts[Lower(word)]);
                ++words;
            }
        }
        block.wheel /= kBlock;
        block.answers /= kBlock;
        // Divided by the number of answers, not of levels, so levels with many answers weigh more.
        block.length /= static_cast<double>(words);
        // Only the middle element has to be in its place, so a full sort is not needed. With an
        // even number of answers this is the upper of the two middle ones.
        std::nth_element(answerCounts.begin(), answerCounts.begin() + answerCounts.size() / 2,
                         answerCounts.end());
        block.medianCount = answerCounts[answerCounts.size() / 2];
        blocks.push_back(block);
    }
    // The first two groups of eight, levels 1 to 16, keep to wheels of at most four letters. The
    // bound on k keeps the loop inside a shorter pack.
    for (std::size_t k = 0; k < pack->data.size() / 8 && k < 2; ++k) {
        for (std::size_t n = k * 8; n < k * 8 + 8; ++n) {
            EXPECT_LE(pack->data[n].stringData.back().size(), 4u) << "level " << n + 1;
        }
    }
    // Each block is held against the one before it: wheel and answer averages may stand still but
    // not fall, while the median count must drop every time.
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        SCOPED_TRACE("levels " + std::to_string(b * kBlock + 1) + " on");
        EXPECT_GE(blocks[b].wheel, blocks[b - 1].wheel);
        EXPECT_GE(blocks[b].answers, blocks[b - 1].answers);
        // Lengths may stand still for a block, by a rounding's worth.
        EXPECT_GE(blocks[b].length, blocks[b - 1].length - 0.03);
        EXPECT_LT(blocks[b].medianCount, blocks[b - 1].medianCount);
    }
    // Steps between neighbours could all be tiny, so the whole climb is measured too. The last
    // line asks for a more than tenfold drop: a final median of 100 needs a first one above 1000.
    EXPECT_GE(blocks.back().wheel, 6.5);
    EXPECT_GE(blocks.back().answers, 2 * blocks.front().answers);
    EXPECT_GE(blocks.back().length, blocks.front().length + 0.7);
    EXPECT_LT(blocks.back().medianCount * 10, blocks.front().medianCount);
}

TEST_F(ShippedPack, AnswersAreFrequentContentWordsSpreadOverTheLevels) {
    // Stands before the skip because it needs no installed list; the limit is 60 levels per word.
    ExpectAnswersSpread(*pack, kPackCount / 100);
    if (!HaveLists()) {
        GTEST_SKIP() << "scowl, wamerican-large, wbritish-large or wordnet-base is not installed";
    }
    ExpectWordsFromTheLists(*pack, LevelGenerator::kAnswerRanks, 75, "level");
}

TEST_F(ShippedPack, NoLevelsAnswersAllStandInsideAnothers) {
    ExpectNoneNested(*pack);
}

// The daily pool: wheels of six letters, none of them a level's, no two alike, words by the
// pack's rules, and no entry nested with a level or another entry.
TEST_F(ShippedPack, TheDailyPoolHoldsMiddlingWheelsNoLevelHas) {
    ASSERT_EQ(daily->data.size(), static_cast<std::size_t>(kDailyCount));
    // Gathered from the pack first, so that each daily wheel can be looked up by its letter
    // counts.
    std::set<Counts> levelWheels;
    for (const auto& level : pack->data) {
        levelWheels.insert(WheelOf(level));
    }
    const std::set<Counts> dailyWheels = ExpectSound(
        *daily, LevelGenerator::kDailyMinAnswers, LevelGenerator::kDailyMaxAnswers, "daily entry");
    for (std::size_t n = 0; n < daily->data.size(); ++n) {
        const Counts wheel = WheelOf(daily->data[n]);
        EXPECT_EQ(std::accumulate(wheel.begin(), wheel.end(), 0),
                  static_cast<int>(LevelGenerator::kDailyWheel))
            << "daily entry " << n + 1;
        EXPECT_FALSE(levelWheels.contains(wheel)) << "daily entry " << n + 1 << " is a level's";
    }
    // Equal sizes mean that no insertion into the set was refused, so no two entries share a
    // wheel.
    EXPECT_EQ(dailyWheels.size(), daily->data.size());
    ExpectAnswersSpread(*daily, kDailyCount / 100);
    // A copy, since the other tests share the pack. In the joined list the daily entries follow
    // the 6000 levels, so a failure naming level 6001 means daily entry 1.
    LevelDataBase both = *pack;
    both.data.insert(both.data.end(), daily->data.begin(), daily->data.end());
    ExpectNoneNested(both);
    if (!HaveLists()) {
        GTEST_SKIP() << "scowl, wamerican-large, wbritish-large or wordnet-base is not installed";
    }
    // The levels take most wheels of six letters with a base form; the pool has the rest.
    ExpectWordsFromTheLists(*daily, LevelGenerator::kDailyAnswerRanks, 70, "daily entry");
}

// Days take the entries in file order: a week holds no two look-alikes, and every stretch
// of a few weeks is as hard as the pool as a whole.
TEST_F(ShippedPack, NeighbouringDaysDifferAndDifficultyIsEven) {
    if (!HaveLists()) {
        GTEST_SKIP() << "scowl, wamerican-large, wbritish-large or wordnet-base is not installed";
    }
    const ListFacts& facts = ListFacts::Get();
    std::vector<DailyOrder::Entry> entries;
    std::vector<std::size_t> medians;
    for (const auto& level : daily->data) {
        DailyOrder::Entry entry;
        // The whole-wheel word's letters in alphabetical order, the same for all anagrams of it.
        entry.letters = level.stringData.back();
        std::sort(entry.letters.begin(), entry.letters.end());
        std::vector<std::size_t> ranks;
        for (const auto& word : level.stringData) {
            entry.answers.push_back(word);
            // at() throws for an answer without a rank, which ends the test instead of giving the
            // word a made-up difficulty.
            ranks.push_back(facts.rankOf.at(Lower(word)));
        }
        std::sort(entry.answers.begin(), entry.answers.end());
        std::sort(ranks.begin(), ranks.end());
        // An entry's difficulty is the median rank of its answers; a higher rank number means
        // rarer words.
        medians.push_back(ranks[ranks.size() / 2]);
        entries.push_back(std::move(entry));
    }
    for (std::size_t n = 0; n < entries.size(); ++n) {
        // Looks back over up to kSpacing earlier entries. The second condition keeps n - back from
        // going below zero near the start.
        for (std::size_t back = 1; back <= DailyOrder::kSpacing && back <= n; ++back) {
            EXPECT_FALSE(DailyOrder::NearDuplicates(entries[n - back], entries[n]))
                << "daily entries " << n - back + 1 << " and " << n + 1;
        }
    }
    // The median of each month's medians stays within a factor of two of the whole pool's.
    const auto medianOf = [](std::vector<std::size_t> values) {
        // Works on its own copy, because nth_element reorders the values and the medians must stay
        // in day order for the months below.
        std::nth_element(values.begin(),
                         values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2),
                         values.end());
        return values[values.size() / 2];
    };
    const std::size_t overall = medianOf(medians);
    constexpr std::size_t kMonth = 30;
    // Full months only: 1500 entries make 50 of them, and a shorter rest would be left out.
    for (std::size_t start = 0; start + kMonth <= medians.size(); start += kMonth) {
        const std::size_t month =
            medianOf({medians.begin() + static_cast<std::ptrdiff_t>(start),
                      medians.begin() + static_cast<std::ptrdiff_t>(start + kMonth)});
        // Both limits use multiplication to avoid rounding: with an overall median of 4000, a
        // month may lie between 2000 and 8000.
        EXPECT_LE(month, 2 * overall) << "days " << start + 1 << " on";
        EXPECT_GE(2 * month, overall) << "days " << start + 1 << " on";
    }
}

TEST_F(ShippedPack, BritishSpellingsAreAccepted) {
    std::map<std::string, int> spelled;
    for (const auto& level : pack->data) {
        const Counts wheel = WheelOf(level);
        for (const char* word : {"CENTRE", "TYRE", "FIBRE", "COLOUR", "THEATRE"}) {
            // The wheel may hold more letters than the word needs; whenever the word can be spelt,
            // it has to be accepted.
            if (Spells(wheel, word)) {
                // Some are answers: the American list holds theatre beside theater.
                const auto& bonus = level.stringBonus;
                const auto& answers = level.stringData;
                EXPECT_TRUE(std::find(bonus.begin(), bonus.end(), word) != bonus.end() ||
                            std::find(answers.begin(), answers.end(), word) != answers.end())
                    << word;
                ++spelled[word];
            }
        }
    }
    // Without enough wheels that spell these words, the loop would pass having checked next to
    // nothing; at least three of the five must have come up.
    EXPECT_GE(spelled.size(), 3u) << "too few wheels spell the British words to tell";
}

TEST_F(ShippedPack, IsExactlyWhatTheGeneratorMakes) {
    if (!HaveLists()) {
        GTEST_SKIP() << "scowl, wamerican-large, wbritish-large or wordnet-base is not installed";
    }
    const LevelGenerator generator(WordLists::Load(ListPaths()));
    const auto slurp = [](const std::filesystem::path& path) {
        // Read as binary, so that line endings are compared as they stand in the file.
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    // Levels and daily entries come from one call with the pack's seed and both counts; changing
    // any of the three constants calls for new asset files.
    const auto made = generator.GenerateWithDaily(kPackSeed, kPackCount, kDailyCount);
    // Compared inside EXPECT_TRUE so that a mismatch prints the advice and not two whole files.
    EXPECT_TRUE(LevelFile::ToJson(made.levels) == slurp(PackPath()))
        << "assets/levels.json differs from the generator's output; regenerate it as "
           "assets/README.md says";
    EXPECT_TRUE(LevelFile::ToJson(made.daily) == slurp(DailyPath()))
        << "assets/daily.json differs from the generator's output; regenerate it as "
           "assets/README.md says";
}

} // namespace
