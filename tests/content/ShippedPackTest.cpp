#include "content/LevelFile.h"
#include "content/LevelGenerator.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <numeric>
#include <set>
#include <sstream>

namespace {

// How the pack was made; assets/README.md gives the same command.
constexpr std::uint64_t kPackSeed = 20261223;
constexpr int kPackCount = 1200;

std::filesystem::path SourceDir() { return LW_SOURCE_DIR; }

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
    ASSERT_GE(pack->data.size(), 1200u);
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
        for (const auto* list : {&level.stringData, &level.stringBonus}) {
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

TEST_F(ShippedPack, WheelsGrowFromThreeOrFourLettersToSeven) {
    const auto wheelSize = [&](std::size_t n) {
        const Counts wheel = WheelOf(pack->data[n]);
        return std::accumulate(wheel.begin(), wheel.end(), 0);
    };
    double previousMean = 0;
    for (std::size_t chapter = 1; chapter * 8 <= pack->data.size(); ++chapter) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        int total = 0;
        for (std::size_t n = (chapter - 1) * 8; n < chapter * 8; ++n) {
            const int size = wheelSize(n);
            total += size;
            if (chapter <= 2) {
                EXPECT_LE(size, 4);
            }
            if (chapter >= 20) {
                EXPECT_EQ(size, 7);
            }
        }
        const double mean = total / 8.0;
        EXPECT_GE(mean, previousMean - 0.5);
        previousMean = std::max(previousMean, mean);
    }
}

TEST_F(ShippedPack, IsExactlyWhatTheGeneratorMakes) {
    const char* small = "/usr/share/dict/american-english-small";
    const char* large = "/usr/share/dict/american-english-large";
    if (!std::filesystem::exists(small) || !std::filesystem::exists(large)) {
        GTEST_SKIP() << "wamerican-small and wamerican-large are not installed";
    }
    const LevelGenerator generator(LevelGenerator::ReadWordList(small),
                                   LevelGenerator::ReadWordList(large),
                                   WordFilter::DefaultBlocklist());
    std::ifstream in(PackPath(), std::ios::binary);
    std::ostringstream shipped;
    shipped << in.rdbuf();
    EXPECT_TRUE(LevelFile::ToJson(generator.Generate(kPackSeed, kPackCount)) == shipped.str())
        << "assets/levels.json differs from the generator's output; regenerate it as "
           "assets/README.md says";
}

} // namespace
