#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Short English definitions of the pack's words, read from the file letterwheel-definitions
// writes: one `word<TAB>text` line per word, sorted by the word's bytes, the word in lower
// case. A text is the definition shown ("noun: a dwelling that serves as living quarters")
// or `=` and another word of the file whose definition it shares (houses, =house), which keeps
// the inflected forms from repeating their base's senses.
class Definitions {
public:
    // Reads the whole file; throws std::runtime_error naming it when it cannot be read or a
    // line has no tab.
    explicit Definitions(const std::filesystem::path& file);
    // Its lines are views into its own bytes, which a copy or a move would leave behind.
    Definitions(const Definitions&) = delete;
    Definitions& operator=(const Definitions&) = delete;

    // In any letter case; nothing for a word without an entry or whose `=` names none.
    std::optional<std::string> Find(std::string_view word) const;
    std::size_t Size() const { return lines.size(); }

private:
    struct Line {
        std::string_view word;
        std::string_view text;
    };
    const Line* Entry(std::string_view lowerWord) const;

    std::string bytes;
    std::vector<Line> lines; // views into bytes, in file order
};
