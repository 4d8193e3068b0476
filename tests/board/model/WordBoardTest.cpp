// The rules of a level on their own: a word board over an in-memory store.
#include "board/WordBoard.h"

#include "content/Letters.h"
#include "platform/CalendarDate.h"
#include "platform/MemoryKeyValueStore.h"
#include "progress/DatabaseManager.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {
using Verdict = WordBoard::Verdict;
using HintResult = WordBoard::HintResult;

// Every test gets a fixture of its own, so coins, store and board start empty. The handlers write
// the board's events into one log as text, which lets a test check the order of events of
// different kinds as well as their content.
class WordBoardTest : public ::testing::Test {
protected:
    WordBoardTest() {
        // Sixteen levels, so wins on the first two chapters can unlock the next level.
        levels.data.resize(16, WordLevel{{"CAT"}, {}, {}});
        rules.onFound += [this](const WordBoard::Find& f) {
            finds.push_back(f);
            log.push_back("found " + std::to_string(f.slot) + (f.byHint ? " by hint" : ""));
        };
        rules.onBonusWord += [this](const WordBoard::BonusFind& b) {
            log.push_back("bonus " + b.word + " at combo " + std::to_string(b.combo));
        };
        rules.onRevealed += [this](const WordBoard::Reveal& r) { reveals.push_back(r); };
        // A plus is added for zero and above, since a negative number brings its own sign: 20 and
        // 10 give "coins 20+10", 250 and -100 give "coins 250-100".
        rules.onCoinsChanged += [this](const WordBoard::CoinChange& c) {
            log.push_back("coins " + std::to_string(c.old) + (c.value < 0 ? "" : "+") +
                          std::to_string(c.value));
        };
        // The passed state is logged as a number because it has three values here: -1 for a level
        // not unlocked yet, 0 for one unlocked by a win, 1 for one passed.
        rules.onComplete += [this](int level) {
            // Before the win's writes: the level is neither passed nor left yet.
            log.push_back("complete " + std::to_string(level) + " passed " +
                          std::to_string(progress.isLevelComplete(level)) + " last " +
                          std::to_string(store.GetInt("lastlevel", 0)));
        };
        rules.onWin += [this](const WordBoard::Won& w) {
            log.push_back("win " + std::to_string(w.level) + " next " + std::to_string(w.next) +
                          " reward " + std::to_string(w.reward) + " passed " +
                          std::to_string(progress.isLevelComplete(w.level)));
        };
    }

    // LevelToLoad is set before rules.Start because loading reads what the store keeps under that
    // level's number. The records are cleared last, so a test sees only what follows the loading.
    // Coins and store stay as they are, which lets a test play a level twice.
    void Start(int level, std::vector<std::string> answers, std::vector<std::string> extra = {}) {
        rules.LevelToLoad = level;
        rules.Start(WordLevel{std::move(answers), {}, std::move(extra)});
        log.clear();
        finds.clear();
        reveals.clear();
    }
    // Adds the word to whatever is already selected and judges the whole selection, so an empty
    // word judges letters selected by hand.
    WordBoard::Judgement Spell(const std::string& word) {
        for (char16_t letter : ToLetters(word)) {
            rules.Select(letter);
        }
        return rules.Judge();
    }
    // Each slot as the player sees it, "_" for a hidden letter.
    std::vector<std::string> Shown() const {
        std::vector<std::string> slots;
        for (int k = 0; k < rules.SlotCount(); ++k) {
            std::u16string shown(rules.Letters(k));
            for (std::size_t i = 0; i < shown.size(); ++i) {
                if (!rules.IsRevealed(k, static_cast<int>(i))) {
                    shown[i] = u'_';
                }
            }
            slots.push_back(FromLetters(shown));
        }
        return slots;
    }
    int Coins() const { return progress.GetPlayerCoins(); }

    // Members are constructed in this order: progress is given store and levels, and rules is
    // given progress, store and calendar. Moved above them, rules would receive objects that do
    // not exist yet.
    MemoryKeyValueStore store;
    LevelDataBase levels;
    DatabaseManager progress{store, levels};
    Calendar calendar;
    WordBoard rules{progress, store, calendar};
    std::vector<std::string> log;
    std::vector<WordBoard::Find> finds;
    std::vector<WordBoard::Reveal> reveals;
};

using Words = std::vector<std::string>;
} // namespace

