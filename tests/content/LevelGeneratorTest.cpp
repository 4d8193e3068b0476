/*
 * Tests the making of levels, from hand-made word lists up to the finished tool. Most generator
 * tests build a tiny WordLists with Fixture, change the one property they are about, and compare
 * the answers and bonus words that come out; with so few words the result can be worked out by
 * hand. The tests on the real dictionaries skip themselves where those are not installed. The rest
 * check how word lists and WordNet index files are read, and run the tool as a process for its
 * messages, exit status and output.
 */
#include "content/LevelGenerator.h"

#include "content/LevelFile.h"
#include "content/WordNet.h"
#include "support/TempDir.h"
#include "support/ToolRun.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

const WordLists::Paths& ShippedPaths() {
    // Only the frequency list is named, as it comes from the source tree; the other paths keep the
    // defaults of WordLists::Paths.
    static const WordLists::Paths paths{.frequencies = std::filesystem::path(LW_SOURCE_DIR) /
                                                       "content/words/subtlex-us.tsv"};
    return paths;
}

bool HaveDictionaries() {
    const auto& paths = ShippedPaths();
    return std::filesystem::exists(paths.dictionary) && std::filesystem::exists(paths.extraWords) &&
           std::filesystem::exists(paths.scowl) && std::filesystem::exists(paths.wordnet);
}

// A few words with everything the generator reads about them; every word has a sense and
// is a base form unless a test says otherwise.
WordLists Fixture(const std::vector<std::pair<std::string, std::uint64_t>>& frequencies,
                  std::vector<std::string> extra = {}) {
    WordLists lists;
    lists.frequencies = frequencies;
    // Each word goes into all three lists as it is spelled, capitals included. Tests then erase a
    // word from one list to take away that property, while the function words, blocklist and
    // abbreviations start empty.
    for (const auto& [word, count] : frequencies) {
        lists.dictionary.push_back(word);
        lists.senses.push_back(word);
        lists.baseForms.push_back(word);
    }
    lists.extraWords = std::move(extra);
    return lists;
}

TEST(LevelGenerator, AnswersAreTheMostFrequentContentWordsTheRestBonus) {
    WordLists lists = Fixture({{"tea", 900},
                               {"eat", 800},
                               {"ate", 700},
                               {"tae", 600},
                               {"eta", 500},
                               {"the", 5000},
                               {"Eta", 50}});
    lists.extraWords = {"aet", "tee", "teat",
                        "t\xC3\xA9"
                        "a",
                        "tae's"};
    lists.functionWords = {"the"};
    lists.blocklist = {"tae"};
    lists.abbreviations = {"aet"};
    // "eta" has no sense here, so it is only a bonus word.
    std::erase(lists.senses, "eta");
    // The usable words tea, eat, ate and eta are anagrams, so they share the one wheel A, E, T.
    // "the" has the highest count but needs an H, and it is a function word besides.
    const LevelGenerator generator(lists);
    const LevelDataBase levels = generator.Generate(1, 1);
    ASSERT_EQ(levels.data.size(), 1u);
    // By count the order would be TEA, EAT, ATE. The lists come out shortest first and
    // alphabetical within a length, which other tests rely on when they take the last answer as
    // the whole wheel.
    EXPECT_EQ(levels.data[0].stringData, (std::vector<std::string>{"ATE", "EAT", "TEA"}));
    // tee and teat need letters twice, which the wheel of "tea" holds once; the blocked
    // word, the abbreviation and the entries that are not plain words are nowhere.
    EXPECT_EQ(levels.data[0].stringBonus, (std::vector<std::string>{"ETA"}));

    try {
        // A second level would need a second wheel, and the generator throws rather than return
        // fewer levels than asked.
        generator.Generate(1, 2);
        FAIL() << "made two levels from one wheel";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("only 1 levels with distinct wheels"),
                  std::string::npos)
            << e.what();
    }
}

