/*
 * Turns the argument list into an Options value in one pass from left to right and throws
 * UsageError at the first argument it cannot take. The number helpers accept a text only when it
 * is used up to its last character, so "12x" is refused rather than read as 12. Rules that tie two
 * options together wait until the loop is over, which keeps the order on the command line free. An
 * option given twice keeps its last value.
 */
#include "app/Options.h"

#include <charconv>
#include <filesystem>
#include <string_view>

namespace {
// Reading into an unsigned type rules out a minus sign, and from_chars skips no leading blanks. A
// number above 64 bits comes back as an error, so it is refused instead of wrapping round.
std::uint64_t ParseSeed(const std::string& text) {
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) {
        throw UsageError("--seed needs a whole number, not '" + text + "'");
    }
    return value;
}
int ParseLevel(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // "0" and "-3" are whole numbers to from_chars, so the lower bound needs its own test. Whether
    // the pack has that many levels is not checked here.
    if (error != std::errc() || end != text.data() + text.size() || value < 1) {
        throw UsageError("--level needs a level number from 1, not '" + text + "'");
    }
    return value;
}

// "WxH" with two whole numbers from 1 to Options::kMaxSide.
void ParseSize(const std::string& text, int& width, int& height) {
    // The first 'x' splits the text: "540x960" gives "540" and "960". In "540x960x2" the second
    // part is "960x2", which stops short of its end and is refused.
    const auto x = text.find('x');
    auto number = [&](std::string_view part, int& out) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), out);
        return error == std::errc() && end == part.data() + part.size() && out >= 1 &&
               out <= Options::kMaxSide;
    };
    const std::string_view all = text;
    // The missing 'x' must be tested first: npos + 1 wraps to 0, so a plain "540" would otherwise
    // be read as both width and height.
    if (x == std::string::npos || !number(all.substr(0, x), width) ||
        !number(all.substr(x + 1), height)) {
        throw UsageError("--size needs WIDTHxHEIGHT in pixels, each from 1 to " +
                         std::to_string(Options::kMaxSide) + ", such as 540x960, not '" + text +
                         "'");
    }
}
} // namespace

std::string Options::DefinitionsBeside(const std::string& levels) const {
    if (!definitions.empty()) {
        return definitions;
    }
    // A pack at "packs/a.tsv" gives "packs/definitions.tsv". A bare "a.tsv" has an empty parent
    // path, so the result is a plain "definitions.tsv" in the working directory.
    return (std::filesystem::path(levels).parent_path() / "definitions.tsv").string();
}

Options Options::Parse(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Moves `i` on to the option's value, so the loop does not read that value as an option.
        // The next argument is taken whatever it looks like: after --script, even "--headless" is
        // a file name. `arg` still refers to the option itself, which the message needs.
        auto value = [&]() -> const std::string& {
            if (i + 1 >= args.size()) {
                throw UsageError(arg + " needs a value");
            }
            return args[++i];
        };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--script") {
            options.script = value();
        } else if (arg == "--data-dir") {
            options.dataDir = value();
        } else if (arg == "--config") {
            options.config = value();
        } else if (arg == "--seed") {
            options.seed = ParseSeed(value());
        } else if (arg == "--levels") {
            options.levels = value();
        } else if (arg == "--daily") {
            options.daily = value();
        } else if (arg == "--definitions") {
            options.definitions = value();
        } else if (arg == "--level") {
            options.level = ParseLevel(value());
        } else if (arg == "--date") {
            const std::string& text = value();
            // The parsed day goes straight into the optional; an empty one means the text was not
            // a day, and the run ends here rather than falling back to the clock's date.
            options.date = CalendarDate::Parse(text);
            if (!options.date) {
                throw UsageError("--date needs a day as YYYY-MM-DD, not '" + text + "'");
            }
        } else if (arg == "--debug-keys") {
            options.debugKeys = true;
        } else if (arg == "--size") {
            ParseSize(value(), options.width, options.height);
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--font") {
            options.font = value();
        } else if (arg == "--frames") {
            const std::string& text = value();
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), options.frames);
            // A run without --frames keeps the default 0, so 0 cannot be asked for and the
            // smallest count is 1.
            if (error != std::errc() || end != text.data() + text.size() || options.frames < 1) {
                throw UsageError("--frames needs a whole number of at least 1, not '" + text + "'");
            }
        } else {
            throw UsageError("unknown option '" + arg + "' (see --help)");
        }
    }
    // Tested after the loop, because --script may stand before --headless.
    if (!options.script.empty() && !options.headless) {
        throw UsageError("--script runs only with --headless");
    }
    // --help and --version need no script, so "--headless --help" passes. A script of "-" is not
    // empty and counts as given.
    if (options.headless && options.script.empty() && !options.help && !options.version) {
        throw UsageError("--headless needs --script FILE (or - for standard input)");
    }
    return options;
}

// The text is written by hand: a new option in Parse, or another default such as 540x960 for width
// and height, has to be changed here too.
std::string Options::HelpText() {
    return "Usage: letterwheel [options]\n"
           "\n"
           "A word puzzle: drag across the wheel's letters to spell the board's words.\n"
           "\n"
           "Options:\n"
           "  --headless           play without a window, driven by a script\n"
           "  --script FILE        the script for --headless; - reads standard input\n"
           "  --data-dir DIR       where progress, analytics and the log are kept\n"
           "                       (default $XDG_DATA_HOME/letterwheel or "
           "~/.local/share/letterwheel)\n"
           "  --config FILE        the configuration (ad units, privacy page, translation\n"
           "                       host); default config.json in the data directory\n"
           "  --seed N             seed of the shared random generator\n"
           "  --levels FILE        play the levels of FILE instead of the shipped pack\n"
           "  --daily FILE         take the daily puzzles from FILE instead of the shipped pool\n"
           "  --definitions FILE   the words' definitions (default definitions.tsv beside\n"
           "                       the level pack)\n"
           "  --level N            open the board on level N at start\n"
           "  --date YYYY-MM-DD    play as if today were that day (the daily puzzle, the\n"
           "                       record's days)\n"
           "  --debug-keys         make a, b and p test keys: the portrait and landscape test\n"
           "                       layouts, and the next popup in turn (windowed and headless)\n"
           "  --size WxH           the window's size in pixels (default 540x960); headless,\n"
           "                       the window the run stands for\n"
           "  --fullscreen         play full screen\n"
           "  --font PATH          the font file to draw text with (default: DejaVu Sans "
           "Bold through fontconfig)\n"
           "  --frames N           close the window after N frames (tests, timing)\n"
           "  --help               show this text\n"
           "  --version            show the version\n";
}