// One board plays the rows in order, so each combo and balance builds on the rows before. A new
// answer or bonus word adds one to the combo, a repeat leaves it, and a wrong word sets it to 0.
// COAT pays 4 x 5 = 20, and TO pays 2 x 5 = 10 even though it is flagged as too short.
TEST_F(WordBoardTest, SpelledWordsInTurnGetTheirVerdictsCombosAndCoins) {
    Start(2, {"CAT", "ACT", "TACO"}, {"COAT", "CAT", "TO"});
    const struct {
        const char* word;
        Verdict verdict;
        int slot;
        int combo; // after the word
        int coins; // balance after the word
        bool known;
        bool tooShort;
    } steps[] = {
        {"CAT", Verdict::Correct, 0, 1, 0, false, false}, // an answer before an extra word
        {"ACT", Verdict::Correct, 1, 2, 0, false, false},
        {"CAT", Verdict::CorrectSame, 0, 2, 0, false, false},
        {"COAT", Verdict::Bonus, -1, 3, 20, false, false},
        {"COAT", Verdict::Bonus, -1, 3, 20, true, false},
        {"TO", Verdict::Bonus, -1, 4, 30, false, true},
        {"TAC", Verdict::Wrong, -1, 0, 30, false, false},
        {"OT", Verdict::Wrong, -1, 0, 30, false, true},
        {"TACO", Verdict::Correct, 2, 1, 30, false, false},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.word);
        const WordBoard::Judgement j = Spell(s.word);
        EXPECT_EQ(j.word, s.word);
        EXPECT_EQ(j.verdict, s.verdict);
        EXPECT_EQ(j.slot, s.slot);
        EXPECT_EQ(j.known, s.known);
        EXPECT_EQ(j.tooShort, s.tooShort);
        EXPECT_EQ(rules.combo, s.combo);
        EXPECT_EQ(Coins(), s.coins);
        EXPECT_TRUE(rules.Selection().empty());
    }
    // The events carry the combo from before the word: COAT is logged at 2, while rules.combo is 3
    // afterwards. Repeated and wrong words log nothing.
    EXPECT_EQ(log, (Words{"found 0", "found 1", "bonus COAT at combo 2", "coins 0+20",
                          "bonus TO at combo 3", "coins 20+10", "found 2",
                          "complete 2 passed -1 last 0", "win 2 next 3 reward 0 passed 1"}));
    EXPECT_EQ(Shown(), (Words{"CAT", "ACT", "TACO"}));
}

// Judging an empty selection must not count as a wrong word, which would set the combo back to 0.
// It stays 1 after CAT, so ACT brings it to 2.
TEST_F(WordBoardTest, AnEmptyReleaseJudgesNothingAndKeepsTheCombo) {
    Start(2, {"CAT", "ACT"});
    Spell("CAT");
    const WordBoard::Judgement j = rules.Judge();
    EXPECT_TRUE(j.word.empty());
    EXPECT_EQ(rules.combo, 1);
    // A letter taken back leaves the rest of the word.
    rules.Select(u'A');
    rules.Select(u'C');
    rules.Select(u'X');
    rules.TakeBack();
    rules.Select(u'T');
    EXPECT_EQ(Spell("").verdict, Verdict::Correct);
    EXPECT_EQ(rules.combo, 2);
}

// A spelled word is matched to the first slot with that answer, even when that slot is already
// found. The second CAT is therefore a repeat on slot 0, and slot 1 stays open.
TEST_F(WordBoardTest, OnlyTheFirstOfTwoEqualAnswersCanBeFound) {
    Start(2, {"CAT", "CAT", "ACT"});
    EXPECT_EQ(Spell("CAT").slot, 0);
    const WordBoard::Judgement again = Spell("CAT");
    EXPECT_EQ(again.verdict, Verdict::CorrectSame);
    EXPECT_EQ(again.slot, 0);
    EXPECT_FALSE(rules.IsFound(1));
}