TEST(LevelGenerator, LeavesOutRareWordsBeyondTheTargetAndNamesFromTheCorpus) {
    // A four-letter wheel aims at three answers on a chapter's first levels: the whole
    // wheel and the two most frequent of the rest. "Lat" is a name in the dictionary, so
    // its count is not the word's and the word is never an answer.
    WordLists lists = Fixture({{"late", 50},
                               {"tale", 40},
                               {"let", 900},
                               {"ate", 30},
                               {"eat", 800},
                               {"tea", 20},
                               {"Lat", 5000}});
    // Only now is there a lower-case "lat" that can be played. It gets no count of its own, so the
    // 5000 of "Lat" is the one number that could wrongly make it an answer.
    lists.dictionary.push_back("lat");
    lists.senses.push_back("lat");
    const LevelDataBase levels = LevelGenerator(lists).Generate(1, 2);
    // Two levels are made and their order is not assumed; the one wanted is known by its last
    // answer, the longest.
    const auto level = std::find_if(levels.data.begin(), levels.data.end(), [](const WordLevel& l) {
        return l.stringData.back() == "LATE";
    });
    ASSERT_NE(level, levels.data.end());
    // LATE (50) beats TALE (40) for the whole wheel, then LET (900) and EAT (800) fill the other
    // two places. TALE, ATE, TEA and LAT are left as bonus words.
    EXPECT_EQ(level->stringData, (std::vector<std::string>{"EAT", "LET", "LATE"}));
    EXPECT_EQ(level->stringBonus, (std::vector<std::string>{"ATE", "LAT", "TEA", "TALE"}));
}

TEST(LevelGenerator, PrefersABaseFormForTheWholeWheel) {
    WordLists lists = Fixture(
        {{"eats", 900}, {"seat", 100}, {"eat", 800}, {"sea", 700}, {"tea", 600}, {"set", 500}});
    // By count alone EATS (900) would stand for the whole wheel before SEAT (100). Losing its base
    // form is what must turn the choice; the test asks only that SEAT is there, not that EATS is
    // absent.
    std::erase(lists.baseForms, "eats");
    const LevelDataBase levels = LevelGenerator(lists).Generate(1, 1);
    ASSERT_FALSE(levels.data.empty());
    const auto& answers = levels.data[0].stringData;
    EXPECT_NE(std::find(answers.begin(), answers.end(), "SEAT"), answers.end());
}

TEST(LevelGenerator, NoLevelsAnswersAllStandInsideAnothers) {
    // The second wheel would take the three most frequent words, which are all the first
    // level's answers; it leaves the last of them out and takes the next word.
    const WordLists lists = Fixture({{"late", 990},
                                     {"tale", 980},
                                     {"teal", 970},
                                     {"slate", 960},
                                     {"stale", 950},
                                     {"least", 940}});
    const LevelDataBase levels = LevelGenerator(lists).Generate(1, 2);
    ASSERT_EQ(levels.data.size(), 2u);
    // The second wheel has four answers: one for all five letters, SLATE, and three more. By count
    // those would be LATE, TALE and TEAL, the whole first level, so TEAL gives way to STALE (950),
    // the next in line.
    EXPECT_EQ(levels.data[0].stringData, (std::vector<std::string>{"LATE", "TALE", "TEAL"}));
    EXPECT_EQ(levels.data[1].stringData,
              (std::vector<std::string>{"LATE", "TALE", "SLATE", "STALE"}));
    // The word left out is still playable, as a bonus word.
    EXPECT_NE(
        std::find(levels.data[1].stringBonus.begin(), levels.data[1].stringBonus.end(), "TEAL"),
        levels.data[1].stringBonus.end());
}

