#include "platform/JsonlAnalytics.h"

#include "platform/Log.h"

#include <ctime>
#include <nlohmann/json.hpp>

namespace {
std::string UtcNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return std::string(text, length);
}
} // namespace

JsonlAnalytics::JsonlAnalytics(std::filesystem::path path)
    : path(std::move(path)), file(this->path, std::ios::app) {}

void JsonlAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    Append(nlohmann::ordered_json{{"time", UtcNow()}, {"userProperty", name}, {"value", value}}
               .dump());
}

void JsonlAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                              std::int64_t parameterValue) {
    Append(nlohmann::ordered_json{
        {"time", UtcNow()}, {"event", name}, {"params", {{parameterName, parameterValue}}}}
               .dump());
}

void JsonlAnalytics::Append(const std::string& line) {
    if (file.is_open()) {
        file << line << '\n';
        file.flush();
    }
    if (!file.good() && !reported) {
        reported = true;
        Log::Write("analytics: cannot write " + path.string());
    }
}
