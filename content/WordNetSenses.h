#pragma once

#include "content/WordNetMorphology.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One meaning of a word in WordNet.
struct WordSense {
    WordNetPart part = WordNetPart::Noun;
    std::string lemma;   // the headword it is listed under: the word or its base form
    int senseNumber = 0; // WordNet's order of the lemma's senses in this part, from 1
    int tagCount = 0;    // how often the sense was tagged in WordNet's semantic concordances
    std::string gloss;   // the definition, without the examples that follow it
    bool name = false;   // the lemma is spelled only with capitals here: Angora, WHO

    bool operator==(const WordSense&) const = default;
};

// The senses of words, from Princeton WordNet's database files (Debian wordnet-base): the
// index and data files of the four parts of speech, the exception lists of irregular forms
// and cntlist.rev, the tag counts.
class WordNetSenses {
public:
    // Throws std::runtime_error naming a file that cannot be read.
    explicit WordNetSenses(const std::filesystem::path& folder);

    // The senses of a lower-case word and of its base forms (mice: mouse; ran: run; houses:
    // house), the most tagged first. A sense spelled only with capitals is a name (WHO, the
    // organisation) and is left out, unless the word has no other sense: then the names
    // of kinds of things are given (Angora, the breed of cat), never those of one person,
    // place or god (Salina, the town).
    std::vector<WordSense> Senses(std::string_view word) const;

private:
    static constexpr int kParts = WordNetMorphology::kParts;

    // The lemmas `word` may stand for in `part`, as WordNet's morphology finds them.
    std::vector<std::string> Lemmas(WordNetPart part, std::string_view word) const;
    void AddSenses(WordNetPart part, const std::string& lemma,
                   std::vector<WordSense>& senses) const;

    std::array<std::unordered_map<std::string, std::vector<std::uint32_t>>, kParts> offsets;
    std::array<std::unordered_map<std::string, std::vector<std::string>>, kParts> exceptions;
    std::array<std::unordered_map<std::string, std::vector<int>>, kParts> tagCounts;
    std::array<std::string, kParts> data; // whole data files; an offset is a byte position
};
