#pragma once

#include <string>
#include <string_view>

// The debug log: plain lines with no levels. Nothing the player sees depends on it.
// Where lines go is chosen by the composition root; by default they are dropped.
class Log {
public:
    // Appends each line to `path` (created when missing); empty closes the file.
    static void ToFile(const std::string& path);
    static void ToStandardError(bool on);
    static void Write(std::string_view line);

    // Tests read back what was logged.
    static void Capture(bool on);
    static std::string Captured();
};
