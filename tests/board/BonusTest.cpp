/*
 * Checks the two ways words earn coins, bonus words outside the answers and the coin word in the
 * last slot of some levels, and the counter that shows the balance. Tests set up a board, spell
 * words and advance time, then compare the balance, the label, the sounds and the stored entries.
 * What has been paid is kept in the store under a key ending in the level number, so a later Setup
 * of the same level knows it. The balance changes at once while the label catches up over time,
 * which is why the two are read separately.
 */
#include "support/BoardFixture.h"

#include <charconv>

namespace {
class Bonus : public BoardFixture {
protected:
    // The slots' cells that show the coin background, slot by slot.
    std::vector<std::vector<bool>> CoinCells() const {
        // Also checks, cell by cell, that the picture agrees with the flag, so each test that
        // calls this covers both.
        std::vector<std::vector<bool>> slots;
        for (const BlockWord* slot : board->blockWords) {
            std::vector<bool> cells;
            for (const CharObject* cell : slot->charObjects) {
                EXPECT_EQ(cell->background->sprite->image,
                          cell->IsBonusCoins() ? "cell/coin" : "cell");
                cells.push_back(cell->IsBonusCoins());
            }
            slots.push_back(cells);
        }
        return slots;
    }
    int Coins() const { return progress.GetPlayerCoins(); }
    std::string Counter() const { return board->txtcoins->text->text; }
};
} // namespace

TEST_F(Bonus, ANewBonusWordIsAFindThatPaysFivePerLetterOnceOverEveryPlay) {
    Setup({"CART", "CAT"}, {"ARC", "RAT"});
    Spell("CAT");
    Advance(0.5f);
    // Throws away the sounds of CAT, so the next list holds those of ARC alone.
    TakeSounds();

    Spell("ARC");
    // Three letters at five coins each make 15; RAT adds another 15 further down.
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(Tip(), "Bonus word: ARC");
    EXPECT_EQ(board->combo, 2);
    EXPECT_EQ(board->growPopup->bg->sprite->image, "praise/bg/0");
    // One 2 for each letter spelled, then 7 and 11 for the find and its coins. The repeated ARC
    // below gives just the three 2s.
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2, 2, 7, 11}));
    EXPECT_EQ(rt.store->GetString("stringbn1", "?"), "ARC,");

    Advance(2);
    Spell("ARC");
    EXPECT_EQ(Tip(), "You've already discovered this bonus word!");
    EXPECT_EQ(Coins(), 15);
    EXPECT_EQ(board->combo, 2);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2, 2}));

    Spell("RAT");
    EXPECT_EQ(rt.store->GetString("stringbn1", "?"), "ARC,RAT,");
    EXPECT_EQ(Coins(), 30);

    // Played again once won: what was collected before is known, pays nothing, breaks no
    // combo.
    Advance(2);
    progress.SetPassLevel(1);
    Setup({"CART", "CAT"}, {"ARC", "RAT"});
    EXPECT_EQ(board->stringbonusColected, (std::vector<std::string>{"ARC", "RAT"}));
    Spell("CAT");
    Spell("RAT");
    EXPECT_EQ(Tip(), "You've already discovered this bonus word!");
    EXPECT_EQ(Coins(), 30);
    // The new setup started the combo afresh: CAT makes it 1, and the known RAT neither raises nor
    // resets it.
    EXPECT_EQ(board->combo, 1);
}

TEST_F(Bonus, TheStoredFormIsReadBackAtLevelSetup) {
    const struct {
        const char* stored; // null: no entry
        std::vector<std::string> collected;
    } cases[] = {
        {"AB,CD,", {"AB", "CD"}},
        {"AB,", {"AB"}},
        {"", {}},
        {nullptr, {}},
    };
    int level = 20;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored == nullptr ? "(absent)" : c.stored);
        // Each case gets a level of its own, 21 to 24, so the last one finds no entry left by the
        // others.
        board->LevelToLoad = ++level;
        if (c.stored != nullptr) {
            rt.store->SetString("stringbn" + std::to_string(level), c.stored);
        }
        Setup({"CAT"});
        EXPECT_EQ(board->stringbonusColected, c.collected);
    }
    // Only this level's words: another level's entry is not read.
    board->LevelToLoad = 1;
    Setup({"CAT"});
    EXPECT_TRUE(board->stringbonusColected.empty());
}

