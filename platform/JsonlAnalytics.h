#pragma once

#include "platform/IAnalytics.h"

#include <filesystem>
#include <fstream>

// The desktop's analytics: one JSON object a line, appended to a file (analytics.jsonl in
// the data directory) and flushed at once, so a crash loses nothing already sent:
//   {"time":"2026-05-01T12:00:00Z","event":"Play","params":{"Level":12}}
//   {"time":"2026-05-01T12:00:00Z","userProperty":"OS","value":"Linux"}
// Analytics never stop the game: a file that cannot be written is reported once to the
// debug log and the records are dropped.
class JsonlAnalytics final : public IAnalytics {
public:
    explicit JsonlAnalytics(std::filesystem::path path);

    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  std::int64_t parameterValue) override;

private:
    void Append(const std::string& line);

    std::filesystem::path path;
    std::ofstream file;
    bool reported = false;
};
