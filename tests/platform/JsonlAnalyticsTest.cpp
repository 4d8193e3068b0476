#include "platform/JsonlAnalytics.h"

#include "platform/Log.h"

#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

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
