#pragma once

#include "platform/IAnalytics.h"

#include <map>
#include <vector>

// Keeps what was sent, for tests and the script runner's dump.
class HeadlessAnalytics final : public IAnalytics {
public:
    struct Record {
        std::string name;
        std::string parameterName;
        std::int64_t parameterValue = 0;
        bool operator==(const Record&) const = default;
    };

    void SetUserProperty(const std::string& name, const std::string& value) override;
    void LogEvent(const std::string& name, const std::string& parameterName,
                  std::int64_t parameterValue) override;

    // The events since the last call, oldest first.
    std::vector<Record> TakeEvents();
    const std::vector<Record>& Events() const { return events; }
    const std::map<std::string, std::string>& UserProperties() const { return userProperties; }

private:
    std::vector<Record> events;
    std::map<std::string, std::string> userProperties;
};
