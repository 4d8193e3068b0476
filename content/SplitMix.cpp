/*
 * Advances the state by a constant, then scrambles a copy for output.
 */
#include "content/SplitMix.h"

std::uint64_t SplitMix::Next() {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}
