#include "content/DefinitionsBuilder.h"

#include <algorithm>
#include <map>

namespace {

constexpr std::string_view kEllipsis = "\u2026";

const char* PartName(WordNetPart part) {
    switch (part) {
    case WordNetPart::Noun:
        return "noun";
    case WordNetPart::Verb:
        return "verb";
    case WordNetPart::Adjective:
        return "adjective";
    case WordNetPart::Adverb:
        break;
    }
    return "adverb";
}

// A definition's own text must not break the file's line or its fields; WordNet's
// `quotes' read as 'quotes'.
std::string OneLine(std::string text) {
    std::replace(text.begin(), text.end(), '`', '\'');
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

} // namespace

DefinitionsBuilder::DefinitionsBuilder(const WordNetSenses& wordnet,
                                       const std::vector<std::string>& namelessWords)
    : wordnet(wordnet) {
    for (const auto& word : namelessWords) {
        nameless.insert(Lower(word));
    }
}

std::string DefinitionsBuilder::Lower(std::string_view word) {
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

std::string DefinitionsBuilder::Shorten(std::string_view definition, std::size_t length) {
    if (definition.size() <= length) {
        return std::string(definition);
    }
    std::size_t cut = definition.substr(0, length - kEllipsis.size() + 1).rfind(' ');
    if (cut == std::string_view::npos || cut == 0) {
        cut = length - kEllipsis.size(); // one long word: cut it, but not inside a letter
        while (cut > 0 && (static_cast<unsigned char>(definition[cut]) & 0xC0) == 0x80) {
            --cut;
        }
    }
    std::string_view kept = definition.substr(0, cut);
    // "cut after a comma," reads better without it.
    while (!kept.empty() && std::string_view(" ,:-(").find(kept.back()) != std::string_view::npos) {
        kept.remove_suffix(1);
    }
    return std::string(kept) + std::string(kEllipsis);
}

std::vector<WordSense> DefinitionsBuilder::Chosen(std::string_view word) const {
    const std::string lower = Lower(word);
    auto senses = wordnet.Senses(lower);
    if (nameless.contains(lower)) {
        std::erase_if(senses, [](const WordSense& s) { return s.name; });
    }
    if (senses.size() > kSenses) {
        senses.resize(kSenses);
    }
    return senses;
}

std::string DefinitionsBuilder::Text(const std::vector<WordSense>& senses) {
    std::string text;
    for (std::size_t i = 0; i < senses.size(); ++i) {
        if (i > 0) {
            text += "; ";
        }
        if (i == 0 || senses[i].part != senses[i - 1].part) {
            text += PartName(senses[i].part);
            text += ": ";
        }
        text += Shorten(OneLine(senses[i].gloss), kDefinitionLength);
    }
    return text;
}

std::string DefinitionsBuilder::File(const std::vector<std::string>& words) const {
    struct Entry {
        std::string text;
        bool ownSenses = false; // every sense shown is the word's own, none a base form's
    };
    std::map<std::string, Entry> entries;
    for (const auto& word : words) {
        const std::string lower = Lower(word);
        if (lower.empty() || entries.contains(lower)) {
            continue;
        }
        const auto senses = Chosen(lower);
        if (!senses.empty()) {
            entries.emplace(lower, Entry{.text = Text(senses),
                                         .ownSenses = std::all_of(senses.begin(), senses.end(),
                                                                  [&](const WordSense& s) {
                                                                      return s.lemma == lower;
                                                                  })});
        }
    }
    // Words that read alike share one line: a word's defined by its own senses where there
    // is one (mice and houses point at mouse and house), else the first's (was and were at
    // are). Only those lines hold text, so a pointer never leads to another pointer.
    std::map<std::string_view, std::string_view> holderOf;
    for (const auto& [word, entry] : entries) {
        const auto [holder, first] = holderOf.emplace(entry.text, word);
        if (!first && entry.ownSenses && !entries.at(std::string(holder->second)).ownSenses) {
            holder->second = word;
        }
    }
    std::string file;
    for (const auto& [word, entry] : entries) {
        const std::string_view holder = holderOf.at(entry.text);
        file += word;
        file += '\t';
        if (holder == word) {
            file += entry.text;
        } else {
            file += '=';
            file += holder;
        }
        file += '\n';
    }
    return file;
}
