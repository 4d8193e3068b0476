#pragma once

#include "content/LevelDataBase.h"

#include <cstdint>
#include <string>

// Short fingerprints of level content, so saved progress can tell which levels a new pack
// changed. Equal words in equal order give equal digests on every machine.
class LevelDigest {
public:
    // One level's three word lists.
    static std::uint32_t Of(const WordLevel& level);
    // Each level's digest in order, eight hexadecimal digits apiece.
    static std::string Levels(const LevelDataBase& levels);
    // The pack as a whole, from its levels' digests: sixteen hexadecimal digits.
    static std::string PackId(std::string_view levelDigests);
    // The digest of level `number` (1-based) in a Levels() string, if it holds one.
    static std::string_view LevelIn(std::string_view levelDigests, int number);

    static constexpr std::size_t kDigits = 8;
};
