// The player's record as the board's moves count it: finds, bonus words, hints, wins and
// the days they are played on.
#include "board/WordBoard.h"
#include "content/Letters.h"
#include "platform/CalendarDate.h"
#include "platform/MemoryKeyValueStore.h"
#include "progress/DatabaseManager.h"
#include "progress/PlayerRecord.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Plays moves on a WordBoard and reads the totals through a PlayerRecord on the same progress,
// store and calendar. The tests tell the record nothing themselves, so what Now() returns has to
// come from what the board counted. The order of the members matters, as later ones are built from
// earlier ones.
class WordBoardRecordTest : public ::testing::Test {
public:
    // Public, so that the stream operator outside the class can name it.
    struct Figures {
        int levels, words, bonus, hints, days;
        bool operator==(const Figures&) const = default;
    };

protected:
    WordBoardRecordTest() {
        // Start hands the board its own words, while progress looks at these levels; the last test
        // replaces the first two to fix how many answers a passed level has.
        levels.data.resize(16, WordLevel{{"CAT"}, {}, {}});
        On("2026-12-20");
    }

    // The date must be one that Parse accepts, as its result is dereferenced directly.
    void On(const char* date) { calendar.Fix(*CalendarDate::Parse(date)); }
    void Start(int level, std::vector<std::string> answers, std::vector<std::string> extra = {}) {
        rules.LevelToLoad = level;
        rules.Start(WordLevel{std::move(answers), {}, std::move(extra)});
    }
    void Spell(const std::string& word) {
        for (char16_t letter : ToLetters(word)) {
            rules.Select(letter);
        }
        rules.Judge();
    }
    Figures Now() const {
        return {record.LevelsWon(), record.WordsFound(), record.BonusWordsFound(),
                record.HintsUsed(), record.DaysPlayed()};
    }

    MemoryKeyValueStore store;
    LevelDataBase levels;
    DatabaseManager progress{store, levels};
    Calendar calendar;
    WordBoard rules{progress, store, calendar};
    PlayerRecord record{progress, store, calendar};
};

// Lets a failed EXPECT_EQ print the totals by name; GoogleTest would otherwise show the raw bytes.
std::ostream& operator<<(std::ostream& out, const WordBoardRecordTest::Figures& f) {
    return out << "{levels " << f.levels << ", words " << f.words << ", bonus " << f.bonus
               << ", hints " << f.hints << ", days " << f.days << "}";
}

TEST_F(WordBoardRecordTest, EachMoveCountsWhatItFoundAndNothingElse) {
    Start(2, {"CAT", "ACT", "TACO"}, {"COAT", "TO"});
    // Coins for the bought hint; the free one needs none.
    progress.SetPlayerCoin(500);
    const struct {
        const char* move;
        Figures after;
    } steps[] = {
        {"CAT", {0, 1, 0, 0, 1}},  {"CAT", {0, 1, 0, 0, 1}},  // found already
        {"TAC", {0, 1, 0, 0, 1}},                             // wrong
        {"COAT", {0, 1, 1, 0, 1}}, {"COAT", {0, 1, 1, 0, 1}}, // known bonus word
        {"buy", {0, 1, 1, 1, 1}},  {"free", {0, 1, 1, 2, 1}}, {"TO", {0, 1, 2, 2, 1}},
        {"ACT", {0, 2, 2, 2, 1}},  {"TACO", {1, 3, 2, 2, 1}}, // the last answer wins the level
    };
    // One board takes all the steps, so each row is a running total: the repeated CAT and COAT and
    // the wrong TAC leave the totals of the row before them.
    for (const auto& step : steps) {
        SCOPED_TRACE(step.move);
        const std::string move = step.move;
        if (move == "buy") {
            rules.BuyHint();
        } else if (move == "free") {
            rules.Hint();
        } else {
            Spell(move);
        }
        EXPECT_EQ(Now(), step.after);
    }
}

