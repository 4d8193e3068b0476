#pragma once

#include "platform/IAnalytics.h"

#include <cstdint>
#include <filesystem>

// The desktop's analytics: one JSON object a line, appended to a file (analytics.jsonl in
// the data directory) as it happens, so a crash loses nothing already sent:
//   {"time":"2026-05-01T12:00:00Z","event":"Play","params":{"Level":12}}
//   {"time":"2026-05-01T12:00:00Z","userProperty":"OS","value":"Linux"}
// A line is in the file whole or not at all: one that a full disk cuts short is taken back,
// and a torn last line left by a kill is cut when the file is opened. Once the file would
// pass `maxBytes` it becomes FILE.1 (the one before is dropped) and a new file starts, so
// the log keeps the last two files.
// Analytics never stop the game: a file that cannot be written is reported once to the
// debug log and the records are dropped.
class JsonlAnalytics final : public IAnalytics {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;

    explicit JsonlAnalytics(std::filesystem::path path, std::uintmax_t maxBytes = kDefaultMaxBytes);
    ~JsonlAnalytics() override;
    JsonlAnalytics(const JsonlAnalytics&) = delete;
    JsonlAnalytics& operator=(const JsonlAnalytics&) = delete;

    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  std::int64_t parameterValue) override;

private:
    void Open();
    void Rotate();
    bool Write(const std::string& text);
    void Append(const std::string& line);
    void Report();
    std::uintmax_t Size() const;

    std::filesystem::path path;
    std::uintmax_t maxBytes;
    int fd = -1;
    bool reported = false;
};
