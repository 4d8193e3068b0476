#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <sys/wait.h>

namespace {
struct Result {
    int status = -1;
    std::string output; // standard output and standard error together
};

std::filesystem::path Binary() {
    return std::filesystem::path(LW_BINARY_DIR) / "app" / "letterwheel";
}

// One folder for the whole run, removed when the test program ends.
const std::filesystem::path& Scratch() {
    static const TempDir dir{"lw-cli"};
    return dir.path;
}

// Runs the game binary through the shell with fixed, test-made arguments.
Result RunGame(const std::string& arguments, const std::string& input = {}) {
    const auto& dir = Scratch();
    const auto stdinFile = dir / "stdin";
    std::ofstream(stdinFile) << input;
    const std::string command = Binary().string() + " --data-dir " + (dir / "data").string() + " " +
                                arguments + " <" + stdinFile.string() + " 2>&1";
    Result result;
    FILE* pipe = ::popen(command.c_str(), "r");
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) {
        result.output += buffer.data();
    }
    const int raw = ::pclose(pipe);
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}
} // namespace

TEST(CommandLine, HelpAndVersion) {
    const Result help = RunGame("--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.output.find("--headless"), std::string::npos);
    EXPECT_NE(help.output.find("--script"), std::string::npos);
    EXPECT_NE(help.output.find("--debug-keys"), std::string::npos);
    const Result version = RunGame("--version");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.output.rfind("letterwheel ", 0), 0u);
}

TEST(CommandLine, BadInputGivesOneLineAndStatusTwo) {
    const struct {
        std::string arguments;
        std::string input;
        std::string message;
    } cases[] = {
        {"--frobnicate", "", "letterwheel: unknown option '--frobnicate' (see --help)\n"},
        {"--headless --script /nonexistent/play.txt", "",
         "letterwheel: cannot read script '/nonexistent/play.txt': No such file or directory\n"},
        {"--headless --script -", "frames 2\nteleport\n",
         "letterwheel: standard input:2: unknown command 'teleport'\n"},
        {"--config /nonexistent/config.json --headless --script -", "",
         "letterwheel: cannot read config file '/nonexistent/config.json': No such file or "
         "directory\n"},
        {"--date 2027-02-29", "",
         "letterwheel: --date needs a day as YYYY-MM-DD, not '2027-02-29'\n"},
    };
    for (const auto& c : cases) {
        const Result result = RunGame(c.arguments, c.input);
        EXPECT_EQ(result.status, 2) << c.arguments;
        EXPECT_EQ(result.output, c.message);
    }
}

// Each ends the program with one line and a status, never a signal: 2 for an option, a
// configuration value or a script line out of range, 1 for a file that cannot be read.
TEST(CommandLine, NumbersOutOfRangeEndInOneLine) {
    const auto config = Scratch() / "huge.json";
    std::ofstream(config) << R"({"adFill": 1e999})";
    const struct {
        std::string arguments;
        std::string input;
        int status;
        std::string message;
    } cases[] = {
        {"--size 1000000x1000000", "", 2,
         "letterwheel: --size needs WIDTHxHEIGHT in pixels, each from 1 to 8192, such as "
         "540x960, not '1000000x1000000'\n"},
        {"--config " + config.string() + " --headless --script -", "", 2,
         "letterwheel: " + config.string() + ": holds a number too large to read\n"},
        {"--headless --script -", "wait 1\nwait inf\n", 2,
         "letterwheel: standard input:2: 'wait' takes at most 86400 seconds (a day of game "
         "time), not 'inf'\n"},
        {"--headless --script -", "scroll 1e300\n", 2,
         "letterwheel: standard input:1: 'scroll' needs a number, not '1e300'\n"},
        {"--headless --script -", "move 0 nan\n", 2,
         "letterwheel: standard input:1: 'move' needs coordinates from -1000 to 1000, not "
         "'nan'\n"},
    };
    for (const auto& c : cases) {
        const Result result = RunGame(c.arguments, c.input);
        EXPECT_EQ(result.status, c.status) << c.arguments << " " << c.input;
        EXPECT_EQ(result.output, c.message);
    }
}

