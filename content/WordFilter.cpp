/*
 * Decides word by word whether an entry may be used, running cheap tests on length and letters
 * before the numeral test and the blocklist lookups. The constructor splits the blocklist into
 * whole words, kept sorted for binary search, and prefixes, scanned one by one. ListEntries cuts
 * built-in text into entries of the form the constructor takes, so DefaultBlocklist's result can
 * be passed straight to it.
 */
#include "content/WordFilter.h"

#include "content/WordIndex.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace {

// Dictionaries list Roman numerals (xiv, lii) as words; "mix" is one that is a word too.
bool RomanNumeral(std::string_view word) {
    constexpr std::pair<int, std::string_view> kDigits[] = {
        {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
        {40, "xl"},  {10, "x"},   {9, "ix"},  {5, "v"},    {4, "iv"},  {1, "i"}};
    if (word == "mix" || word.find_first_not_of("ivxlcdm") != std::string_view::npos) {
        return false;
    }
    const auto valueOf = [](char c) {
        switch (c) {
        case 'i':
            return 1;
        case 'v':
            return 5;
        case 'x':
            return 10;
        case 'l':
            return 50;
        case 'c':
            return 100;
        case 'd':
            return 500;
        default:
            return 1000;
        }
    };
    int value = 0;
    for (std::size_t i = 0; i < word.size(); ++i) {
        const int digit = valueOf(word[i]);
        // A digit before a larger one is subtracted, so "xiv" is 10 - 1 + 5 = 14, which spells
        // back as "xiv". "civil" gives 100 - 1 + 5 - 1 + 50 = 153, whose spelling is "cliii".
        value += i + 1 < word.size() && digit < valueOf(word[i + 1]) ? -digit : digit;
    }
    // Only the canonical spelling of its value is a numeral: "dim" or "civil" are not.
    std::string canonical;
    for (const auto& [digit, letters] : kDigits) {
        for (; value >= digit; value -= digit) {
            canonical += letters;
        }
    }
    return value == 0 && canonical == word;
}

} // namespace

WordFilter::WordFilter(const std::vector<std::string>& blocklist) {
    for (const auto& entry : blocklist) {
        // A lone "*" fails the size test, as an empty prefix would block every word.
        if (entry.size() > 1 && entry.back() == '*') {
            blockedPrefixes.push_back(entry.substr(0, entry.size() - 1));
        } else if (!entry.empty()) {
            blockedWords.push_back(entry);
        }
    }
    std::sort(blockedWords.begin(), blockedWords.end());
}

bool WordFilter::Playable(std::string_view word) const {
    if (word.size() < kMinLength || word.size() > WordIndex::kMaxLength) {
        return false;
    }
    bool vowel = false;
    for (char c : word) {
        if (c < 'a' || c > 'z') {
            return false;
        }
        // The range test above must come first: strchr would also find the terminator for a zero
        // char.
        vowel = vowel || std::strchr("aeiouy", c) != nullptr;
    }
    // Entries with no vowel are abbreviations and numerals (rpm, xxx).
    if (!vowel || RomanNumeral(word) ||
        std::binary_search(blockedWords.begin(), blockedWords.end(), word)) {
        return false;
    }
    return std::none_of(blockedPrefixes.begin(), blockedPrefixes.end(),
                        [&](const std::string& prefix) { return word.starts_with(prefix); });
}

std::vector<std::string> WordFilter::DefaultBlocklist() {
    return ListEntries(BlocklistText());
}

std::vector<std::string> WordFilter::ListEntries(std::string_view text) {
    std::vector<std::string> entries;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // A last line without a newline runs to the end of the text; start then passes the
            // size and ends the loop.
            end = text.size();
        }
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Trimming comes before the blank test, so a line of spaces counts as blank and CRLF text
        // leaves no '\r' in the entries.
        while (!line.empty() && (line.back() == ' ' || line.back() == '\r')) {
            line.remove_suffix(1);
        }
        if (!line.empty() && line.front() != '#') {
            entries.emplace_back(line);
        }
    }
    return entries;
}