// The walk shows the letter at one position in every slot before it moves to the next position.
// The words have 3 + 3 + 4 = 10 letters, so ten paid hints fill the board; the seventh completes
// CAT, the eighth DOG and the tenth BIRD.
TEST_F(WordBoardTest, HintsWalkFirstLettersOfEverySlotThenTheNextAndFindCompletedWords) {
    progress.SetPlayerCoin(10000);
    Start(2, {"CAT", "DOG", "BIRD"});
    const Words expected[] = {
        {"C__", "___", "____"}, {"C__", "D__", "____"}, {"C__", "D__", "B___"},
        {"CA_", "D__", "B___"}, {"CA_", "DO_", "B___"}, {"CA_", "DO_", "BI__"},
        {"CAT", "DO_", "BI__"}, {"CAT", "DOG", "BI__"}, {"CAT", "DOG", "BIR_"},
        {"CAT", "DOG", "BIRD"},
    };
    for (const Words& shown : expected) {
        EXPECT_EQ(rules.BuyHint().result, HintResult::Revealed);
        EXPECT_EQ(Shown(), shown);
    }
    EXPECT_EQ(Coins(), 10000 - 10 * 100);
    EXPECT_EQ(rules.hintindex, 4);
    // Found in the order their last letters came, each by its hint, and the last one wins.
    ASSERT_EQ(finds.size(), 3u);
    EXPECT_EQ(finds[0].slot, 0);
    EXPECT_EQ(finds[1].slot, 1);
    EXPECT_EQ(finds[2].slot, 2);
    EXPECT_TRUE(finds[2].byHint);
    // Finds by hint raise the combo too. The first two bring it to 2, and the third reports that
    // value before it counts itself.
    EXPECT_EQ(finds[2].combo, 2);
    EXPECT_TRUE(rules.IsComplete());
    EXPECT_EQ(log.back(), "win 2 next 3 reward 0 passed 1");
    // Nothing left: the price is still paid, as the board's button does.
    EXPECT_EQ(rules.BuyHint().result, HintResult::NothingHidden);
    EXPECT_EQ(Coins(), 10000 - 11 * 100);
}

// CAT, the last slot, has 3 letters and the end is included, so positions 0 to 3 are walked. Four
// hints show H, O, U and S, and the other two of the six show nothing.
TEST_F(WordBoardTest, AHintPassesOverFoundSlotsAndStopsAtTheLastSlotsLength) {
    Start(2, {"HOUSE", "CAT"});
    Spell("CAT");
    for (int i = 0; i < 6; ++i) {
        rules.Hint();
    }
    // The walk ends at the position of the last slot's length: HOUSE's E is out of reach.
    EXPECT_EQ(Shown(), (Words{"HOUS_", "CAT"}));
    EXPECT_EQ(rules.hintindex, 3);
    EXPECT_EQ(rules.Hint().result, HintResult::NothingHidden);
}

// The rows share one board, so the two hints that succeed show C and then D. A balance equal to
// the price is enough; one coin less is refused, and a refusal raises no event.
TEST_F(WordBoardTest, AHintCostsItsPriceAndIsRefusedWithoutChargeOrLetter) {
    Start(2, {"CAT", "DOG"});
    const struct {
        int price;
        int coins;
        HintResult result;
        int after;
    } cases[] = {
        {100, 99, HintResult::TooFewCoins, 99},
        {100, 100, HintResult::Revealed, 0},
        {30, 30, HintResult::Revealed, 0},
        {30, 0, HintResult::TooFewCoins, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.price * 1000 + c.coins);
        rules.HintPrice = c.price;
        progress.SetPlayerCoin(c.coins);
        log.clear();
        EXPECT_EQ(rules.BuyHint().result, c.result);
        EXPECT_EQ(Coins(), c.after);
        EXPECT_EQ(log.empty(), c.result == HintResult::TooFewCoins);
    }
    EXPECT_EQ(Shown(), (Words{"C__", "D__"}));
}

// After five hints (C, C, A, A, R) slot 0 reads CAR, which is slot 1's answer. A slot is found
// only when its own letters are all shown, so this finds neither.
TEST_F(WordBoardTest, APrefixSpellingAnotherAnswerFindsNeither) {
    Start(2, {"CARE", "CAR"});
    for (int i = 0; i < 5; ++i) {
        rules.Hint();
    }
    EXPECT_EQ(Shown(), (Words{"CAR_", "CA_"}));
    EXPECT_TRUE(finds.empty());
    // The sixth hint gives slot 1 its R and finds CAR. The seventh gives slot 0 its E at position
    // 3, which the walk still reaches because the last slot has 3 letters.
    const WordBoard::HintOutcome car = rules.Hint();
    EXPECT_TRUE(car.found);
    EXPECT_EQ(car.slot, 1);
    EXPECT_FALSE(rules.IsFound(0));
    EXPECT_TRUE(rules.Hint().found);
    EXPECT_EQ(rules.combo, 2);
}