TEST(LevelGenerator, TheDailyPoolTakesSixLetterWheelsNoLevelHas) {
    // The levels may take the planet wheel; the master wheel's words rank below the levels'
    // answers (the fillers stand before them) but within the daily pool's.
    std::vector<std::pair<std::string, std::uint64_t>> frequencies;
    // Counting down gives each word a count of its own, from 100000 to 99979, so no rank hangs on
    // a tie.
    std::uint64_t count = 100000;
    for (const char* word : {"planet", "plane", "plant", "plate", "petal", "panel", "plan", "lane",
                             "late",   "neat",  "pale",  "pant",  "tale",  "leap",  "pen",  "ant",
                             "pan",    "ten",   "tap",   "lap",   "pet",   "net"}) {
        frequencies.emplace_back(word, count--);
    }
    // The count of 50 puts the fillers between the two groups: the planet words are far above it,
    // and the master words below start at 40.
    for (int k = 0; k < LevelGenerator::kAnswerRanks; ++k) {
        frequencies.emplace_back("filler" + std::to_string(k), 50);
    }
    count = 40;
    for (const char* word : {"master", "stream", "steam", "tamer", "mates", "team", "mate", "star",
                             "mast", "term", "rest", "arm", "mat", "rat"}) {
        frequencies.emplace_back(word, count--);
    }
    const LevelGenerator generator(Fixture(frequencies));
    // Finds the largest number of levels these words allow by asking for one more until the
    // generator throws. With each possible wheel used up, a six-letter wheel the levels can take
    // is sure to be taken, which the check on the daily pool needs.
    int levels = 1;
    while (true) {
        try {
            generator.Generate(1, levels + 1);
            ++levels;
        } catch (const std::runtime_error&) {
            break;
        }
    }
    const auto content = generator.GenerateWithDaily(1, levels, 1);
    EXPECT_EQ(content.levels.data, generator.Generate(1, levels).data);
    bool planetIsALevel = false;
    for (const auto& level : content.levels.data) {
        planetIsALevel = planetIsALevel || level.stringData.back() == "PLANET";
    }
    // PLANET has six letters and would suit the daily pool too. Unless it is a level, its absence
    // from the pool would prove nothing.
    ASSERT_TRUE(planetIsALevel);
    ASSERT_EQ(content.daily.data.size(), 1u);
    const auto& answers = content.daily.data[0].stringData;
    // The last answer may be MASTER or STREAM; sorting the letters makes both AEMRST, so either is
    // accepted.
    std::string wheel = answers.back();
    std::sort(wheel.begin(), wheel.end());
    EXPECT_EQ(wheel, "AEMRST");
    EXPECT_GE(answers.size(), static_cast<std::size_t>(LevelGenerator::kDailyMinAnswers));
    EXPECT_LE(answers.size(), static_cast<std::size_t>(LevelGenerator::kDailyMaxAnswers));
    EXPECT_FALSE(content.daily.data[0].stringBonus.empty());

    try {
        // MASTER and STREAM are one wheel and PLANET is taken by a level, so a second daily entry
        // cannot be made.
        generator.GenerateWithDaily(1, levels, 2);
        FAIL() << "made two daily entries of one wheel";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("only 1 daily wheels"), std::string::npos) << e.what();
    }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLevels) {
    if (!HaveDictionaries()) {
        GTEST_SKIP() << "scowl, wamerican-large, wbritish-large or wordnet-base is not installed";
    }
    const LevelGenerator generator(WordLists::Load(ShippedPaths()));
    const auto first = generator.Generate(42, 300);
    // The same object is asked again, so this also shows that one call leaves nothing behind that
    // changes the next.
    EXPECT_EQ(generator.Generate(42, 300).data, first.data);
    EXPECT_NE(generator.Generate(43, 300).data, first.data);
    // A shorter run is the start of a longer one.
    const auto shorter = generator.Generate(42, 100);
    // std::equal takes its length from the shorter list alone and needs the other to be at least
    // as long: 100 levels against the first 100 of 300.
    EXPECT_TRUE(std::equal(shorter.data.begin(), shorter.data.end(), first.data.begin()));
}

TEST(LevelGenerator, AMissingWordListIsNamed) {
    try {
        WordLists::ReadWordList("/nonexistent/words");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot read word list /nonexistent/words: No such file or directory");
    }
}

TEST(WordNet, KnowsItsHeadwordsOfEveryPart) {
    TempDir dir{"lw-wordnet"};
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before WordNet reads it.
    const auto write = [&](const char* name, const std::string& text) {
        std::ofstream(dir.path / name) << text;
    };
    write("index.noun", "  1 licence text, indented\ncat n 1 0\nglass n 1 0\nice_cream n 1 0\n");
    write("index.verb", "bake v 1 0\n");
    write("index.adj", "large a 1 0\n");
    // The adverb index exists but is empty, which must not count as an error.
    write("index.adv", "");
    const WordNet wordnet(dir.path);
    for (const char* word : {"cat", "glass", "bake", "large"}) {
        EXPECT_TRUE(wordnet.IsLemma(word)) << word;
    }
    // Inflected forms are not headwords, nor are the parts of a compound or the compound itself.
    // The "1" comes from the indented licence line, which must be skipped.
    for (const char* word : {"cats", "baking", "larger", "ice", "icecream", "ice_cream", "1"}) {
        EXPECT_FALSE(wordnet.IsLemma(word)) << word;
    }
    try {
        WordNet missing(dir.path / "none");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("cannot read WordNet file"), std::string::npos);
    }
}

