/*
 * Runs the definitions tool as a separate process on a fixture level file and a fixture WordNet,
 * and judges it by exit status, output streams and the file it writes. The expected text is not
 * stored: the test hands the same words and the same WordNet to DefinitionsBuilder in-process and
 * compares the two results. The faults form one table, run through the same Tool helper, which
 * passes the fixture's temporary directory to each run.
 */
#include "content/DefinitionsBuilder.h"
#include "content/WordLists.h"
#include "tests/support/TempDir.h"
#include "tests/support/ToolRun.h"

#include <gtest/gtest.h>

namespace {

const std::filesystem::path kFixtures = std::filesystem::path(LW_SOURCE_DIR) / "tests" / "fixtures";

class DefinitionsToolTest : public ::testing::Test {
protected:
    ToolRun Tool(std::vector<std::string> args) {
        return ToolRun::Of(LW_DEFINITIONS_TOOL, std::move(args), dir);
    }

    TempDir temp{"lw-definitions"};
    // Bound to a member of temp, so temp has to stay declared above it: members are initialised in
    // declaration order.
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

    // Without -o the same text goes to standard output. The value of --wordnet is a separate
    // argument here, where the first run joined it with an equals sign.
    const ToolRun toStandardOutput = Tool({"--levels", levels, "--wordnet", wordnet});
    EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
    EXPECT_EQ(toStandardOutput.out, file);
}

TEST_F(DefinitionsToolTest, FaultsExitWithAMessage) {
    const std::string levels = (kFixtures / "definitions-levels.json").string();
    const std::string wordnet = (kFixtures / "wordnet").string();
    // Status 2 stands for a faulty command line, status 1 for a file that cannot be read or
    // written. The message is only a part of what the tool prints, so absent.json matches whatever
    // directory stands before it.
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
