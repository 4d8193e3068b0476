// letterwheel-levels: writes a level pack made from word lists and a word frequency list.

#include "content/LevelFile.h"
#include "content/LevelGenerator.h"
#include "tools/ReplaceFile.h"
#include "tools/ToolArguments.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// Reads the options, loads the word lists into a LevelGenerator and has one GenerateWithDaily call
// make both the level pack and the daily pool. A progress bar on standard error follows that call
// through a callback, which keeps standard output free for the JSON. The daily pool is written
// first, then the pack goes to a file or to standard output. Usage errors are caught apart from
// the rest and end with status 2; failures while loading, generating or writing end with 1.
constexpr const char* kUsage = R"(Usage: letterwheel-levels [options]

Writes a Letter Wheel level pack (JSON). Answers are the most frequent words of the
dictionary that WordNet defines (not only as a name); every other accepted word a wheel
spells is a bonus word. Abbreviations, function words and the built-in blocklist are left
out.

Options:
  --seed N           seed of the generator (default 1); the same seed gives the same pack
  --count N          number of levels (default 6000)
  --frequencies FILE word<TAB>count lines, the answers' ranking
                     (default: the repository's content/words/subtlex-us.tsv)
  --dict FILE        words that may be answers (default /usr/share/dict/american-english-large)
  --bonus-dict FILE  further words, accepted as bonus words only
                     (default /usr/share/dict/british-english-large)
  --scowl DIR        SCOWL lists whose abbreviations are refused (default /usr/share/dict/scowl)
  --wordnet DIR      WordNet database, the senses (default /usr/share/wordnet)
  -o FILE            write the pack to FILE instead of standard output
  --daily FILE       also write the daily pool to FILE: wheels of 6 letters, none a
                     level's, with 6 to 10 answers, in the order the days take them
  --daily-count N    wheels in the daily pool (default 1500, four years of days)
  --help             show this text
)";

struct Options {
    std::uint64_t seed = 1;
    int count = 6000;
    // Only the frequency list gets its default here, from a macro set outside this code; the other
    // paths keep the defaults of WordLists::Paths.
    WordLists::Paths paths{.frequencies = LW_FREQUENCIES_DEFAULT};
    std::optional<std::string> output;
    std::optional<std::string> dailyOutput;
    int dailyCount = 1500;
    bool help = false;
};

// Accepts the text only if the conversion uses all of it: "12x" stops at the x and is refused, as
// are a leading plus sign, a number too large for T, and a minus sign when T is unsigned, as it is
// for --seed.
template <typename T> T Number(const std::string& option, const std::string& text) {
    T value{};
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
        throw UsageError{option + " needs a whole number, not \"" + text + "\""};
    }
    return value;
}

Options Parse(int argc, char** argv) {
    Options options;
    // Tells a --daily-count that was typed from the default: 1500 given by hand without --daily is
    // an error, the untouched default is not.
    bool dailyCountGiven = false;
    ToolArguments arguments(argc, argv);
    while (arguments.Next()) {
        const std::string& arg = arguments.Name();
        const auto value = [&] { return arguments.Value(); };
        if (arguments.IsHelp()) {
            options.help = true;
        } else if (arg == "--seed") {
            options.seed = Number<std::uint64_t>(arg, value());
        } else if (arg == "--count") {
            options.count = Number<int>(arg, value());
            if (options.count < 1) {
                throw UsageError{"--count needs at least 1"};
            }
        } else if (arg == "--frequencies") {
            options.paths.frequencies = value();
        } else if (arg == "--dict") {
            options.paths.dictionary = value();
        } else if (arg == "--bonus-dict") {
            options.paths.extraWords = value();
        } else if (arg == "--scowl") {
            options.paths.scowl = value();
        } else if (arg == "--wordnet") {
            options.paths.wordnet = value();
        } else if (arg == "-o") {
            options.output = value();
        } else if (arg == "--daily") {
            options.dailyOutput = value();
        } else if (arg == "--daily-count") {
            options.dailyCount = Number<int>(arg, value());
            dailyCountGiven = true;
            if (options.dailyCount < 1) {
                throw UsageError{"--daily-count needs at least 1"};
            }
        } else {
            throw UsageError{"unknown option " + arg};
        }
    }
    // Tested once all options are read, so --daily-count may come before --daily.
    if (dailyCountGiven && !options.dailyOutput) {
        throw UsageError{"--daily-count needs --daily FILE"};
    }
    return options;
}

// A bar on the terminal only: a pipe or a log file gets nothing.
class ProgressBar {
public:
    // The total must be above zero because Update divides by it; Parse guarantees that by refusing
    // a --count below 1.
    explicit ProgressBar(int total) : total(total), shown(isatty(STDERR_FILENO) == 1) {}
    void Update(int done) {
        if (!shown) {
            return;
        }
        constexpr int kWidth = 40;
        // With the default 6000 levels and a daily pool of 1500, 3000 done gives 3000 * 40 / 7500
        // = 16 filled cells of 40.
        const int filled = done * kWidth / total;
        // Redraws only when another cell fills, which spares the terminal thousands of identical
        // lines. The last step gets through regardless, so the count ends on the total and the
        // newline is written.
        if (filled == lastFilled && done != total) {
            return;
        }
        lastFilled = filled;
        // The carriage return puts the cursor back at the start, so each drawing covers the one
        // before on the same line.
        std::fprintf(
            stderr, "\r[%s%s] %d/%d", std::string(static_cast<std::size_t>(filled), '#').c_str(),
            std::string(static_cast<std::size_t>(kWidth - filled), ' ').c_str(), done, total);
        if (done == total) {
            std::fputc('\n', stderr);
        }
        std::fflush(stderr);
    }

private:
    int total;
    bool shown;
    // No real cell count is -1, so the first Update draws even when no cell is filled yet.
    int lastFilled = -1;
};

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "letterwheel-levels: " << e.message << "\nTry letterwheel-levels --help.\n";
        return 2;
    }
    // Reached only when Parse succeeded: a bad option beside --help is still reported as an error.
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        const LevelGenerator generator(WordLists::Load(options.paths));
        if (generator.WheelCount() == 0) {
            throw std::runtime_error("no usable words in " + options.paths.dictionary.string());
        }
        // Without --daily no daily wheels are asked for, and the bar's total counts the levels
        // alone.
        const int dailyCount = options.dailyOutput ? options.dailyCount : 0;
        ProgressBar bar(options.count + dailyCount);
        const LevelGenerator::Content content = generator.GenerateWithDaily(
            options.seed, options.count, dailyCount, [&](int done) { bar.Update(done); });
        // Both contents are complete before either is written. If this write throws, the level
        // pack is not written at all.
        if (options.dailyOutput) {
            ReplaceFile(*options.dailyOutput, LevelFile::ToJson(content.daily));
        }
        const std::string json = LevelFile::ToJson(content.levels);
        if (options.output) {
            ReplaceFile(*options.output, json);
        } else {
            std::cout << json;
            // The stream's state is tested after the flush, since a failed write may show only
            // when the buffer is emptied.
            std::cout.flush();
            if (!std::cout) {
                throw std::runtime_error("cannot write to standard output");
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "letterwheel-levels: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
