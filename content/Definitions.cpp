/*
 * Looks up a word's definition in a text file held in memory. The constructor reads the file
 * whole, splits it into word and text at each line's first tab, and throws if it is unreadable,
 * malformed or unsorted. Find lowercases the word and searches through Entry, whose binary search
 * relies on that checked order.
 */
#include "content/Definitions.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

Definitions::Definitions(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read the definitions " + file.string() + ": " +
                                 std::strerror(errno));
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        throw std::runtime_error("cannot read the definitions " + file.string());
    }
    const std::string_view all = bytes;
    std::size_t start = 0;
    int number = 0;
    while (start < all.size()) {
        ++number;
        auto end = all.find('\n', start);
        if (end == std::string_view::npos) {
            end = all.size();
        }
        const auto line = all.substr(start, end - start);
        const auto tab = line.find('\t');
        // A blank line fails here too, but an empty text after the tab is accepted.
        if (tab == std::string_view::npos || tab == 0) {
            throw std::runtime_error("the definitions " + file.string() +
                                     " have no word and tab on line " + std::to_string(number));
        }
        lines.push_back({line.substr(0, tab), line.substr(tab + 1)});
        // Without a final newline this lands one past the size, which also ends the loop.
        start = end + 1;
    }
    // A file out of order would make words quietly unfindable.
    if (!std::is_sorted(lines.begin(), lines.end(),
                        [](const Line& a, const Line& b) { return a.word < b.word; })) {
        throw std::runtime_error("the definitions " + file.string() + " are not sorted by word");
    }
}

const Definitions::Line* Definitions::Entry(std::string_view lowerWord) const {
    const auto found =
        std::lower_bound(lines.begin(), lines.end(), lowerWord,
                         [](const Line& line, std::string_view word) { return line.word < word; });
    return found != lines.end() && found->word == lowerWord ? &*found : nullptr;
}

std::optional<std::string> Definitions::Find(std::string_view word) const {
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) {
        // Only A to Z change, so the bytes of other UTF-8 letters stay as they are and must match
        // the file exactly.
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    const Line* line = Entry(lower);
    // A text starting with '=' names the word whose definition to use: for "=run" the entry "run"
    // is looked up, and if it is absent nothing is found.
    if (line != nullptr && line->text.starts_with('=')) {
        line = Entry(line->text.substr(1)); // one step: the tool never writes a chain
        // A second reference counts as not found, so a cycle cannot loop and the marker is never
        // returned as a definition.
        if (line != nullptr && line->text.starts_with('=')) {
            return std::nullopt;
        }
    }
    if (line == nullptr) {
        return std::nullopt;
    }
    return std::string(line->text);
}
