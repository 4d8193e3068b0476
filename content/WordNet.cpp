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
    for (int part = 0; part < kParts; ++part) {
        const auto index = folder / (std::string("index.") +
                                     WordNetMorphology::FileName(static_cast<WordNetPart>(part)));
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
        const auto exc =
            folder /
            (std::string(WordNetMorphology::FileName(static_cast<WordNetPart>(part))) + ".exc");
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
    const auto inflects = [&](Part part) {
        for (const auto& lemma : WordNetMorphology::Detach(static_cast<WordNetPart>(part), word)) {
            if (IsLemma(part, lemma)) {
                return true;
            }
        }
        return false;
    };
    return inflects(Noun) || inflects(Verb) || inflects(Adjective);
}