// Bought and free hints advance the same walk, so the second goes on to slot 1. Only the bought
// one takes coins: 200 becomes 100.
TEST_F(WordBoardTest, TwoHintsInARowNeverShowTheSameLetter) {
    progress.SetPlayerCoin(200);
    Start(2, {"CAT", "DOG"});
    const WordBoard::HintOutcome bought = rules.BuyHint();
    const WordBoard::HintOutcome free = rules.Hint();
    EXPECT_EQ(bought.slot, 0);
    EXPECT_EQ(free.slot, 1);
    EXPECT_EQ(Shown(), (Words{"C__", "D__"}));
    EXPECT_EQ(Coins(), 100);
    ASSERT_EQ(reveals.size(), 2u);
    EXPECT_EQ(reveals[1].slot, 1);
    EXPECT_EQ(reveals[1].cell, 0);
}

// Three letters at 5 coins pay 15. The word joins the level's list in the store without waiting
// for a win, and that list stops a second payment when the level is loaded again.
TEST_F(WordBoardTest, ABonusWordPaysFivePerLetterOnceAndIsSavedAtOnce) {
    Start(1, {"CART", "CAT"}, {"ARC", "RAT"});
    EXPECT_EQ(Spell("ARC").coins, 15);
    EXPECT_EQ(store.GetString("stringbn1", "?"), "ARC,");
    const WordBoard::Judgement again = Spell("ARC");
    EXPECT_TRUE(again.known);
    EXPECT_EQ(again.coins, 0);
    EXPECT_EQ(rules.combo, 1); // a known bonus word neither adds to the combo nor breaks it
    Spell("RAT");
    EXPECT_EQ(store.GetString("stringbn1", "?"), "ARC,RAT,");
    EXPECT_EQ(Coins(), 30);

    // Played again, the stored words are known and pay nothing.
    Start(1, {"CART", "CAT"}, {"ARC", "RAT"});
    EXPECT_EQ(rules.stringbonusColected, (Words{"ARC", "RAT"}));
    EXPECT_TRUE(Spell("RAT").known);
    EXPECT_EQ(Coins(), 30);
    // Another level keeps its own list.
    Start(3, {"CART", "CAT"}, {"ARC", "RAT"});
    EXPECT_TRUE(rules.stringbonusColected.empty());
    EXPECT_EQ(Spell("RAT").coins, 15);
}

