/*
 * Checks how puzzle entries are spread over days: which two entries count as look-alikes, and how
 * a seed turns a pool of entries into an order of indices. The pool is ranked by difficulty and
 * cut into equal bands, and each run of kBands days must draw one entry from each band.
 * Look-alikes must also stay more than kSpacing days apart. The tests build artificial pools whose
 * difficulty equals the index, so that a band can be read straight from an index in the result.
 */
#include "content/DailyOrder.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>

namespace {

// Sorts the letters and the answers, so the tables can spell words naturally while the entries
// they produce hold both in order.
DailyOrder::Entry Entry(std::string letters, std::vector<std::string> answers, int difficulty = 0) {
    std::sort(letters.begin(), letters.end());
    std::sort(answers.begin(), answers.end());
    return {std::move(letters), std::move(answers), difficulty};
}

// Either limit is enough alone. planet and planes share p, l, a, n, e; planet and paddle share
// just p, l, a, e, one too few. planet and master share three letters, so their result depends on
// the answers: three in common make them near, two do not.
TEST(DailyOrder, NearDuplicatesShareFiveLettersOrThreeAnswers) {
    const struct {
        DailyOrder::Entry a, b;
        bool near;
    } cases[] = {
        {Entry("planet", {"PLAN"}), Entry("planes", {"LANE"}), true},
        {Entry("planet", {"PLAN"}), Entry("master", {"MAST"}), false},
        {Entry("planet", {"PLAN"}), Entry("plants", {"PANT"}), true}, // a letter twice
        {Entry("planet", {"PLAN"}), Entry("paddle", {"PADDLE"}), false},
        {Entry("planet", {"ATE", "EAT", "TEA", "PLAN"}), Entry("master", {"ATE", "EAT", "TEA"}),
         true},
        {Entry("planet", {"ATE", "EAT", "PLAN"}), Entry("master", {"ATE", "EAT", "MAST"}), false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DailyOrder::NearDuplicates(c.a, c.b), c.near)
            << c.a.letters << " " << c.b.letters;
        // The relation must not depend on which entry comes first.
        EXPECT_EQ(DailyOrder::NearDuplicates(c.b, c.a), c.near)
            << c.b.letters << " " << c.a.letters;
    }
}

// Entries in pairs of look-alikes (three answers in common) of neighbouring difficulty, the
// way the easiest-first pool comes out of the generator.
std::vector<DailyOrder::Entry> Pairs(int count) {
    std::vector<DailyOrder::Entry> entries;
    for (int i = 0; i < count; ++i) {
        // Three of one letter and three of another: no two entries share five.
        std::string letters = std::string(3, static_cast<char>('a' + i / 26)) +
                              std::string(3, static_cast<char>('A' + i % 26));
        // Entries 0 and 1 both get 0X, 0Y and 0Z, and entries 2 and 3 get 1X, 1Y and 1Z. The W
        // answer carries the entry's own number, so it is never shared.
        const std::string pair = std::to_string(i / 2);
        entries.push_back(
            Entry(letters, {pair + "X", pair + "Y", pair + "Z", std::to_string(i) + "W"}, i));
    }
    return entries;
}

TEST(DailyOrder, EveryRoundOfDaysTakesOneEntryOfEachBandAndNoLookAlikesWithinAWeek) {
    const auto entries = Pairs(200);
    const auto order = DailyOrder::Arrange(entries, 7);
    ASSERT_EQ(order.size(), entries.size());
    auto sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<std::size_t> all(entries.size());
    std::iota(all.begin(), all.end(), std::size_t{0});
    EXPECT_EQ(sorted, all) << "not every entry once";

    // Difficulty is the index here, so an entry's band is its index's tenth.
    const std::size_t bandSize = entries.size() / DailyOrder::kBands;
    for (std::size_t start = 0; start < order.size(); start += DailyOrder::kBands) {
        std::vector<std::size_t> bands;
        for (std::size_t k = start; k < start + DailyOrder::kBands; ++k) {
            bands.push_back(order[k] / bandSize);
        }
        std::sort(bands.begin(), bands.end());
        std::vector<std::size_t> each(DailyOrder::kBands);
        std::iota(each.begin(), each.end(), std::size_t{0});
        EXPECT_EQ(bands, each) << "days " << start + 1 << " on";
    }
    for (std::size_t n = 1; n < order.size(); ++n) {
        for (std::size_t back = 1; back <= DailyOrder::kSpacing && back <= n; ++back) {
            EXPECT_FALSE(DailyOrder::NearDuplicates(entries[order[n - back]], entries[order[n]]))
                << "days " << n - back + 1 << " and " << n + 1;
        }
    }
}

TEST(DailyOrder, TheSeedAloneDecidesTheOrder) {
    const auto entries = Pairs(60);
    const auto order = DailyOrder::Arrange(entries, 11);
    EXPECT_EQ(DailyOrder::Arrange(entries, 11), order);
    EXPECT_NE(DailyOrder::Arrange(entries, 12), order);
    // The entries' own order does not count: they are ranked by difficulty, then letters.
    auto reversed = entries;
    std::reverse(reversed.begin(), reversed.end());
    auto reversedOrder = DailyOrder::Arrange(reversed, 11);
    // Reversing moved entry k to size - 1 - k, so the same formula turns the result back into the
    // original indices: with 60 entries, 0 becomes 59.
    for (auto& k : reversedOrder) {
        k = entries.size() - 1 - k;
    }
    EXPECT_EQ(reversedOrder, order);
    // Ties of difficulty are broken by the letters.
    auto tied = entries;
    for (auto& entry : tied) {
        entry.difficulty = 0;
    }
    auto shuffled = tied;
    std::rotate(shuffled.begin(), shuffled.begin() + 17, shuffled.end());
    std::vector<std::string> first;
    std::vector<std::string> second;
    // The rotation changed the indices, so the two orders are compared by the letters they lead
    // to.
    for (auto k : DailyOrder::Arrange(tied, 3)) {
        first.push_back(tied[k].letters);
    }
    for (auto k : DailyOrder::Arrange(shuffled, 3)) {
        second.push_back(shuffled[k].letters);
    }
    EXPECT_EQ(first, second);

    EXPECT_TRUE(DailyOrder::Arrange({}, 1).empty());
    EXPECT_EQ(DailyOrder::Arrange({Entry("planet", {"PLAN"})}, 1), std::vector<std::size_t>{0});
}

} // namespace