class LevelsToolTest : public ::testing::Test {
protected:
    ToolRun Tool(std::vector<std::string> args) {
        return ToolRun::Of(LW_LEVELS_TOOL, std::move(args), dir);
    }

    TempDir temp{"lw-tool"};
    // Refers into temp, which must stay declared first.
    const std::filesystem::path& dir = temp.path;
};

TEST_F(LevelsToolTest, UsageErrorsExitWithTwo) {
    // Values may be joined with an equals sign or follow as the next argument, and "-4" after
    // --count is taken as its value, not as an option. The last row has a valid number and is
    // refused only because --daily is missing.
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--bogus"}, "unknown option --bogus"},
        {{"--seed"}, "--seed needs a value"},
        {{"--seed", "x1"}, "--seed needs a whole number, not \"x1\""},
        {{"--count=0"}, "--count needs at least 1"},
        {{"--count", "-4"}, "--count needs at least 1"},
        {{"--count", "12x"}, "--count needs a whole number, not \"12x\""},
        {{"--help=yes"}, "--help takes no value"},
        {{"-o"}, "-o needs a value"},
        {{"--daily"}, "--daily needs a value"},
        {{"--daily", "pool.json", "--daily-count=0"}, "--daily-count needs at least 1"},
        {{"--daily-count", "5"}, "--daily-count needs --daily FILE"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.status, 2) << c.args[0];
        EXPECT_EQ(run.err,
                  "letterwheel-levels: " + c.message + "\nTry letterwheel-levels --help.\n");
        EXPECT_TRUE(run.out.empty());
    }
}

TEST_F(LevelsToolTest, HelpListsEveryOption) {
    const ToolRun run = Tool({"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char* option :
         {"--seed", "--count", "--frequencies", "--dict", "--bonus-dict", "--scowl", "--wordnet",
          "-o FILE", "--daily FILE", "--daily-count", "--help"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST_F(LevelsToolTest, AnUnreadableDictionaryIsAClearError) {
    const ToolRun run = Tool({"--dict", "/nonexistent/words", "--count", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "letterwheel-levels: cannot read word list /nonexistent/words: No such file "
                       "or directory\n");
    // Creates an empty file: it can be read, so the complaint must be about its content, with
    // status 1 as for the missing one.
    std::ofstream(dir / "empty");
    const ToolRun empty = Tool({"--dict", (dir / "empty").string(), "--count", "5"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("no usable words in"), std::string::npos) << empty.err;
}

TEST_F(LevelsToolTest, SameSeedSameFileAndNoBarOffTheTerminal) {
    if (!HaveDictionaries()) {
        GTEST_SKIP() << "scowl, wamerican-large, wbritish-large or wordnet-base is not installed";
    }
    const ToolRun first = Tool({"--seed", "9", "--count", "40"});
    ASSERT_EQ(first.status, 0) << first.err;
    // Standard error is captured here and is no terminal, so not even a progress bar may appear on
    // it.
    EXPECT_TRUE(first.err.empty()) << first.err;
    EXPECT_EQ(LevelFile::Parse(first.out, "stdout").data.size(), 40u);

    const std::string file = (dir / "pack.json").string();
    // The joined option form and -o must change only where the pack goes, not a byte of it.
    const ToolRun written = Tool({"--seed=9", "--count=40", "-o", file});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(Slurp(file), first.out);

    EXPECT_NE(Tool({"--seed", "10", "--count", "40"}).out, first.out);

    // The daily pool changes nothing of the pack.
    const std::string pool = (dir / "daily.json").string();
    // The pack still goes to standard output; only the pool is written to the named file, in the
    // same form as a level file.
    const ToolRun daily = Tool({"--seed=9", "--count=40", "--daily", pool, "--daily-count", "20"});
    ASSERT_EQ(daily.status, 0) << daily.err;
    EXPECT_EQ(daily.out, first.out);
    EXPECT_EQ(LevelFile::Load(pool).data.size(), 20u);
}

} // namespace
