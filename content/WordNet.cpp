#include "content/WordNet.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <span>
#include <stdexcept>

namespace {

constexpr const char* kPartNames[] = {"noun", "verb", "adj", "adv"};

// WordNet's detachment rules: an ending and what replaces it to give the lemma.
struct Rule {
    std::string_view ending;
    std::string_view lemmaEnding;
};
constexpr Rule kNounRules[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                               {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Rule kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                               {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Rule kAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

std::ifstream Open(const std::filesystem::path& path) {
    std::ifstream in(path);
    if (!in) {
        throw std::runtime_error("cannot read WordNet file " + path.string() + ": " +
                                 std::strerror(errno));
    }
    return in;
}

} // namespace

WordNet::WordNet(const std::filesystem::path& folder) {
    for (int part = 0; part < kParts; ++part) {
        const auto index = folder / (std::string("index.") + kPartNames[part]);
        std::ifstream in = Open(index);
        std::string line;
        while (std::getline(in, line)) {
            // The licence at the top is indented; collocations join their words with '_'.
            if (line.empty() || line.front() == ' ') {
                continue;
            }
            const std::string lemma = line.substr(0, line.find(' '));
            if (lemma.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) {
                lemmas[part].insert(lemma);
            }
        }
        const auto exc = folder / (std::string(kPartNames[part]) + ".exc");
        std::ifstream forms = Open(exc);
        while (std::getline(forms, line)) {
            const auto space = line.find(' ');
            if (space != std::string::npos &&
                IsLemma(static_cast<Part>(part),
                        line.substr(space + 1, line.find(' ', space + 1) - space - 1))) {
                exceptions.insert(line.substr(0, space));
            }
        }
    }
}

bool WordNet::IsLemma(Part part, std::string_view word) const {
    return lemmas[part].contains(std::string(word));
}

bool WordNet::IsLemma(std::string_view word) const {
    for (int part = 0; part < kParts; ++part) {
        if (IsLemma(static_cast<Part>(part), word)) {
            return true;
        }
    }
    return false;
}

bool WordNet::HasSense(std::string_view word) const {
    if (IsLemma(word) || exceptions.contains(std::string(word))) {
        return true;
    }
    const auto inflects = [&](Part part, std::span<const Rule> rules) {
        for (const auto& [ending, lemmaEnding] : rules) {
            if (word.size() > ending.size() && word.ends_with(ending)) {
                std::string lemma(word.substr(0, word.size() - ending.size()));
                lemma += lemmaEnding;
                if (IsLemma(part, lemma)) {
                    return true;
                }
            }
        }
        return false;
    };
    return inflects(Noun, kNounRules) || inflects(Verb, kVerbRules) ||
           inflects(Adjective, kAdjectiveRules);
}
