#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Words grouped by their sorted letters, so the words a wheel can spell are found by looking
// up each sub-multiset of its letters (at most 2^7 lookups for seven letters) instead of
// testing every word of the dictionary.
class WordIndex {
public:
    using Key = std::uint64_t;
    static constexpr std::size_t kMaxLength = 12; // 5 bits a letter in a 64-bit key

    // Only words of `a`..`z` up to kMaxLength letters; the rest are left out.
    explicit WordIndex(const std::vector<std::string>& words);

    // The sorted letters of `word` packed into a key; 0 for a word the index cannot hold.
    static Key KeyOf(std::string_view word);

    // The words made of exactly these letters (anagrams), in alphabetical order.
    std::span<const std::string> WordsOf(Key key) const;

    // Every word of at least `minLength` letters that uses each letter no more often than
    // `letters` holds it, shortest first, then alphabetical.
    std::vector<std::string_view> SubWords(std::string_view letters, std::size_t minLength) const;
    // Just how many there are.
    std::size_t CountSubWords(std::string_view letters, std::size_t minLength) const;

    std::size_t Size() const { return words.size(); }

private:
    template <typename Visit>
    void ForEachSubKey(std::string_view letters, std::size_t minLength, Visit&& visit) const;

    std::vector<std::string> words;                                          // grouped by key
    std::unordered_map<Key, std::pair<std::uint32_t, std::uint32_t>> groups; // first, count
};
