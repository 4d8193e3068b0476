#include "content/DefinitionsBuilder.h"
#include "content/WordLists.h"
#include "tests/support/TempDir.h"

#include <fcntl.h>
#include <fstream>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>

extern char** environ;

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(LW_SOURCE_DIR) / "tests" / "fixtures";

std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class DefinitionsToolTest : public ::testing::Test {
protected:
    ToolRun Tool(std::vector<std::string> args) {
        args.insert(args.begin(), LW_DEFINITIONS_TOOL);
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

    TempDir temp{"lw-definitions"};
    const std::filesystem::path& dir = temp.path;
};

TEST_F(DefinitionsToolTest, DefinesTheAnswersAndBonusWordsOfEveryLevelFile) {
    const std::string levels = (kFixtures / "definitions-levels.json").string();
    const std::string wordnet = (kFixtures / "wordnet").string();
    const std::string output = (dir / "definitions.tsv").string();
    // The same file twice changes nothing.
    const ToolRun run =
        Tool({"--levels", levels, "--wordnet=" + wordnet, "--levels", levels, "-o", output});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    const WordNetSenses senses(wordnet);
    const std::string file = DefinitionsBuilder(senses, WordLists::DefaultFunctionWords())
                                 .File({"MICE", "MOUSE", "HOUSES", "HOUSE", "ARE", "RAN", "RUN",
                                        "WAS", "WHO", "ANGORA", "SALINA", "ANGORAS"});
    EXPECT_EQ(Slurp(output), file);
    EXPECT_NE(file.find("angoras\t=angora\n"), std::string::npos) << file; // a bonus word
    EXPECT_EQ(file.find("who\t"), std::string::npos) << file;              // a function word
    EXPECT_FALSE(std::filesystem::exists(output + ".tmp"));

    const ToolRun toStandardOutput = Tool({"--levels", levels, "--wordnet", wordnet});
    EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
    EXPECT_EQ(toStandardOutput.out, file);
}

TEST_F(DefinitionsToolTest, FaultsExitWithAMessage) {
    const std::string levels = (kFixtures / "definitions-levels.json").string();
    const std::string wordnet = (kFixtures / "wordnet").string();
    const struct {
        std::vector<std::string> args;
        int status;
        std::string message;
    } cases[] = {
        {{"--wordnet", wordnet}, 2, "no level file"},
        {{"--levels"}, 2, "--levels needs a value"},
        {{"--levels", levels, "--bogus"}, 2, "unknown option --bogus"},
        {{"--help=yes"}, 2, "--help takes no value"},
        {{"--levels", (dir / "absent.json").string(), "--wordnet", wordnet}, 1, "absent.json"},
        {{"--levels", levels, "--wordnet", (dir / "nowhere").string()}, 1, "nowhere"},
        {{"--levels", levels, "--wordnet", wordnet, "-o", (dir / "no" / "file").string()},
         1,
         "cannot write"},
    };
    for (const auto& c : cases) {
        const ToolRun run = Tool(c.args);
        EXPECT_EQ(run.status, c.status) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << c.message;
    }
    const ToolRun help = Tool({"--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--levels FILE"), std::string::npos);
}

} // namespace
