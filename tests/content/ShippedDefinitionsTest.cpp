/*
 * Holds the shipped definitions against the shipped level files. Words gathers the answers and
 * bonus words of both files, and the first test looks each of them up: an answer without a
 * definition fails, while for bonus words the gaps are only counted and printed. The second test
 * builds the definitions afresh from the installed WordNet and demands the very same bytes.
 */
#include "content/Definitions.h"
#include "content/DefinitionsBuilder.h"
#include "content/LevelFile.h"
#include "content/WordLists.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <sstream>

namespace {

const std::filesystem::path kAssets = std::filesystem::path(LW_SOURCE_DIR) / "assets";
const std::filesystem::path kWordNet = WordLists::Paths{}.wordnet;

// The level files whose words the definitions cover, as assets/README.md's command gives.
const std::filesystem::path kLevelFiles[] = {kAssets / "levels.json", kAssets / "daily.json"};

struct PackWords {
    std::set<std::string> answers, bonus; // upper case, as the pack spells them
};

const PackWords& Words() {
    // Loaded on the first call and kept, so the tests share one reading of the level files.
    static const PackWords words = [] {
        PackWords all;
        for (const auto& file : kLevelFiles) {
            for (const auto& level : LevelFile::Load(file).data) {
                all.answers.insert(level.stringData.begin(), level.stringData.end());
                all.bonus.insert(level.stringBonus.begin(), level.stringBonus.end());
            }
        }
        return all;
    }();
    return words;
}

TEST(ShippedDefinitions, EveryAnswerHasADefinition) {
    const Definitions definitions(kAssets / "definitions.tsv");
    std::set<std::string> undefined;
    for (const auto& word : Words().answers) {
        if (const auto text = definitions.Find(word)) {
            EXPECT_FALSE(text->empty()) << word;
        } else {
            undefined.insert(word);
        }
    }
    // The generator takes as answers only the words this file defines, so none is missing.
    EXPECT_EQ(undefined, std::set<std::string>{});

    std::size_t bonusWords = 0, undefinedBonus = 0;
    for (const auto& word : Words().bonus) {
        // A word can be an answer in one level and a bonus word in another; it is counted once, as
        // an answer.
        if (!Words().answers.contains(word)) {
            ++bonusWords;
            undefinedBonus += !definitions.Find(word).has_value();
        }
    }
    std::cout << "definitions: " << Words().answers.size() - undefined.size() << " of "
              << Words().answers.size() << " answers, " << bonusWords - undefinedBonus << " of "
              << bonusWords << " bonus words (" << undefinedBonus << " without one)\n";
}

TEST(ShippedDefinitions, IsExactlyWhatTheToolWrites) {
    // This one file stands for the whole package: without it the test is skipped, not failed.
    if (!std::filesystem::exists(kWordNet / "cntlist.rev")) {
        GTEST_SKIP() << "wordnet-base is not installed";
    }
    // The two sets may overlap, so a word can stand in this list twice, and the text must still
    // match.
    std::vector<std::string> words(Words().answers.begin(), Words().answers.end());
    words.insert(words.end(), Words().bonus.begin(), Words().bonus.end());
    const WordNetSenses senses(kWordNet);
    const std::string file =
        DefinitionsBuilder(senses, WordLists::DefaultFunctionWords()).File(words);
    std::ifstream in(kAssets / "definitions.tsv", std::ios::binary);
    std::ostringstream shipped;
    shipped << in.rdbuf();
    // Compared inside EXPECT_TRUE so that a difference prints the advice below and not both files
    // in full.
    EXPECT_TRUE(file == shipped.str())
        << "assets/definitions.tsv differs from the tool's output; regenerate it as "
           "assets/README.md says";
}

} // namespace
