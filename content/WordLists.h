#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

// Everything the level generator reads, as plain lists, so tests can hand it a few words.
struct WordLists {
    // Word and count in a corpus; the most frequent answers come first.
    std::vector<std::pair<std::string, std::uint64_t>> frequencies;
    std::vector<std::string> dictionary;    // real words, the only ones that may be answers
    std::vector<std::string> extraWords;    // further real words, accepted as bonus words only
    std::vector<std::string> abbreviations; // refused even where a list above holds them
    std::vector<std::string> senses;        // words the definitions file would define
    std::vector<std::string> baseForms;     // headwords, preferred for the whole wheel
    std::vector<std::string> functionWords; // never answers (the, his, you)
    std::vector<std::string> blocklist;     // never anywhere; see WordFilter for its form

    // Where the shipped pack's lists come from.
    struct Paths {
        std::filesystem::path frequencies; // "word<TAB>count" lines
        std::filesystem::path dictionary = "/usr/share/dict/american-english-large";
        std::filesystem::path extraWords = "/usr/share/dict/british-english-large";
        std::filesystem::path scowl = "/usr/share/dict/scowl"; // its *abbreviations* lists
        std::filesystem::path wordnet = "/usr/share/wordnet";
    };

    // The senses and base forms are those of the dictionary's and extra lists' words; the
    // function words and the blocklist are the repository's. Throws std::runtime_error
    // naming the file that cannot be read.
    static WordLists Load(const Paths& paths);

    // One word a line.
    static std::vector<std::string> ReadWordList(const std::filesystem::path& path);
    static std::vector<std::pair<std::string, std::uint64_t>>
    ReadFrequencies(const std::filesystem::path& path);

    // content/function-words.txt, built into the program.
    static std::vector<std::string> DefaultFunctionWords();

private:
    static std::string_view FunctionWordsText(); // generated from content/function-words.txt
};