TEST(CommandLine, AScriptOnStandardInputDumpsOneJsonLine) {
    const Result result = RunGame("--headless --script -", "frames 1\ndump\n");
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(std::count(result.output.begin(), result.output.end(), '\n'), 1);
    const auto dump = nlohmann::json::parse(result.output);
    EXPECT_EQ(dump["store"], nlohmann::json::object());
    EXPECT_EQ(dump["sounds"], nlohmann::json::array());
    EXPECT_EQ(dump["events"], nlohmann::json::array());
}

// The switch reaches the game: p shows the next popup with it and is a plain letter without.
TEST(CommandLine, DebugKeysMakePATestKey) {
    for (const bool debugKeys : {false, true}) {
        const Result result =
            RunGame(debugKeys ? "--headless --debug-keys --script -" : "--headless --script -",
                    "wait 1\nkey p\nwait 0.6\ndump\n");
        EXPECT_EQ(result.status, 0) << result.output;
        const auto dump = nlohmann::json::parse(result.output);
        EXPECT_EQ(dump["popups"], debugKeys ? nlohmann::json::array({0}) : nlohmann::json::array());
    }
}

// --size stands for the window in headless runs too: its shape picks the layout, and the
// controls are measured in its pixels; without it the window's default, 540 x 960.
TEST(CommandLine, SizeSetsTheHeadlessScreen) {
    struct Case {
        std::string size;
        float width, height;
    };
    for (const Case& c : {Case{"", 540, 960}, Case{"--size 1920x1080", 1920, 1080}}) {
        const Result result = RunGame("--headless --level 1 " + c.size + " --script -",
                                      "wait 1.2\nclick guide/close\nwait 0.6\ndump\n");
        ASSERT_EQ(result.status, 0) << result.output;
        const auto controls = nlohmann::json::parse(result.output)["controls"];
        const auto map = controls["map"];
        const auto settings = controls["settings"];
        SCOPED_TRACE(c.size);
        EXPECT_LE(map[0].get<float>() + map[2].get<float>(), c.width / 2);
        EXPECT_LE(map[1].get<float>() + map[3].get<float>(), c.height / 4);
        // The settings button: in the bottom corner upright, at the top bar's end on its side.
        const bool onSide = c.width > c.height;
        EXPECT_EQ(settings[1].get<float>() < c.height / 4, onSide);
        EXPECT_EQ(settings[0].get<float>() > c.width / 2, onSide);
        EXPECT_LE(settings[0].get<float>() + settings[2].get<float>(), c.width);
    }
}

// The definitions come from beside the level pack played, or from the file --definitions
// names; one that is not there leaves the words without.
TEST(CommandLine, TheDefinitionsBesideThePackOrTheOnesNamed) {
    const std::string fixtures = std::string(LW_SOURCE_DIR) + "/tests/fixtures/";
    const std::string own = (Scratch() / "own-definitions.tsv").string();
    std::ofstream(own) << "now\tadverb: at once\n";
    const struct {
        std::string arguments;
        std::string definition;
    } cases[] = {
        {"", "adverb: at this very moment; noun: the present time"},
        {"--definitions " + own, "adverb: at once"},
        {"--definitions " + own + ".missing", "No definition for this word"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const Result result = RunGame(
            "--headless --levels " + fixtures + "levels.json --level 1 " + c.arguments +
                " --script -",
            "wait 1\nclick guide/close\nwait 0.5\nspell NOW\nclick slot/0\nwait 0.6\ndump\n");
        ASSERT_EQ(result.status, 0) << result.output;
        const auto dump = nlohmann::json::parse(result.output);
        EXPECT_EQ(dump["translate"]["word"], "NOW");
        EXPECT_EQ(dump["translate"]["definition"], c.definition);
    }
}
