// letterwheel-definitions: writes the definitions of level packs' words from WordNet.

#include "content/DefinitionsBuilder.h"
#include "content/LevelFile.h"
#include "content/WordLists.h"
#include "content/WordNetSenses.h"
#include "tools/ReplaceFile.h"
#include "tools/ToolArguments.h"

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

namespace {

// Turns its arguments into an Options, gathers the answer and bonus words of each named level file
// into one list, and has DefinitionsBuilder make the whole output text from them with the WordNet
// senses and the function words. That text is complete in memory before the output is touched, so
// an exception while loading or building leaves an existing output file as it was. A usage error
// ends with status 2, a std::exception with 1, and success or help with 0.
constexpr const char* kUsage = R"(Usage: letterwheel-definitions --levels FILE [options]

Writes the definitions file of Letter Wheel: one "word<TAB>text" line for every answer and
bonus word of the level files that WordNet defines, sorted by word. The text is the word's
part of speech and its one or two most used senses, or "=" and a word that reads the
same, its base form where it can (houses, =house). Function words are given no sense of
a name (who is not WHO).

Options:
  --levels FILE   a level file (JSON) whose words to define; give it once per file
  --wordnet DIR   WordNet database (default /usr/share/wordnet)
  -o FILE         write the definitions to FILE instead of standard output
  --help          show this text
)";

struct Options {
    std::vector<std::filesystem::path> levels;
    std::filesystem::path wordnet = "/usr/share/wordnet";
    std::optional<std::string> output;
    bool help = false;
};

Options Parse(int argc, char** argv) {
    Options options;
    ToolArguments arguments(argc, argv);
    while (arguments.Next()) {
        const std::string& arg = arguments.Name();
        // A lambda, so that a value is asked for only in the branches whose option takes one;
        // --help and an unknown option take none.
        const auto value = [&] { return arguments.Value(); };
        if (arguments.IsHelp()) {
            options.help = true;
        } else if (arg == "--levels") {
            options.levels.emplace_back(value());
        } else if (arg == "--wordnet") {
            options.wordnet = value();
        } else if (arg == "-o") {
            options.output = value();
        } else {
            throw UsageError{"unknown option " + arg};
        }
    }
    // Checked after the loop because --help lifts the need for a level file and may stand anywhere
    // among the options.
    if (options.levels.empty() && !options.help) {
        throw UsageError{"no level file: give --levels FILE"};
    }
    return options;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    try {
        options = Parse(argc, argv);
    } catch (const UsageError& e) {
        std::cerr << "letterwheel-definitions: " << e.message
                  << "\nTry letterwheel-definitions --help.\n";
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    try {
        std::vector<std::string> words;
        for (const auto& path : options.levels) {
            for (const auto& level : LevelFile::Load(path).data) {
                // Words are appended as they come, so one found in two levels is in the list twice
                // when the builder gets it.
                words.insert(words.end(), level.stringData.begin(), level.stringData.end());
                words.insert(words.end(), level.stringBonus.begin(), level.stringBonus.end());
            }
        }
        const WordNetSenses wordnet(options.wordnet);
        const std::string file =
            DefinitionsBuilder(wordnet, WordLists::DefaultFunctionWords()).File(words);
        if (options.output) {
            ReplaceFile(*options.output, file);
        } else {
            std::cout << file;
            // Flushing before the test brings out a write error, such as a full disk, that
            // buffered text would hide until after the exit status was chosen.
            std::cout.flush();
            if (!std::cout) {
                throw std::runtime_error("cannot write to standard output");
            }
        }
    } catch (const std::exception& e) {
        std::cerr << "letterwheel-definitions: " << e.what() << '\n';
        return 1;
    }
    return 0;
}
