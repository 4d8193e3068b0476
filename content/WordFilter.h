#pragma once

#include <string>
#include <string_view>
#include <vector>

// Which dictionary entries the level generator may use: plain lower-case words of a..z
// (capitalised entries are proper nouns), 3 to 12 letters, with a vowel, no Roman numeral,
// nothing on the blocklist.
class WordFilter {
public:
    static constexpr std::size_t kMinLength = 3;

    // Entries are words, or prefixes ending in '*' that block every word they start.
    explicit WordFilter(const std::vector<std::string>& blocklist);

    bool Playable(std::string_view word) const;

    // The repository's list of offensive words (content/blocklist.txt), built into the
    // program so the generator runs from anywhere.
    static std::vector<std::string> DefaultBlocklist();
    // The lines of a list built into the program, less blank lines and '#' comments.
    static std::vector<std::string> ListEntries(std::string_view text);

private:
    static std::string_view BlocklistText(); // generated from content/blocklist.txt

    std::vector<std::string> blockedWords; // sorted
    std::vector<std::string> blockedPrefixes;
};
