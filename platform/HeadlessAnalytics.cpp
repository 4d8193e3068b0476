/*
 * Keeps analytics calls in memory: the latest value of each user property, and the events in the
 * order logged.
 */
#include "platform/HeadlessAnalytics.h"

void HeadlessAnalytics::SetUserProperty(const std::string& name, const std::string& value) {
    userProperties[name] = value;
}

void HeadlessAnalytics::LogEvent(const std::string& name, const std::string& parameterName,
                                 std::int64_t parameterValue) {
    events.push_back({name, parameterName, parameterValue});
}

// Swapping leaves the log empty, so each event is handed out once.
std::vector<HeadlessAnalytics::Record> HeadlessAnalytics::TakeEvents() {
    std::vector<Record> taken;
    taken.swap(events);
    return taken;
}
