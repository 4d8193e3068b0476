#include "content/LevelGenerator.h"

#include "content/LevelFile.h"
#include "support/TempDir.h"

#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

const char* kSmall = "/usr/share/dict/american-english-small";
const char* kLarge = "/usr/share/dict/american-english-large";

bool HaveDictionaries() {
    return std::filesystem::exists(kSmall) && std::filesystem::exists(kLarge);
}

TEST(LevelGenerator, KeepsOnlyPlainLowerCaseWordsOffTheBlocklist) {
    const std::vector<std::string> common = {"ate",
                                             "eat",
                                             "tea",
                                             "Eta",
                                             "tae's",
                                             "t\xC3\xA9"
                                             "a"};
    const std::vector<std::string> bonus = {"eta", "tae", "tee", "aet", "teat"};
    const LevelGenerator generator(common, bonus, {"tae", "ae*"});
    const LevelDataBase levels = generator.Generate(1, 1);
    ASSERT_EQ(levels.data.size(), 1u);
    EXPECT_EQ(levels.data[0].stringData, (std::vector<std::string>{"ATE", "EAT", "TEA"}));
    // tee and teat need letters twice, which the wheel of "tea" holds once.
    EXPECT_EQ(levels.data[0].stringBonus, (std::vector<std::string>{"ETA"}));

    try {
        generator.Generate(1, 2);
        FAIL() << "made two levels from one wheel";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("only 1 levels with distinct wheels"),
                  std::string::npos)
            << e.what();
    }
}

TEST(LevelGenerator, TheSameSeedGivesTheSameLevels) {
    if (!HaveDictionaries()) {
        GTEST_SKIP() << "wamerican-small and wamerican-large are not installed";
    }
    const LevelGenerator generator(LevelGenerator::ReadWordList(kSmall),
                                   LevelGenerator::ReadWordList(kLarge),
                                   WordFilter::DefaultBlocklist());
    const auto first = generator.Generate(42, 300);
    EXPECT_EQ(generator.Generate(42, 300).data, first.data);
    EXPECT_NE(generator.Generate(43, 300).data, first.data);
    // A shorter run is the start of a longer one.
    const auto shorter = generator.Generate(42, 100);
    EXPECT_TRUE(std::equal(shorter.data.begin(), shorter.data.end(), first.data.begin()));
}

TEST(LevelGenerator, AMissingWordListIsNamed) {
    try {
        LevelGenerator::ReadWordList("/nonexistent/words");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()),
                  "cannot read word list /nonexistent/words: No such file or directory");
    }
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string Slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class LevelsToolTest : public ::testing::Test {
protected:
    // Runs the tool with stdout and stderr in files (not a terminal, so no progress bar).
    ToolRun Tool(std::vector<std::string> args) {
        args.insert(args.begin(), LW_LEVELS_TOOL);
        std::vector<char*> argv;
        for (auto& arg : args) {
            argv.push_back(arg.data());
        }
        argv.push_back(nullptr);
        const std::string out = (dir / "out").string();
        const std::string err = (dir / "err").string();
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = 0;
        ToolRun run;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        run.out = Slurp(out);
        run.err = Slurp(err);
        return run;
    }

    TempDir temp{"lw-tool"};
    const std::filesystem::path& dir = temp.path;
};

TEST_F(LevelsToolTest, UsageErrorsExitWithTwo) {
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
         {"--seed", "--count", "--dict", "--bonus-dict", "-o FILE", "--help"}) {
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
    }
}

TEST_F(LevelsToolTest, AnUnreadableDictionaryIsAClearError) {
    const ToolRun run = Tool({"--dict", "/nonexistent/words", "--count", "5"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "letterwheel-levels: cannot read word list /nonexistent/words: No such file "
                       "or directory\n");
    std::ofstream(dir / "empty");
    const ToolRun empty = Tool({"--dict", (dir / "empty").string(), "--count", "5"});
    EXPECT_EQ(empty.status, 1);
    EXPECT_NE(empty.err.find("no usable words in"), std::string::npos) << empty.err;
}

TEST_F(LevelsToolTest, SameSeedSameFileAndNoBarOffTheTerminal) {
    if (!HaveDictionaries()) {
        GTEST_SKIP() << "wamerican-small and wamerican-large are not installed";
    }
    const ToolRun first = Tool({"--seed", "9", "--count", "40"});
    ASSERT_EQ(first.status, 0) << first.err;
    EXPECT_TRUE(first.err.empty()) << first.err;
    EXPECT_EQ(LevelFile::Parse(first.out, "stdout").data.size(), 40u);

    const std::string file = (dir / "pack.json").string();
    const ToolRun written = Tool({"--seed=9", "--count=40", "-o", file});
    ASSERT_EQ(written.status, 0) << written.err;
    EXPECT_TRUE(written.out.empty());
    EXPECT_EQ(Slurp(file), first.out);

    EXPECT_NE(Tool({"--seed", "10", "--count", "40"}).out, first.out);
}

} // namespace