// The coin slot is the last index, 2 for three answers, on multiples of five whose bnw flag is not
// set. Level 10 gives -1 because its flag is stored beforehand; 12 and 1 are not multiples of
// five.
TEST_F(WordBoardTest, EveryFifthLevelsLastSlotPaysFivePerLetterOnceWhenFound) {
    store.SetInt("bnw10", 1);
    const struct {
        int level;
        int coinSlot;
    } cases[] = {{5, 2}, {10, -1}, {12, -1}, {15, 2}, {1, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        Start(c.level, {"CAT", "CART", "ACT"});
        EXPECT_EQ(rules.CoinSlot(), c.coinSlot);
    }

    Start(5, {"CAT", "HOUSE", "CART"});
    EXPECT_EQ(Spell("CART").coins, 20);
    // The flag is written with the payment and does not wait for the win: CAT and HOUSE are still
    // open here.
    EXPECT_EQ(store.GetInt("bnw5", 0), 1);
    EXPECT_EQ(Spell("CAT").coins, 0);
    Start(5, {"CAT", "HOUSE", "CART"});
    EXPECT_EQ(rules.CoinSlot(), -1);
    EXPECT_EQ(Spell("CART").coins, 0);
    EXPECT_EQ(Coins(), 20);
}

// Eight letters at 100 use up the 800 coins exactly. The last hint completes HOUSE, the coin slot,
// so the 5 x 5 = 25 coins it pays are the whole balance.
TEST_F(WordBoardTest, ACoinWordCompletedByAHintPaysForItsLetters) {
    progress.SetPlayerCoin(800);
    Start(5, {"CAT", "HOUSE"});
    for (int i = 0; i < 8; ++i) {
        rules.BuyHint();
    }
    EXPECT_EQ(Shown(), (Words{"CAT", "HOUSE"}));
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(store.GetInt("bnw5", 0), 1);
}

// No row's level is unlocked by an earlier row's win, so each one is still at -1 when its complete
// event comes. The reward is paid between the complete and win events, which fixes the place of
// its coin line.
TEST_F(WordBoardTest, TheWinPassesUnlocksMovesOnAndPaysTheChapterRewardOnce) {
    const struct {
        int level;
        int reward;
        int next;    // LevelToLoad and the stored last level after the win
        bool stored; // the last level was written
    } cases[] = {
        {3, 0, 4, true},
        {8, 500, 9, true},
        {16, 500, 16, false}, // the last level of the pack unlocks nothing
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        // Without this, the 4 stored by the first row's win would still be there and the next row
        // would log "last 4".
        store.DeleteKey("lastlevel");
        progress.SetPlayerCoin(0);
        Start(c.level, {"CAT", "ACT"});
        Spell("CAT");
        EXPECT_FALSE(rules.IsComplete());
        Spell("ACT");
        EXPECT_TRUE(rules.IsComplete());
        EXPECT_EQ(rules.LevelToLoad, c.next);
        EXPECT_EQ(store.GetInt("lastlevel", 0), c.stored ? c.next : 0);
        EXPECT_EQ(progress.isLevelComplete(c.level), 1);
        if (c.stored) {
            EXPECT_EQ(progress.isLevelComplete(c.next), 0);
        }
        EXPECT_EQ(Coins(), c.reward);
        Words expected{"found 0", "found 1",
                       "complete " + std::to_string(c.level) + " passed -1 last 0"};
        if (c.reward > 0) {
            expected.push_back("coins 0+500");
        }
        expected.push_back("win " + std::to_string(c.level) + " next " + std::to_string(c.next) +
                           " reward " + std::to_string(c.reward) + " passed 1");
        EXPECT_EQ(log, expected);
    }
    // Won again, a chapter pays its reward no more.
    progress.SetPlayerCoin(0);
    Start(8, {"CAT"});
    Spell("CAT");
    EXPECT_EQ(Coins(), 0);
}

// AddCoins has no floor at zero: 250 - 100 = 150, then 150 - 200 = -50. Refusing a price the
// player cannot pay is left to BuyHint.
TEST_F(WordBoardTest, AddCoinsIsTheOneWayTheBalanceChanges) {
    progress.SetPlayerCoin(250);
    rules.AddCoins(-100);
    rules.AddCoins(-200);
    EXPECT_EQ(Coins(), -50);
    EXPECT_EQ(rules.Coins(), -50);
    EXPECT_EQ(log, (Words{"coins 250-100", "coins 150-200"}));
}

// What an unfinished level kept, read back by the rules of the next run of the game.
TEST_F(WordBoardTest, AnUnfinishedLevelComesBackWithItsFindsAndPaidLetters) {
    progress.SetPlayerCoin(300);
    Start(3, {"CAT", "DOG", "CATS"});
    Spell("DOG");
    rules.BuyHint();
    // Found answers are kept as words, each ended by a comma. A partly hinted slot is kept as its
    // word and one digit per letter, so CAT:100 is CAT with just the C shown.
    EXPECT_EQ(store.GetString("found3"), "DOG,");
    EXPECT_EQ(store.GetString("cells3"), "CAT:100,");

    // This board can learn about level 3 only from the store, since it shares no board state with
    // rules. Spell works on rules, so words for this board are selected letter by letter below.
    WordBoard nextRun{progress, store, calendar};
    nextRun.LevelToLoad = 3;
    nextRun.Start(WordLevel{{"CAT", "DOG", "CATS"}, {}, {}});
    EXPECT_TRUE(nextRun.IsFound(1));
    EXPECT_FALSE(nextRun.IsFound(0));
    EXPECT_TRUE(nextRun.IsRevealed(0, 0));
    // The letter paid for is not paid for again: the next hint shows the next hidden one.
    const WordBoard::HintOutcome hint = nextRun.BuyHint();
    // Slot 0 already shows its C and slot 1 is found, so the walk goes to slot 2. One paid hint on
    // each board takes 300 coins down to 100.
    EXPECT_EQ(hint.slot, 2);
    EXPECT_EQ(hint.cell, 0);
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(store.GetString("cells3"), "CAT:100,CATS:1000,");

    // A hinted slot found by its word leaves the hinted pieces; the win clears the rest.
    for (const char* word : {"CAT", "CATS"}) {
        for (char16_t letter : ToLetters(word)) {
            nextRun.Select(letter);
        }
        nextRun.Judge();
        if (std::string(word) == "CAT") {
            EXPECT_EQ(store.GetString("found3"), "DOG,CAT,");
            EXPECT_EQ(store.GetString("cells3"), "CATS:1000,");
        }
    }
    EXPECT_EQ(progress.isLevelComplete(3), 1);
    EXPECT_FALSE(store.HasKey("found3"));
    EXPECT_FALSE(store.HasKey("cells3"));

    // Replayed once won, the level starts fresh and keeps nothing of the replay.
    Start(3, {"CAT", "DOG", "CATS"});
    EXPECT_EQ(Shown(), (Words{"___", "___", "____"}));
    Spell("DOG");
    EXPECT_FALSE(store.HasKey("found3"));
}

// A 1 in a mask is a shown letter, and the mask must be as long as its word. In the first row both
// CAT masks fail, so CAT stays hidden, while CATS:1100 still applies and shows CA. A bad piece
// does not spoil the others.
TEST_F(WordBoardTest, KeptPiecesThatNoLongerFitTheLevelAreLeftOut) {
    const struct {
        const char* found;
        const char* cells;
        Words shown;
    } cases[] = {
        // A word the level no longer has, a mask of the wrong length or with other digits.
        {"DOG,XYZ,", "CAT:1,CAT:10x,CATS:1100,DOG:111,", {"___", "DOG", "CA__"}},
        // Equal answers take the pieces in slot order; the second is found only by hints.
        {"CAT,", "CAT:110,", {"CAT", "CA_", "____"}},
        {"", ":1,CAT:,,", {"___", "___", "____"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cells);
        store.SetString("found4", c.found);
        store.SetString("cells4", c.cells);
        const bool equal = std::string(c.found) == "CAT,";
        Start(4, {"CAT", equal ? "CAT" : "DOG", "CATS"});
        EXPECT_EQ(Shown(), c.shown);
    }
}

// With both answers restored, no find would be left to bring about the win. The last one in the
// list, CAT, is therefore hidden again on loading, and spelling it completes the level.
TEST_F(WordBoardTest, EveryAnswerKeptFoundMeansAWinCutShortAndItsLastFindIsPlayedAgain) {
    store.SetString("found5", "CATS,CAT,");
    Start(5, {"CAT", "CATS"});
    EXPECT_EQ(Shown(), (Words{"___", "CATS"}));
    EXPECT_FALSE(rules.IsComplete());
    Spell("CAT");
    EXPECT_EQ(progress.isLevelComplete(5), 1);
}

// A sum past either end of int is held at that end: kMax - 10 plus 15 gives kMax. Sums that fit
// come out exact, such as kMin plus kMax, which is -1.
TEST_F(WordBoardTest, TheBalanceStopsAtTheEndsOfInt) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        int balance;
        int value;
        int after;
    } cases[] = {
        {kMax, 15, kMax},   {kMax - 10, 15, kMax},   {kMax - 15, 15, kMax},
        {kMin, -100, kMin}, {kMin + 50, -100, kMin}, {kMax, -100, kMax - 100},
        {kMin, kMax, -1},   {0, kMin, kMin},         {-5, kMin, kMin},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.balance) + " + " + std::to_string(c.value));
        progress.SetPlayerCoin(c.balance);
        log.clear();
        rules.AddCoins(c.value);
        EXPECT_EQ(Coins(), c.after);
        // The counter is told the change that was made, so it ends on the balance.
        EXPECT_EQ(log, (Words{"coins " + std::to_string(c.balance) +
                              (c.after - c.balance < 0 ? "" : "+") +
                              std::to_string(c.after - c.balance)}));
    }
    // A bonus word at the top pays nothing past it.
    Start(2, {"CAT", "ACT"}, {"TAC"});
    progress.SetPlayerCoin(kMax);
    // The judgement still reports the word's worth, 3 x 5 = 15, although the balance cannot rise.
    EXPECT_EQ(Spell("TAC").coins, 15);
    EXPECT_EQ(Coins(), kMax);
}
