#pragma once

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

// The runner prints one JSON object a line; the last one is the newest dump.
inline nlohmann::json LastDumpIn(const std::string& output) {
    std::string line, last;
    std::istringstream lines(output);
    while (std::getline(lines, line)) {
        last = line;
    }
    return nlohmann::json::parse(last);
}