TEST_F(WordBoardRecordTest, AHintThatCompletesAnAnswerCountsTheHintTheWordAndTheWin) {
    Start(3, {"AT"});
    rules.Hint();
    // The second hint shows the T of AT, so this one call raises hints, words and levels together.
    rules.Hint();
    EXPECT_EQ(Now(), (Figures{1, 1, 0, 2, 1}));
}

TEST_F(WordBoardRecordTest, AReplayOfAWonLevelCountsOnlyNewBonusWordsAndHints) {
    Start(1, {"CAT", "ACT"}, {"TA"});
    Spell("CAT");
    Spell("ACT");
    ASSERT_EQ(Now(), (Figures{1, 2, 0, 0, 1}));
    // Level 1 is passed by now, so finding CAT and ACT again adds no word and no level. TA was not
    // spelled in the first play and counts as new, and the hint counts as well.
    Start(1, {"CAT", "ACT"}, {"TA"});
    Spell("CAT");
    rules.Hint();
    Spell("TA");
    Spell("ACT");
    EXPECT_EQ(Now(), (Figures{1, 2, 1, 1, 1}));
    EXPECT_EQ(progress.isLevelComplete(1), 1);
}

TEST_F(WordBoardRecordTest, ADayCountsOnceAndAClockSetBackCountsNoneTwice) {
    const struct {
        const char* date;
        int days;
    } plays[] = {
        {"2026-12-20", 1}, {"2026-12-20", 1}, {"2026-12-21", 2}, {"2026-12-18", 2},
        {"2026-12-21", 2}, {"2026-12-20", 2}, {"2026-12-22", 3}, {"2027-03-01", 4},
    };
    // Nine answers for eight dates: TA stays open, so the level is not won during the loop and the
    // moves after it still have a board in play.
    Start(4, {"CAT", "ACT", "TAC", "CTA", "ATC", "TCA", "CA", "AC", "TA"});
    const char* words[] = {"CAT", "ACT", "TAC", "CTA", "ATC", "TCA", "CA", "AC", "TA"};
    for (std::size_t k = 0; k < std::size(plays); ++k) {
        SCOPED_TRACE(plays[k].date);
        On(plays[k].date);
        Spell(words[k]);
        // A day counts when it is later than the last one counted. The 18th, set back from the
        // 21st, adds nothing; had it been taken as the last day, the return to the 21st would have
        // counted that day twice.
        EXPECT_EQ(record.DaysPlayed(), plays[k].days);
    }
    // A move that finds nothing plays no day.
    On("2027-03-05");
    Spell("TTT");
    // This shows one of the two letters of TA, so it completes no word.
    rules.Hint();
    EXPECT_EQ(record.DaysPlayed(), 4);
}

TEST_F(WordBoardRecordTest, ProgressFromBeforeTheRecordIsItsStart) {
    // Index 0 is level 1. Levels 1 and 2 are passed and bring 2 and 3 answers, and the CAT of
    // level 3 makes 6 words. TA and AT of level 1 with the TA of level 3 make 3 bonus words.
    levels.data[0] = WordLevel{{"CAT", "ACT"}, {}, {}};
    levels.data[1] = WordLevel{{"DOG", "GOD", "GO"}, {}, {}};
    store.SetInt("lv1", 1);
    store.SetInt("lv2", 1);
    store.SetInt("lv3", 0);
    store.SetString("found3", "CAT,");
    store.SetString("stringbn1", "TA,AT,");
    store.SetString("stringbn3", "TA,");
    store.SetString("found2", "DOG,"); // left by a win cut short: the pass counts its answers
    const Figures before{2, 6, 3, 0, 0};
    EXPECT_EQ(Now(), before);
    // The first count writes that start, and counts on from it.
    Start(3, {"CAT", "ACT"});
    // CAT is already stored for level 3, so ACT is its last answer, and the win takes levels from
    // 2 to 3 and words from 6 to 7.
    Spell("ACT");
    EXPECT_EQ(Now(), (Figures{3, 7, 3, 0, 1}));
    EXPECT_EQ(store.GetInt("statlevels"), 3);
    EXPECT_EQ(store.GetInt("statwords"), 7);
    EXPECT_EQ(store.GetInt("statbonus"), 3);
}

} // namespace
