#include "content/WordNetSenses.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <tuple>

namespace {

std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read WordNet file " + path.string() + ": " +
                                 std::strerror(errno));
    }
    std::string text(std::istreambuf_iterator<char>(in), {});
    if (in.bad()) {
        throw std::runtime_error("cannot read WordNet file " + path.string());
    }
    return text;
}

// Calls `line` with every line of `text`, without its end.
template <typename Fn> void EachLine(std::string_view text, Fn&& line) {
    while (!text.empty()) {
        const auto end = std::min(text.find('\n'), text.size());
        line(text.substr(0, end));
        text.remove_prefix(std::min(end + 1, text.size()));
    }
}

// The space-separated fields of a line; WordNet writes exactly one space between them.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (!line.empty()) {
        const auto space = std::min(line.find(' '), line.size());
        if (space > 0) {
            fields.push_back(line.substr(0, space));
        }
        line.remove_prefix(std::min(space + 1, line.size()));
    }
    return fields;
}

template <typename T> bool ParseNumber(std::string_view text, T& value, int base = 10) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    return ec == std::errc() && end == text.data() + text.size();
}

// The pack spells its words with letters only; collocations (ice_cream) and forms with
// other signs (o'clock) can never be asked for.
bool PlainWord(std::string_view word) {
    return !word.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == word.npos;
}

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return lower;
}

// The definition is what comes before the first ';' (or quoted example) outside brackets:
// "a dwelling that serves as living quarters ...; \"he has a house on Cape Cod\"".
std::string Definition(std::string_view gloss) {
    int depth = 0;
    std::size_t end = 0;
    for (; end < gloss.size(); ++end) {
        const char c = gloss[end];
        if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        } else if (depth == 0 && (c == ';' || c == '"')) {
            break;
        }
    }
    gloss = gloss.substr(0, end);
    const auto first = gloss.find_first_not_of(" \t\r");
    if (first == gloss.npos) {
        return {};
    }
    const auto last = gloss.find_last_not_of(" \t\r");
    return std::string(gloss.substr(first, last - first + 1));
}

// A verb takes "es" for "s" only after a hiss or an o (boxes, goes): capes is never cap's.
bool EsWronglyDetached(WordNetPart part, std::string_view word, std::string_view base) {
    if (part != WordNetPart::Verb || !word.ends_with("es") ||
        base != word.substr(0, word.size() - 2)) {
        return false;
    }
    return !(base.ends_with('s') || base.ends_with('x') || base.ends_with('z') ||
             base.ends_with("ch") || base.ends_with("sh") || base.ends_with('o'));
}

struct Synset {
    bool unusable = false; // a line that cannot be read, or one that names an individual
    bool name = false;     // every spelling of the lemma in it has a capital: WHO, March
    std::string definition;
};

// A data file line: offset lex_filenum ss_type w_cnt (word lex_id)... p_cnt ... | gloss.
Synset ReadSynset(std::string_view data, std::uint32_t offset, const std::string& lemma) {
    if (offset >= data.size()) {
        return {.unusable = true, .name = false, .definition = {}};
    }
    std::string_view line = data.substr(offset);
    line = line.substr(0, line.find('\n'));
    const auto bar = line.find(" | ");
    const auto fields = Fields(line.substr(0, bar));
    unsigned words = 0;
    if (fields.size() < 4 || !ParseNumber(fields[3], words, 16)) {
        return {.unusable = true, .name = false, .definition = {}};
    }
    bool spelled = false, lowerSpelling = false;
    for (std::size_t i = 0; i < words && 4 + 2 * i < fields.size(); ++i) {
        std::string_view form = fields[4 + 2 * i];
        form = form.substr(0, form.find('(')); // adjective markers: galore(ip)
        if (Lower(form) == lemma) {
            spelled = true;
            lowerSpelling = lowerSpelling || form == lemma;
        }
    }
    Synset synset;
    synset.name = spelled && !lowerSpelling;
    // "@i" points at what a name is the name of one instance of: a person, place or god.
    // WordNet marks a few common words so too (isle), which keep their sense.
    synset.unusable = synset.name && std::find(fields.begin() + 4, fields.end(),
                                               std::string_view("@i")) != fields.end();
    if (bar != line.npos) {
        synset.definition = Definition(line.substr(bar + 3));
    }
    return synset;
}

} // namespace

