#pragma once

#include <cstddef>
#include <cstdint>

// splitmix64: tiny, fast and the same on every platform, unlike the standard distributions,
// so a seed gives the same content on every machine.
class SplitMix {
public:
    explicit SplitMix(std::uint64_t seed) : state(seed) {}
    std::uint64_t Next();
    // The modulo bias is below one part in 10^15 for the sizes the generator uses.
    std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }

private:
    std::uint64_t state;
};
