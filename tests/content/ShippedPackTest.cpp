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
#include <numeric>
#include <set>
#include <sstream>
#include <unordered_map>

namespace {

// How the pack was made; assets/README.md gives the same command.
constexpr std::uint64_t kPackSeed = 20261223;
constexpr int kPackCount = 6000;
constexpr std::size_t kBlock = 500;

std::filesystem::path SourceDir() {
    return LW_SOURCE_DIR;
}

WordLists::Paths ListPaths() {
    return {.frequencies = SourceDir() / "content" / "words" / "subtlex-us.tsv"};
}

bool HaveLists() {
    const auto paths = ListPaths();
    return std::filesystem::exists(paths.dictionary) && std::filesystem::exists(paths.extraWords) &&
           std::filesystem::exists(paths.scowl) && std::filesystem::exists(paths.wordnet);
}

std::string Lower(std::string word) {
    std::transform(word.begin(), word.end(), word.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return word;
}

std::filesystem::path PackPath() {
    return SourceDir() / "assets" / "levels.json";
}

using Counts = std::array<int, 26>;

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
            wheel[i] = std::max(wheel[i], counts[i]);
        }
    }
    return wheel;
}

bool Spells(const Counts& wheel, const std::string& word) {
    const Counts counts = CountsOf(word);
    for (std::size_t i = 0; i < wheel.size(); ++i) {
        if (counts[i] > wheel[i]) {
            return false;
        }
    }
    return true;
}

bool Blocked(const std::string& upperWord, const std::vector<std::string>& blocklist) {
    std::string word = upperWord;
    std::transform(word.begin(), word.end(), word.begin(),
                   [](char c) { return static_cast<char>(c - 'A' + 'a'); });
    return std::any_of(blocklist.begin(), blocklist.end(), [&](const std::string& entry) {
        return entry.back() == '*' ? word.starts_with(entry.substr(0, entry.size() - 1))
                                   : word == entry;
    });
}

class ShippedPack : public ::testing::Test {
protected:
    static void SetUpTestSuite() { pack = new LevelDataBase(LevelFile::Load(PackPath())); }
    static void TearDownTestSuite() {
        delete pack;
        pack = nullptr;
    }
    static LevelDataBase* pack;
};

LevelDataBase* ShippedPack::pack = nullptr;

TEST_F(ShippedPack, EveryLevelIsPlayableAndNoWheelRepeats) {
    ASSERT_EQ(pack->data.size(), static_cast<std::size_t>(kPackCount));
    const auto blocklist = WordFilter::DefaultBlocklist();
    std::set<Counts> wheels;
    for (std::size_t n = 0; n < pack->data.size(); ++n) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        const WordLevel& level = pack->data[n];
        const Counts wheel = WheelOf(level);
        EXPECT_TRUE(wheels.insert(wheel).second) << "repeats an earlier wheel";

        const auto& answers = level.stringData;
        EXPECT_GE(answers.size(), 3u);
        EXPECT_LE(answers.size(), 12u);
        EXPECT_TRUE(
            std::is_sorted(answers.begin(), answers.end(), [](const auto& a, const auto& b) {
                return a.size() != b.size() ? a.size() < b.size() : a < b;
            }));
        const int wheelSize = std::accumulate(wheel.begin(), wheel.end(), 0);
        EXPECT_EQ(static_cast<int>(answers.back().size()), wheelSize)
            << "no answer uses the whole wheel";
        for (const auto* list : {&level.stringData, &level.stringBonus, &level.otherstringData}) {
            for (const auto& word : *list) {
                EXPECT_GE(word.size(), 3u) << word;
                EXPECT_TRUE(std::all_of(word.begin(), word.end(), [](char c) {
                    return c >= 'A' && c <= 'Z';
                })) << word;
                EXPECT_TRUE(Spells(wheel, word)) << word;
                EXPECT_FALSE(Blocked(word, blocklist)) << word;
            }
        }
        for (const auto& word : level.stringBonus) {
            EXPECT_EQ(std::find(answers.begin(), answers.end(), word), answers.end()) << word;
        }
    }
}

// Per block of 500 levels, from the first to the last: wheels grow, levels have more
// answers, answers grow longer and rarer.
TEST_F(ShippedPack, EveryMeasureRampsFromTheFirstLevelToTheLast) {
    std::unordered_map<std::string, std::uint64_t> counts;
    for (const auto& [word, count] : WordLists::ReadFrequencies(ListPaths().frequencies)) {
        counts[Lower(word)] += count;
    }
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
                answerCounts.push_back(counts[Lower(word)]);
                ++words;
            }
        }
        block.wheel /= kBlock;
        block.answers /= kBlock;
        block.length /= static_cast<double>(words);
        std::nth_element(answerCounts.begin(), answerCounts.begin() + answerCounts.size() / 2,
                         answerCounts.end());
        block.medianCount = answerCounts[answerCounts.size() / 2];
        blocks.push_back(block);
    }
    for (std::size_t k = 0; k < pack->data.size() / 8 && k < 2; ++k) {
        for (std::size_t n = k * 8; n < k * 8 + 8; ++n) {
            EXPECT_LE(pack->data[n].stringData.back().size(), 4u) << "level " << n + 1;
        }
    }
    for (std::size_t b = 1; b < blocks.size(); ++b) {
        SCOPED_TRACE("levels " + std::to_string(b * kBlock + 1) + " on");
        EXPECT_GE(blocks[b].wheel, blocks[b - 1].wheel);
        EXPECT_GE(blocks[b].answers, blocks[b - 1].answers);
        // Lengths may stand still for a block, by a rounding's worth.
        EXPECT_GE(blocks[b].length, blocks[b - 1].length - 0.03);
        EXPECT_LT(blocks[b].medianCount, blocks[b - 1].medianCount);
    }
    EXPECT_GE(blocks.back().wheel, 6.5);
    EXPECT_GE(blocks.back().answers, 2 * blocks.front().answers);
    EXPECT_GE(blocks.back().length, blocks.front().length + 0.7);
    EXPECT_LT(blocks.back().medianCount * 10, blocks.front().medianCount);
}

