/*
 * Collects the lower-case single-word headwords of the four index files into one set, so IsLemma
 * is a single lookup that ignores the part of speech.
 */
#include "content/WordNet.h"

#include "content/WordNetMorphology.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace {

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
    for (const WordNetPart part : WordNetMorphology::kAllParts) {
        std::ifstream in =
            Open(folder / (std::string("index.") + WordNetMorphology::FileName(part)));
        std::string line;
        while (std::getline(in, line)) {
            // The licence at the top is indented; collocations join their words with '_'.
            if (line.empty() || line.front() == ' ') {
                continue;
            }
            const std::string lemma = line.substr(0, line.find(' '));
            // An entry with an underscore, hyphen, digit or apostrophe is left out, so IsLemma is
            // false for it. A word listed under several parts of speech is held once.
            if (lemma.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos) {
                lemmas.insert(lemma);
            }
        }
    }
}

bool WordNet::IsLemma(std::string_view word) const {
    return lemmas.contains(std::string(word));
}
