#pragma once

#include <string>
#include <string_view>
#include <vector>

// WordNet's four parts of speech, in the order of its file names.
enum class WordNetPart { Noun, Verb, Adjective, Adverb };

// The names of WordNet's files and its detachment rules: the regular endings it takes off
// an inflected form to find the lemma (cats, boxes, tried, baking, larger).
class WordNetMorphology {
public:
    static constexpr int kParts = 4;
    static constexpr WordNetPart kAllParts[kParts] = {WordNetPart::Noun, WordNetPart::Verb,
                                                      WordNetPart::Adjective, WordNetPart::Adverb};

    // "noun", "verb", "adj", "adv": index.noun, noun.exc and so on.
    static const char* FileName(WordNetPart part);
    // Every lemma the rules of `part` make of `word`, in WordNet's rule order, not checked
    // against the index ("tried" gives "try" and "tri"; adverbs have no rules).
    static std::vector<std::string> Detach(WordNetPart part, std::string_view word);
};
