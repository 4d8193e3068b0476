/*
 * Makes candidate base forms by swapping word endings from a fixed table for each part of speech
 * that has one. Detach tries the part's rules independently and keeps each match, so one word can
 * yield several candidates, some of them not real words.
 */
#include "content/WordNetMorphology.h"

#include <span>

namespace {

struct Rule {
    std::string_view ending;
    std::string_view lemmaEnding;
};
constexpr Rule kNounRules[] = {{"s", ""},      {"ses", "s"},   {"xes", "x"},   {"zes", "z"},
                               {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}};
constexpr Rule kVerbRules[] = {{"s", ""},   {"ies", "y"}, {"es", "e"},  {"es", ""},
                               {"ed", "e"}, {"ed", ""},   {"ing", "e"}, {"ing", ""}};
constexpr Rule kAdjectiveRules[] = {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}};

std::span<const Rule> RulesOf(WordNetPart part) {
    switch (part) {
    case WordNetPart::Noun:
        return kNounRules;
    case WordNetPart::Verb:
        return kVerbRules;
    case WordNetPart::Adjective:
        return kAdjectiveRules;
    case WordNetPart::Adverb:
        break;
    }
    return {};
}

} // namespace

const char* WordNetMorphology::FileName(WordNetPart part) {
    // Indexed by the enum's value, so the order must follow WordNetPart.
    constexpr const char* kNames[kParts] = {"noun", "verb", "adj", "adv"};
    return kNames[static_cast<int>(part)];
}

std::vector<std::string> WordNetMorphology::Detach(WordNetPart part, std::string_view word) {
    std::vector<std::string> lemmas;
    for (const auto& [ending, lemmaEnding] : RulesOf(part)) {
        // The ending must leave at least one letter, so the noun "men" is left alone while "women"
        // gives "woman". The noun "boxes" gives "boxe" by the first rule and then "box".
        if (word.size() > ending.size() && word.ends_with(ending)) {
            std::string lemma(word.substr(0, word.size() - ending.size()));
            lemma += lemmaEnding;
            lemmas.push_back(std::move(lemma));
        }
    }
    return lemmas;
}
