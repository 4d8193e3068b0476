#pragma once

#include <cstdint>

// A uniform random integer generator (xoshiro256**), seedable so that a scripted run or a
// test replays the same shuffles; the game shares one, in its Runtime. Not for secrets.
class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);

    void Seed(std::uint64_t seed);
    std::uint64_t Next();
    // Uniform in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int Range(int minInclusive, int maxExclusive);

private:
    std::uint64_t state[4];
};
