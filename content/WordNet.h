#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

// Which words have a dictionary sense, from Princeton WordNet's database files (Debian
// wordnet-base): its lemmas of the four parts of speech, the irregular forms its exception
// lists name, and the regular inflections of its lemmas found as WordNet's own morphology
// does (cats, boxes, tried, baking, larger). Function words (the, his, you) have none.
class WordNet {
public:
    // Reads index.noun, index.verb, index.adj, index.adv and the four .exc files; throws
    // std::runtime_error naming the file that cannot be read.
    explicit WordNet(const std::filesystem::path& folder);

    // A headword of its own: "glass", "bored", not "cats".
    bool IsLemma(std::string_view word) const;
    bool HasSense(std::string_view word) const;

private:
    enum Part { Noun, Verb, Adjective, Adverb, kParts };

    bool IsLemma(Part part, std::string_view word) const;

    std::unordered_set<std::string> lemmas[kParts];
    std::unordered_set<std::string> exceptions; // inflected forms whose lemma is listed
};