WordNetSenses::WordNetSenses(const std::filesystem::path& folder) {
    for (const WordNetPart part : WordNetMorphology::kAllParts) {
        const auto p = static_cast<std::size_t>(part);
        const std::string name = WordNetMorphology::FileName(part);
        // index: lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt offset...
        EachLine(ReadAll(folder / ("index." + name)), [&](std::string_view line) {
            if (line.empty() || line.front() == ' ') {
                return; // the licence at the top
            }
            const auto fields = Fields(line);
            std::size_t synsets = 0, pointers = 0;
            if (fields.size() < 4 || !PlainWord(fields[0]) || !ParseNumber(fields[2], synsets) ||
                !ParseNumber(fields[3], pointers) || fields.size() < 6 + pointers + synsets) {
                return;
            }
            auto& list = offsets[p][std::string(fields[0])];
            for (std::size_t i = fields.size() - synsets; i < fields.size(); ++i) {
                std::uint32_t offset = 0;
                if (ParseNumber(fields[i], offset)) {
                    list.push_back(offset);
                }
            }
        });
        EachLine(ReadAll(folder / (name + ".exc")), [&](std::string_view line) {
            const auto fields = Fields(line);
            if (fields.size() < 2 || !PlainWord(fields[0])) {
                return;
            }
            auto& bases = exceptions[p][std::string(fields[0])];
            for (std::size_t i = 1; i < fields.size(); ++i) {
                if (PlainWord(fields[i]) && fields[i] != fields[0]) {
                    bases.emplace_back(fields[i]);
                }
            }
        });
        data[p] = ReadAll(folder / ("data." + name));
    }
    // sense_key sense_number tag_cnt, the key being lemma%ss_type:...; a satellite
    // adjective (ss_type 5) is numbered among the adjectives.
    EachLine(ReadAll(folder / "cntlist.rev"), [&](std::string_view line) {
        const auto fields = Fields(line);
        int number = 0, count = 0;
        if (fields.size() != 3 || !ParseNumber(fields[1], number) || number < 1 ||
            !ParseNumber(fields[2], count)) {
            return;
        }
        const auto percent = fields[0].find('%');
        if (percent == std::string_view::npos || percent + 1 >= fields[0].size()) {
            return;
        }
        const std::string_view lemma = fields[0].substr(0, percent);
        constexpr WordNetPart kOfType[] = {WordNetPart::Noun, WordNetPart::Verb,
                                           WordNetPart::Adjective, WordNetPart::Adverb,
                                           WordNetPart::Adjective};
        const int type = fields[0][percent + 1] - '1';
        if (!PlainWord(lemma) || type < 0 || type > 4) {
            return;
        }
        auto& counts = tagCounts[static_cast<std::size_t>(kOfType[type])][std::string(lemma)];
        if (counts.size() < static_cast<std::size_t>(number)) {
            counts.resize(static_cast<std::size_t>(number));
        }
        counts[static_cast<std::size_t>(number - 1)] = count;
    });
}

std::vector<std::string> WordNetSenses::Lemmas(WordNetPart part, std::string_view word) const {
    const auto p = static_cast<std::size_t>(part);
    std::vector<std::string> lemmas;
    const auto add = [&](const std::string& lemma) {
        if (offsets[p].contains(lemma) &&
            std::find(lemmas.begin(), lemmas.end(), lemma) == lemmas.end()) {
            lemmas.push_back(lemma);
        }
    };
    add(std::string(word));
    // As WordNet's own morphology: a listed irregular form takes no regular ending, and
    // neither does a word ending in "ss" (glass is not a plural of glas).
    if (const auto listed = exceptions[p].find(std::string(word)); listed != exceptions[p].end()) {
        for (const auto& base : listed->second) {
            add(base);
        }
    } else if (!word.ends_with("ss")) {
        for (const auto& base : WordNetMorphology::Detach(part, word)) {
            if (!EsWronglyDetached(part, word, base)) {
                add(base);
            }
        }
    }
    return lemmas;
}

void WordNetSenses::AddSenses(WordNetPart part, const std::string& lemma,
                              std::vector<WordSense>& senses) const {
    const auto p = static_cast<std::size_t>(part);
    const auto& list = offsets[p].at(lemma);
    const auto counted = tagCounts[p].find(lemma);
    for (std::size_t i = 0; i < list.size(); ++i) {
        Synset synset = ReadSynset(data[p], list[i], lemma);
        if (synset.unusable || synset.definition.empty()) {
            continue;
        }
        const int count =
            counted != tagCounts[p].end() && i < counted->second.size() ? counted->second[i] : 0;
        senses.push_back({.part = part,
                          .lemma = lemma,
                          .senseNumber = static_cast<int>(i + 1),
                          .tagCount = count,
                          .gloss = std::move(synset.definition),
                          .name = synset.name});
    }
}

std::vector<WordSense> WordNetSenses::Senses(std::string_view word) const {
    std::vector<WordSense> senses;
    for (const WordNetPart part : WordNetMorphology::kAllParts) {
        for (const auto& lemma : Lemmas(part, word)) {
            AddSenses(part, lemma, senses);
        }
    }
    if (std::any_of(senses.begin(), senses.end(), [](const WordSense& s) { return !s.name; })) {
        std::erase_if(senses, [](const WordSense& s) { return s.name; });
    }
    // A base form's tag counts add up all its forms, so they are no measure against the
    // word's own: its own tagged senses come first (boring, the adjective, before bore),
    // and where it has none the base's lead (are: be before the unit of area). Ties, as
    // among untagged senses, go to WordNet's order, then to the word itself over a base
    // form, then to the earlier part of speech.
    const auto rank = [&](const WordSense& s) {
        const bool ownTagged = s.lemma == word && s.tagCount > 0;
        return std::make_tuple(!ownTagged, -s.tagCount, s.senseNumber, s.lemma != word,
                               static_cast<int>(s.part), std::string_view(s.lemma));
    };
    std::sort(senses.begin(), senses.end(),
              [&](const WordSense& a, const WordSense& b) { return rank(a) < rank(b); });
    // One synset reached through two lemmas, or two synsets glossed alike, read the same.
    std::vector<WordSense> distinct;
    for (auto& sense : senses) {
        if (std::none_of(distinct.begin(), distinct.end(), [&](const WordSense& kept) {
                return kept.part == sense.part && kept.gloss == sense.gloss;
            })) {
            distinct.push_back(std::move(sense));
        }
    }
    return distinct;
}
