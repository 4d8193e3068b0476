#include "platform/JsonlAnalytics.h"

#include "platform/Log.h"
#include "support/FileSizeLimit.h"
#include "support/TempDir.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {
// Every line of the file, each of which must be one JSON object.
std::vector<nlohmann::json> Lines(const std::filesystem::path& path) {
    std::ifstream file(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::json::parse(line, nullptr, false));
        EXPECT_TRUE(lines.back().is_object()) << path << ": '" << line << "'";
    }
    return lines;
}
} // namespace

TEST(JsonlAnalytics, AppendsOneObjectALineAcrossRuns) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("lw-jsonl-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    JsonlAnalytics(path).LogEvent("Play", "Level", 3);
    {
        JsonlAnalytics second(path);
        second.SetUserProperty("OS", "Linux \"quoted\"\n");
        second.LogEvent("Play", "Level", 4);
    }
    std::ifstream file(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);) {
        lines.push_back(nlohmann::json::parse(line));
    }
    std::filesystem::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["params"]["Level"], 3);
    EXPECT_EQ(lines[1]["value"], "Linux \"quoted\"\n");
    EXPECT_EQ(lines[2]["event"], "Play");
    EXPECT_EQ(lines[2]["params"]["Level"], 4);
    EXPECT_EQ(lines[2]["time"].get<std::string>().size(), 20u); // 2026-05-01T12:00:00Z
}

TEST(JsonlAnalytics, AFileThatCannotBeWrittenIsReportedOnceAndNeverStopsTheGame) {
    Log::Capture(true);
    JsonlAnalytics sink("/nonexistent-folder/analytics.jsonl");
    sink.LogEvent("Play", "Level", 1);
    sink.LogEvent("Play", "Level", 2);
    EXPECT_EQ(Log::Captured(), "analytics: cannot write /nonexistent-folder/analytics.jsonl\n");
    Log::Capture(false);
}

// A kill or a full disk in the middle of a line leaves it torn: the next run cuts it before
// appending, and a line the disk cuts short is taken back at once.
TEST(JsonlAnalytics, ALineIsInTheFileWholeOrNotAtAll) {
    const TempDir dir("lw-jsonl");
    const auto path = dir.path / "analytics.jsonl";
    std::ofstream(path) << R"({"event":"Play","params":{"Level":1}})" << '\n' << R"({"event":"Pla)";
    {
        JsonlAnalytics sink(path);
        sink.LogEvent("Play", "Level", 2);
        const auto whole = std::filesystem::file_size(path);
        Log::Capture(true);
        {
            FileSizeLimit full(whole + 10);
            sink.LogEvent("Play", "Level", 3);
            EXPECT_EQ(std::filesystem::file_size(path), whole);
        }
        EXPECT_EQ(Log::Captured(), "analytics: cannot write " + path.string() + "\n");
        Log::Capture(false);
        sink.LogEvent("Play", "Level", 4);
    }
    const auto lines = Lines(path);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["params"]["Level"], 1);
    EXPECT_EQ(lines[1]["params"]["Level"], 2);
    EXPECT_EQ(lines[2]["params"]["Level"], 4);
}

// Past the limit the file becomes FILE.1 and a new one starts: the newest lines are kept in
// two files of at most the limit each.
TEST(JsonlAnalytics, RotatesKeepingTheLastTwoFiles) {
    const TempDir dir("lw-jsonl");
    const auto path = dir.path / "analytics.jsonl";
    constexpr std::uintmax_t kLimit = 600;
    constexpr int kEvents = 60;
    {
        JsonlAnalytics sink(path, kLimit);
        for (int level = 1; level <= kEvents; ++level) {
            sink.LogEvent("Play", "Level", level);
        }
    }
    // A later run goes on with the same files.
    JsonlAnalytics(path, kLimit).LogEvent("Play", "Level", kEvents + 1);
    const auto previous = std::filesystem::path(path.string() + ".1");
    EXPECT_LE(std::filesystem::file_size(path), kLimit);
    EXPECT_LE(std::filesystem::file_size(previous), kLimit);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 2);
    auto lines = Lines(previous);
    const auto newest = Lines(path);
    lines.insert(lines.end(), newest.begin(), newest.end());
    ASSERT_GT(lines.size(), 8u);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        EXPECT_EQ(lines[k]["params"]["Level"],
                  kEvents + 1 - static_cast<int>(lines.size() - 1 - k));
    }
}
