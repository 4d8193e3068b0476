#pragma once

#include "platform/CalendarDate.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// A command line the game cannot run with; main prints it in one line and exits with 2.
struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct Options {
    bool help = false;
    bool version = false;
    bool headless = false;
    std::string script;  // a path, or "-" for standard input
    std::string dataDir; // empty: the default data directory
    std::string config;  // empty: config.json in the data directory, if there
    std::optional<std::uint64_t> seed;
    std::string levels; // empty: the shipped pack
    std::string daily;  // the daily puzzles' pool; empty: the one beside the shipped pack
    // The words' definitions; empty: definitions.tsv beside the level pack played.
    std::string definitions;
    std::optional<int> level;
    // Today for this run, in place of the clock's: replays a given day's daily puzzle.
    std::optional<CalendarDate> date;
    // a, b and p are the test keys (portrait and landscape test layouts, the next popup)
    // rather than letters.
    bool debugKeys = false;
    // The window: its size in pixels, full screen, the font file (empty: found through
    // fontconfig), and for tests and measurements a number of frames after which it closes.
    // The widest side --size takes: an 8K screen either way up, and a texture the size of
    // the window (256 MB at 8192 x 8192) that every desktop OpenGL driver can still make.
    static constexpr int kMaxSide = 8192;
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    std::string font;
    int frames = 0;

    static Options Parse(const std::vector<std::string>& args);
    // The definitions file of a run that plays the pack at `levels`.
    std::string DefinitionsBeside(const std::string& levels) const;
    static std::string HelpText();
};
