/*
 * Gathers the generator's input from text files, the WordNet folder and two lists built into the
 * program. Load reads the plain lists first, because the WordNet lookups run over the dictionary
 * and extra words and need the function words. ReadWordList does the file access for the plain
 * lists, ReadFrequencies included, and a list that cannot be opened ends the load with an
 * exception.
 */
#include "content/WordLists.h"

#include "content/DefinitionsBuilder.h"
#include "content/WordFilter.h"
#include "content/WordNet.h"
#include "content/WordNetSenses.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

std::runtime_error CannotRead(const char* what, const std::filesystem::path& path) {
    return std::runtime_error(std::string("cannot read ") + what + " " + path.string() + ": " +
                              std::strerror(errno));
}
} // namespace

std::vector<std::string> WordLists::ReadWordList(const std::filesystem::path& path) {
    std::error_code ec;
    // With an error code, a path that cannot be examined gives false here instead of throwing, and
    // the open below reports it.
    if (std::filesystem::is_directory(path, ec)) {
        throw std::runtime_error("cannot read word list " + path.string() + ": it is a folder");
    }
    std::ifstream in(path);
    if (!in) {
        throw CannotRead("word list", path);
    }
    std::vector<std::string> words;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        // Blank lines are kept, so positions in the result match the file's line numbers, which
        // ReadFrequencies reports.
        words.push_back(line);
    }
    if (in.bad()) {
        throw CannotRead("word list", path);
    }
    return words;
}

std::vector<std::pair<std::string, std::uint64_t>>
WordLists::ReadFrequencies(const std::filesystem::path& path) {
    std::vector<std::pair<std::string, std::uint64_t>> frequencies;
    std::size_t lineNumber = 0;
    for (const auto& line : ReadWordList(path)) {
        ++lineNumber;
        const auto tab = line.find('\t');
        std::uint64_t count = 0;
        const char* end = line.data() + line.size();
        // The count must fill the rest of the line: "12x" stops at the x and is refused. With
        // nothing after the tab, from_chars stops at once at the end, so that case needs its own
        // test.
        if (tab == std::string::npos ||
            std::from_chars(line.data() + tab + 1, end, count).ptr != end ||
            tab + 1 == line.size()) {
            // A blank line has no tab, so it lands here and is passed over, though still counted.
            if (line.empty()) {
                continue;
            }
            throw std::runtime_error("frequency list " + path.string() + " line " +
                                     std::to_string(lineNumber) + ": want word<TAB>count");
        }
        frequencies.emplace_back(line.substr(0, tab), count);
    }
    return frequencies;
}

WordLists WordLists::Load(const Paths& paths) {
    WordLists lists;
    lists.dictionary = ReadWordList(paths.dictionary);
    lists.extraWords = ReadWordList(paths.extraWords);
    lists.frequencies = ReadFrequencies(paths.frequencies);

    std::error_code ec;
    std::vector<std::filesystem::path> abbreviationLists;
    for (const auto& entry : std::filesystem::directory_iterator(paths.scowl, ec)) {
        if (entry.path().filename().string().find("abbreviations") != std::string::npos) {
            abbreviationLists.push_back(entry.path());
        }
    }
    // A folder that cannot be opened yields an end iterator, so the loop above runs zero times and
    // the error surfaces here.
    if (ec) {
        throw std::runtime_error("cannot read SCOWL folder " + paths.scowl.string() + ": " +
                                 ec.message());
    }
    // Folder order differs between file systems.
    std::sort(abbreviationLists.begin(), abbreviationLists.end());
    for (const auto& path : abbreviationLists) {
        for (auto& word : ReadWordList(path)) {
            lists.abbreviations.push_back(std::move(word));
        }
    }

    lists.functionWords = DefaultFunctionWords();
    // A word has a sense when the definitions file would define it: a lemma WordNet knows
    // only as a name (Salina, the town; Nimrod) is no answer a player could look up.
    const WordNet wordnet(paths.wordnet);
    const WordNetSenses senses(paths.wordnet);
    const DefinitionsBuilder definitions(senses, lists.functionWords);
    // A word in both lists is added twice; LevelGenerator gathers the senses into a set, so
    // repeats do not matter there.
    for (const auto* list : {&lists.dictionary, &lists.extraWords}) {
        for (const auto& word : *list) {
            if (!definitions.Chosen(word).empty()) {
                lists.senses.push_back(word);
            }
            if (wordnet.IsLemma(word)) {
                lists.baseForms.push_back(word);
            }
        }
    }
    lists.blocklist = WordFilter::DefaultBlocklist();
    return lists;
}

std::vector<std::string> WordLists::DefaultFunctionWords() {
    return WordFilter::ListEntries(FunctionWordsText());
}
