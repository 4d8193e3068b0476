/*
 * Turns words into integer keys in which anagrams coincide, and answers wheel questions by key
 * lookup. The constructor lays the words out so that each key's anagrams lie side by side, and
 * groups records where each run starts and how long it is. SubWords and CountSubWords share
 * ForEachSubKey, which builds the keys of the letters' sub-multisets; it and KeyOf must pack
 * letters alike or lookups would miss.
 */
#include "content/WordIndex.h"

#include <algorithm>
#include <array>
#include <tuple>

namespace {

bool Indexable(std::string_view word) {
    return !word.empty() && word.size() <= WordIndex::kMaxLength &&
           std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

} // namespace

WordIndex::Key WordIndex::KeyOf(std::string_view word) {
    if (!Indexable(word)) {
        return 0;
    }
    std::array<int, 26> counts{};
    for (char c : word) {
        ++counts[static_cast<std::size_t>(c - 'a')];
    }
    Key key = 0;
    for (std::size_t letter = 0; letter < counts.size(); ++letter) {
        for (int k = 0; k < counts[letter]; ++k) {
            // Letters go in at 5 bits each with a as 1, so "cab" is packed as 1, 2, 3 and its key
            // is 1 * 1024 + 2 * 32 + 3 = 1091. Codes start at 1, so an indexable word never gets
            // 0, the mark for one that is refused.
            key = (key << 5) | (letter + 1);
        }
    }
    return key;
}

WordIndex::WordIndex(const std::vector<std::string>& source) {
    std::vector<std::pair<Key, const std::string*>> keyed;
    keyed.reserve(source.size());
    for (const auto& word : source) {
        if (Key key = KeyOf(word); key != 0) {
            keyed.emplace_back(key, &word);
        }
    }
    // Sorting by key and then spelling makes each group one contiguous run and puts equal words
    // next to each other, as unique needs.
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        return std::tie(a.first, *a.second) < std::tie(b.first, *b.second);
    });
    keyed.erase(std::unique(keyed.begin(), keyed.end(),
                            [](const auto& a, const auto& b) { return *a.second == *b.second; }),
                keyed.end());
    words.reserve(keyed.size());
    groups.reserve(keyed.size());
    for (const auto& [key, word] : keyed) {
        // Only the first word of a run inserts its start position; later ones just raise the
        // count.
        auto [it, added] = groups.try_emplace(key, static_cast<std::uint32_t>(words.size()), 0);
        ++it->second.second;
        words.push_back(*word);
    }
}

std::span<const std::string> WordIndex::WordsOf(Key key) const {
    const auto it = groups.find(key);
    if (it == groups.end()) {
        return {};
    }
    return {words.data() + it->second.first, it->second.second};
}

// Walks the distinct letters in alphabetical order, taking 0..n copies of each, so every key
// is built in the same sorted order KeyOf uses and each sub-multiset comes once.
template <typename Visit>
void WordIndex::ForEachSubKey(std::string_view letters, std::size_t minLength,
                              Visit&& visit) const {
    if (!Indexable(letters)) {
        return;
    }
    std::array<int, 26> counts{};
    for (char c : letters) {
        ++counts[static_cast<std::size_t>(c - 'a')];
    }
    std::array<std::pair<Key, int>, kMaxLength> distinct{};
    std::size_t kinds = 0;
    for (std::size_t letter = 0; letter < counts.size(); ++letter) {
        if (counts[letter] > 0) {
            distinct[kinds++] = {letter + 1, counts[letter]};
        }
    }
    const auto walk = [&](auto&& self, std::size_t kind, Key key, std::size_t length) -> void {
        if (kind == kinds) {
            // Length 0 is the empty choice, skipped even when minLength is 0.
            if (length >= minLength && length > 0) {
                visit(key);
            }
            return;
        }
        const auto [code, available] = distinct[kind];
        // The call comes before the letter is added, so the first pass takes none. "aab" gives 3 *
        // 2 = 6 paths, one of them empty.
        for (int take = 0; take <= available; ++take) {
            self(self, kind + 1, key, length + static_cast<std::size_t>(take));
            key = (key << 5) | code;
        }
    };
    walk(walk, 0, 0, 0);
}

std::vector<std::string_view> WordIndex::SubWords(std::string_view letters,
                                                  std::size_t minLength) const {
    std::vector<std::string_view> found;
    ForEachSubKey(letters, minLength, [&](Key key) {
        for (const auto& word : WordsOf(key)) {
            // The views point into this index's own words, so they must not outlive it.
            found.push_back(word);
        }
    });
    std::sort(found.begin(), found.end(), [](std::string_view a, std::string_view b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return found;
}

std::size_t WordIndex::CountSubWords(std::string_view letters, std::size_t minLength) const {
    std::size_t count = 0;
    ForEachSubKey(letters, minLength, [&](Key key) {
        if (const auto it = groups.find(key); it != groups.end()) {
            count += it->second.second;
        }
    });
    return count;
}
