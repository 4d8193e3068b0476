#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_set>

// The headwords of Princeton WordNet's database files (Debian wordnet-base), of any of its
// four parts of speech: the base forms the generator prefers for a whole wheel. Which words
// have a sense at all is WordNetSenses' to say.
class WordNet {
public:
    // Reads index.noun, index.verb, index.adj and index.adv; throws std::runtime_error
    // naming the file that cannot be read.
    explicit WordNet(const std::filesystem::path& folder);

    // A headword of its own: "glass", "bored", not "cats".
    bool IsLemma(std::string_view word) const;

private:
    std::unordered_set<std::string> lemmas;
};
