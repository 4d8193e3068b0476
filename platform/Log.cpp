/*
 * Sends each line to whichever of three outputs are switched on: a file, standard error and a
 * string in memory. All of them share one process-wide state, and every method takes its mutex, so
 * lines from different threads never interleave.
 */
#include "platform/Log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>

namespace {
struct LogState {
    std::mutex mutex;
    std::ofstream file;
    bool toStandardError = false;
    bool capture = false;
    std::string captured;
};

LogState& State() {
    // Built on first use, so even another static's constructor can log.
    static LogState state;
    return state;
}
} // namespace

void Log::ToFile(const std::string& path) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, hence the close first.
    s.file.close();
    if (!path.empty()) {
        s.file.open(path, std::ios::app);
    }
}

void Log::ToStandardError(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.toStandardError = on;
}

void Log::Write(std::string_view line) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.file.is_open()) {
        s.file << line << '\n';
        // Flushed per line so that a crash loses nothing already logged.
        s.file.flush();
    }
    if (s.toStandardError) {
        std::cerr << line << '\n';
    }
    if (s.capture) {
        s.captured.append(line);
        s.captured.push_back('\n');
    }
}

void Log::Capture(bool on) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.capture = on;
    // Switching off clears too: read Captured first.
    s.captured.clear();
}

std::string Log::Captured() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    return s.captured;
}