TEST_F(ShippedPack, AnswersAreFrequentContentWordsSpreadOverTheLevels) {
    std::map<std::string, int> levelsOf;
    const auto functionWords = WordLists::DefaultFunctionWords();
    for (const auto& level : pack->data) {
        for (const auto& word : level.stringData) {
            ++levelsOf[Lower(word)];
        }
    }
    for (const auto& [word, levels] : levelsOf) {
        EXPECT_LE(levels, kPackCount / 100) << word;
        EXPECT_EQ(std::find(functionWords.begin(), functionWords.end(), word), functionWords.end())
            << word;
    }
    for (const char* word : {"the", "his", "you", "its", "are"}) {
        EXPECT_FALSE(levelsOf.contains(word)) << word;
    }

    if (!HaveLists()) {
        GTEST_SKIP() << "scowl, wamerican-large, wbritish-large or wordnet-base is not installed";
    }
    // The ranking the generator uses: corpus entries spelled as names of the dictionaries
    // ("Ben") do not count.
    const auto paths = ListPaths();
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
        if (!names.contains(word)) {
            counts[Lower(word)] += count;
        }
    }
    std::vector<std::pair<std::uint64_t, std::string>> ranked;
    for (const auto& [word, count] : counts) {
        ranked.emplace_back(count, word);
    }
    std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first > b.first : a.second < b.second;
    });
    std::set<std::string> frequent;
    for (std::size_t i = 0; i < ranked.size() && i < LevelGenerator::kAnswerRanks; ++i) {
        frequent.insert(ranked[i].second);
    }
    const WordNet wordnet(paths.wordnet);
    std::set<std::string> abbreviations;
    for (const auto& entry : std::filesystem::directory_iterator(paths.scowl)) {
        if (entry.path().filename().string().find("abbreviations") != std::string::npos) {
            for (auto& word : WordLists::ReadWordList(entry.path())) {
                abbreviations.insert(std::move(word));
            }
        }
    }
    for (const auto& [word, levels] : levelsOf) {
        EXPECT_TRUE(frequent.contains(word)) << word << " is not among the most frequent";
        EXPECT_TRUE(wordnet.HasSense(word)) << word << " has no dictionary sense";
    }
    std::size_t baseWheels = 0;
    for (std::size_t n = 0; n < pack->data.size(); ++n) {
        const auto& level = pack->data[n];
        for (const auto* list : {&level.stringData, &level.stringBonus}) {
            for (const auto& word : *list) {
                EXPECT_FALSE(abbreviations.contains(Lower(word)))
                    << "level " << n + 1 << ": abbreviation " << word;
            }
        }
        const auto& whole = level.stringData.back();
        baseWheels += std::any_of(
            level.stringData.begin(), level.stringData.end(), [&](const std::string& word) {
                return word.size() == whole.size() && wordnet.IsLemma(Lower(word));
            });
    }
    EXPECT_GE(baseWheels * 100, pack->data.size() * 75) << "few whole-wheel words are base forms";
}

TEST_F(ShippedPack, NoLevelsAnswersAllStandInsideAnothers) {
    std::vector<std::vector<std::string>> sorted;
    std::map<std::string, std::vector<std::size_t>> levelsOf;
    for (std::size_t n = 0; n < pack->data.size(); ++n) {
        auto answers = pack->data[n].stringData;
        std::sort(answers.begin(), answers.end());
        for (const auto& word : answers) {
            levelsOf[word].push_back(n);
        }
        sorted.push_back(std::move(answers));
    }
    for (std::size_t n = 0; n < sorted.size(); ++n) {
        // A level holding all of these holds the first of them.
        for (std::size_t other : levelsOf[sorted[n].front()]) {
            EXPECT_TRUE(other == n || !std::includes(sorted[other].begin(), sorted[other].end(),
                                                     sorted[n].begin(), sorted[n].end()))
                << "the answers of level " << n + 1 << " all stand inside level " << other + 1;
        }
    }
}

TEST_F(ShippedPack, BritishSpellingsAreAccepted) {
    std::map<std::string, int> spelled;
    for (const auto& level : pack->data) {
        const Counts wheel = WheelOf(level);
        for (const char* word : {"CENTRE", "TYRE", "FIBRE", "COLOUR", "THEATRE"}) {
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
    EXPECT_GE(spelled.size(), 3u) << "too few wheels spell the British words to tell";
}

TEST_F(ShippedPack, IsExactlyWhatTheGeneratorMakes) {
    if (!HaveLists()) {
        GTEST_SKIP() << "scowl, wamerican-large, wbritish-large or wordnet-base is not installed";
    }
    const LevelGenerator generator(WordLists::Load(ListPaths()));
    std::ifstream in(PackPath(), std::ios::binary);
    std::ostringstream shipped;
    shipped << in.rdbuf();
    EXPECT_TRUE(LevelFile::ToJson(generator.Generate(kPackSeed, kPackCount)) == shipped.str())
        << "assets/levels.json differs from the generator's output; regenerate it as "
           "assets/README.md says";
}

} // namespace
