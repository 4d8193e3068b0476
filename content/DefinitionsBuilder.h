#pragma once

#include "content/WordNetSenses.h"

#include <set>
#include <string>
#include <string_view>
#include <vector>

// Writes the definitions file that Definitions reads: for each word WordNet knows, its one
// or two most used senses as one line ("noun: a dwelling that serves as living quarters;
// verb: contain or cover"), or `=base` where an inflected form reads exactly as its base.
class DefinitionsBuilder {
public:
    static constexpr std::size_t kSenses = 2;
    // Longer definitions are cut after a word, so two fit a small popup.
    static constexpr std::size_t kDefinitionLength = 72;

    // The nameless words never take a name's sense: the function words (who is not the
    // World Health Organization), which WordNet does not define.
    explicit DefinitionsBuilder(const WordNetSenses& wordnet,
                                const std::vector<std::string>& namelessWords = {});

    // The senses shown for a word in any case, the most used first; none when WordNet has none.
    std::vector<WordSense> Chosen(std::string_view word) const;
    // Each part of speech once, before its senses; empty for no senses.
    static std::string Text(const std::vector<WordSense>& senses);
    // The whole file for `words` (any case, repeats allowed), sorted by the lower-case word.
    std::string File(const std::vector<std::string>& words) const;

    // Lower-cases as Definitions::Find does, so every line can be found.
    static std::string Lower(std::string_view word);
    // At most `length` bytes, cut after a whole word and marked with an ellipsis.
    static std::string Shorten(std::string_view definition, std::size_t length);

private:
    const WordNetSenses& wordnet;
    std::set<std::string> nameless;
};
