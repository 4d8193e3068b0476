/*
 * Folds a level's word lists into a 64-bit hash and writes hashes as fixed-width hexadecimal.
 * Levels joins one digest per level without separators, which lets LevelIn find one by position
 * and PackId hash that string instead of the words.
 */
#include "content/LevelDigest.h"

#include <cstring>

namespace {

constexpr std::uint64_t kPrime = 0x100000001b3ULL;
constexpr std::uint64_t kBasis = 0xcbf29ce484222325ULL;

// FNV-1a over eight bytes at a time: level words are short, so most take one step.
std::uint64_t Mix(std::uint64_t hash, std::uint64_t chunk) {
    hash = (hash ^ chunk) * kPrime;
    // Multiplying carries bits only upwards; this brings high ones back down.
    return hash ^ (hash >> 29);
}

std::uint64_t MixBytes(std::uint64_t hash, std::string_view bytes) {
    // The last chunk is padded with zeros, so the length tells a short word from one ending in
    // zero bytes.
    hash = Mix(hash, bytes.size());
    while (!bytes.empty()) {
        std::uint64_t chunk = 0;
        const std::size_t n = std::min<std::size_t>(8, bytes.size());
        std::memcpy(&chunk, bytes.data(), n);
        hash = Mix(hash, chunk);
        bytes.remove_prefix(n);
    }
    return hash;
}

void AppendHex(std::string& out, std::uint64_t value, int digits) {
    constexpr char kHex[] = "0123456789abcdef";
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4) {
        out += kHex[(value >> shift) & 0xF];
    }
}

} // namespace

std::uint32_t LevelDigest::Of(const WordLevel& level) {
    std::uint64_t hash = kBasis;
    for (const auto* list : {&level.stringData, &level.otherstringData, &level.stringBonus}) {
        // The count marks where a list ends, so moving a word to the next list changes the input.
        hash = Mix(hash, list->size());
        for (const std::string& word : *list) {
            hash = MixBytes(hash, word);
        }
    }
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

std::string LevelDigest::Levels(const LevelDataBase& levels) {
    std::string digests;
    digests.reserve(levels.data.size() * kDigits);
    for (const WordLevel& level : levels.data) {
        AppendHex(digests, Of(level), kDigits);
    }
    return digests;
}

std::string LevelDigest::PackId(std::string_view levelDigests) {
    std::string id;
    AppendHex(id, MixBytes(kBasis, levelDigests), 16);
    return id;
}

std::string_view LevelDigest::LevelIn(std::string_view levelDigests, int number) {
    // The division ignores an incomplete digest at the end. Level 3 starts at character 16.
    if (number < 1 || static_cast<std::size_t>(number) > levelDigests.size() / kDigits) {
        return {};
    }
    return levelDigests.substr(static_cast<std::size_t>(number - 1) * kDigits, kDigits);
}
