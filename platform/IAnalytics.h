#pragma once

#include <cstdint>
#include <string>

// Where the game's analytics go: user properties with a text value, and named events with
// one integer parameter. Delivery and storage are the sink's business.
class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void SetUserProperty(const std::string& name, const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameterName,
                          std::int64_t parameterValue) = 0;
};
