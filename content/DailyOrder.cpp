/*
 * Orders the indices of a pool so that difficulty is spread out and lookalikes are kept apart
 * where possible. Arrange sorts by difficulty, cuts the result into bands and shuffles each, then
 * goes round the bands taking one index from each that still has some, with NearDuplicates
 * steering the pick. One seeded generator serves every shuffle, so an added or moved shuffle
 * changes what follows it.
 */
#include "content/DailyOrder.h"

#include "content/SplitMix.h"

#include <algorithm>
#include <numeric>
#include <tuple>

namespace {

constexpr std::size_t kNearLetters = 1;
constexpr std::size_t kNearAnswers = 3;

// Fisher-Yates on our own generator, where std::shuffle differs between libraries.
template <typename T> void Shuffle(std::vector<T>& items, SplitMix& random) {
    for (std::size_t i = items.size(); i > 1; --i) {
        std::swap(items[i - 1], items[random.Below(i)]);
    }
}

// How many elements two sorted ranges have in common, repeats counted.
template <typename Range> std::size_t Common(const Range& a, const Range& b) {
    // Both ranges must be sorted: the smaller front element is passed over because the other range
    // cannot hold it further on. AAB and ABB give 2.
    std::size_t common = 0;
    for (auto i = a.begin(), j = b.begin(); i != a.end() && j != b.end();) {
        if (*i < *j) {
            ++i;
        } else if (*j < *i) {
            ++j;
        } else {
            ++common;
            ++i;
            ++j;
        }
    }
    return common;
}

} // namespace

bool DailyOrder::NearDuplicates(const Entry& a, const Entry& b) {
    const std::size_t longer = std::max(a.letters.size(), b.letters.size());
    // Measured against the longer wheel: seven letters sharing six give 6 + 1 >= 7, a near
    // duplicate, while sharing five does not.
    return Common(a.letters, b.letters) + kNearLetters >= longer ||
           Common(a.answers, b.answers) >= kNearAnswers;
}

std::vector<std::size_t> DailyOrder::Arrange(const std::vector<Entry>& entries,
                                             std::uint64_t seed) {
    SplitMix random(seed);
    std::vector<std::size_t> byDifficulty(entries.size());
    std::iota(byDifficulty.begin(), byDifficulty.end(), std::size_t{0});
    std::sort(byDifficulty.begin(), byDifficulty.end(), [&](std::size_t a, std::size_t b) {
        // Letters break ties, since std::sort may leave equal elements in a different order on
        // each library.
        return std::tie(entries[a].difficulty, entries[a].letters) <
               std::tie(entries[b].difficulty, entries[b].letters);
    });
    const std::size_t bandCount = std::min(kBands, std::max<std::size_t>(entries.size(), 1));
    std::vector<std::vector<std::size_t>> bands(bandCount);
    for (std::size_t k = 0; k < byDifficulty.size(); ++k) {
        // Band sizes differ by at most one: 25 entries in 10 bands put k = 0 to 2 in band 0 and k
        // = 3 and 4 in band 1.
        bands[k * bandCount / byDifficulty.size()].push_back(byDifficulty[k]);
    }
    for (auto& band : bands) {
        Shuffle(band, random);
    }

    std::vector<std::size_t> order;
    order.reserve(entries.size());
    const auto fitsHere = [&](std::size_t candidate) {
        // The sizes are unsigned, so a plain subtraction would wrap while few days are placed.
        const std::size_t from = order.size() > kSpacing ? order.size() - kSpacing : 0;
        return std::none_of(order.begin() + static_cast<std::ptrdiff_t>(from), order.end(),
                            [&](std::size_t placed) {
                                return NearDuplicates(entries[placed], entries[candidate]);
                            });
    };
    while (order.size() < entries.size()) {
        std::vector<std::size_t> round;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            if (!bands[b].empty()) {
                round.push_back(b);
            }
        }
        Shuffle(round, random);
        for (std::size_t b : round) {
            auto& band = bands[b];
            // The first that looks like none of the last days; when none does, as at the
            // very end of a small pool, the first of all.
            auto pick = std::find_if(band.begin(), band.end(), fitsHere);
            if (pick == band.end()) {
                pick = band.begin();
            }
            order.push_back(*pick);
            band.erase(pick);
        }
    }
    return order;
}