TEST_F(Bonus, EveryFifthLevelMarksItsLastSlotUntilItsCoinWordIsPaid) {
    // Marks level 10's coin word as paid, which is why 10 stays plain below although it is a
    // multiple of five.
    rt.store->SetInt("bnw10", 1);
    const struct {
        int level;
        bool coins;
    } cases[] = {{5, true}, {10, false}, {12, false}, {15, true}, {1, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        board->LevelToLoad = c.level;
        Setup({"CAT", "CART", "ACT"});
        EXPECT_EQ(CoinCells(), (std::vector<std::vector<bool>>{{false, false, false},
                                                               {false, false, false, false},
                                                               {c.coins, c.coins, c.coins}}));
    }
    // Cells taken back from a coin slot come out plain.
    board->LevelToLoad = 2;
    Setup({"TACO", "CAT", "ACT"});
    for (const auto& slot : CoinCells()) {
        for (bool coin : slot) {
            EXPECT_FALSE(coin);
        }
    }
}

TEST_F(Bonus, TheCoinWordPaysFivePerLetterWhenFoundAndNeverAgain) {
    board->LevelToLoad = 10;
    Setup({"CAT", "CART"});
    Spell("CAT");
    Advance(0.5f);
    // CAT is an ordinary answer and pays nothing; the coin word is CART, in the last slot, worth 4
    // * 5 = 20.
    EXPECT_EQ(Coins(), 0);
    TakeSounds();
    Spell("CART");
    EXPECT_EQ(Coins(), 20);
    EXPECT_EQ(rt.store->GetInt("bnw10", 0), 1);
    Advance(1);
    EXPECT_EQ(Counter(), "20");
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2, 2, 2, 7, 11, 12, 10, 10, 10, 10}));

    // Pays nothing a second time, neither on the same board nor after a new setup, where bnw10
    // keeps the slot plain.
    Spell("CART");
    EXPECT_EQ(Coins(), 20);
    Advance(2);
    Setup({"CAT", "CART"});
    EXPECT_EQ(CoinCells().back(), (std::vector<bool>{false, false, false, false}));
    Spell("CART");
    EXPECT_EQ(Coins(), 20);
}

TEST_F(Bonus, TheCounterCountsToTheNewBalanceOverAFifthOfASecond) {
    progress.SetPlayerCoin(250);
    board->AddCoins(-100, board->txtcoins);
    // The store has the new balance before a single frame has passed; just the label takes time.
    EXPECT_EQ(rt.store->GetInt("kk", 0), 150);
    EXPECT_EQ(TakeSounds(), (std::vector<int>{11}));

    std::vector<int> shown;
    // Three frames more than the count needs, to see that the label then stays on 150.
    for (int frame = 0; frame < 15; ++frame) {
        Advance(kFrame);
        int value = 0;
        const std::string text = Counter();
        // The parse has to stop at the end of the text, so a label with anything after the number
        // fails.
        ASSERT_EQ(std::from_chars(text.data(), text.data() + text.size(), value).ptr,
                  text.data() + text.size())
            << text;
        shown.push_back(value);
    }
    // Down by a twelfth of 100 a frame, truncated toward zero: 12 frames make 0.2 s.
    EXPECT_EQ(shown.at(0), 241);
    // Half way, 250 - 6 * 100 / 12 is 200 exactly, and truncating a float just below it would show
    // 199, hence the tolerance.
    EXPECT_NEAR(shown.at(5), 200, 1);
    EXPECT_GT(shown.at(10), 150);
    EXPECT_EQ(shown.at(11), 150);
    EXPECT_EQ(shown.back(), 150);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        EXPECT_LE(shown[i], shown[i - 1]);
    }

    // Below zero the counter truncates toward zero: -0.5 shows 0 and -1.5 shows -1.
    progress.SetPlayerCoin(0);
    board->AddCoins(-6, board->txtcoins);
    Advance(kFrame);
    EXPECT_EQ(Counter(), "0");
    Advance(2 * kFrame);
    EXPECT_EQ(Counter(), "-1");
    Advance(0.2f);
    EXPECT_EQ(Counter(), "-6");
    // The balance is not held at zero.
    EXPECT_EQ(Coins(), -6);
}

TEST_F(Bonus, OverlappingCallsEndOnTheLatestBalance) {
    board->AddCoins(15, board->txtcoins);
    board->AddCoins(20, board->txtcoins);
    EXPECT_EQ(Coins(), 35);
    Advance(0.3f);
    EXPECT_EQ(Counter(), "35");

    board->AddCoins(100, board->txtcoins);
    Advance(0.1f);
    // The balance goes 35, 135, 105. When the first count ends, this one is half way from 135 to
    // 105, so the label is near 120.
    board->AddCoins(-30, board->txtcoins);
    Advance(0.1f);
    // The first call has ended on 135; the second, started from 135, has the last word.
    EXPECT_NE(Counter(), "135");
    Advance(0.1f);
    EXPECT_EQ(Counter(), "105");
    EXPECT_EQ(Coins(), 105);
}
