/*
 * Checks which letter a hint reveals, what it costs and what happens when it completes a word. A
 * test lays out a level with Setup, buys hints one at a time, and reads the board back as plain
 * strings and flags. Hints go across the slots at one letter position, kept in board->hintindex,
 * before moving on to the next position. The board, the coins and that position carry over from
 * one hint to the next inside a test, so a table of expected rows has to be read from top to
 * bottom.
 */
#include "content/Letters.h"
#include "support/BoardFixture.h"

namespace {
class Hints : public BoardFixture {
protected:
    // At the usual price of 100 this pays for a hundred hints, so a refusal in a test comes from
    // coins the test set itself, or from a win.
    Hints() { progress.SetPlayerCoin(10000); }

    // Each slot's letters as the player sees them, "_" for a hidden one.
    std::vector<std::string> Shown() const {
        // Slots come in the order of the words given to Setup, so the result lines up with them
        // index by index.
        std::vector<std::string> slots;
        for (const BlockWord* slot : board->blockWords) {
            std::u16string shown;
            for (const CharObject* cell : slot->charObjects) {
                shown.push_back(cell->IsHidden() ? u'_' : cell->data);
            }
            slots.push_back(FromLetters(shown));
        }
        return slots;
    }
    std::vector<bool> Found() const {
        std::vector<bool> found;
        for (const BlockWord* slot : board->blockWords) {
            found.push_back(slot->isMatch);
        }
        return found;
    }
    // A bought hint, and a frame for its letter to start showing.
    void BuyHint() {
        // Hint() takes the price and does nothing when it is refused; hint(), which the last test
        // calls, reveals a letter without charge.
        board->Hint();
        Advance(kFrame);
    }
    int Coins() const { return progress.GetPlayerCoins(); }

    using Words = std::vector<std::string>;
};
} // namespace

TEST_F(Hints, FirstLettersOfEverySlotFirstThenTheSecondLetters) {
    Setup({"CAT", "DOG", "BIRD"});
    // Each row is the board after one more hint. In the fourth the position moves on: C, D and B
    // are out, so the search returns to the first slot for the A of CAT.
    const Words expected[] = {
        {"C__", "___", "____"},
        {"C__", "D__", "____"},
        {"C__", "D__", "B___"},
        {"CA_", "D__", "B___"},
    };
    for (const Words& shown : expected) {
        BuyHint();
        EXPECT_EQ(Shown(), shown);
    }
    EXPECT_EQ(Coins(), 10000 - 4 * 100);
    Advance(1);
    // Each hint leaves the pair 11, 10, so four hints give eight entries, with no sound of a find
    // among them since no word is complete.
    EXPECT_EQ(TakeSounds(), (std::vector<int>{11, 10, 11, 10, 11, 10, 11, 10}));
    EXPECT_EQ(Found(), (std::vector<bool>{false, false, false}));
}

TEST_F(Hints, AFoundSlotIsPassedOver) {
    Setup({"CAT", "DOG", "BIRD"});
    Spell("CAT");
    Advance(1);
    // CAT is whole already, so position 0 has D and B to give. The third hint goes to position 1
    // and passes CAT again to show the O of DOG.
    const Words expected[] = {
        {"CAT", "D__", "____"},
        {"CAT", "D__", "B___"},
        {"CAT", "DO_", "B___"},
    };
    for (const Words& shown : expected) {
        BuyHint();
        EXPECT_EQ(Shown(), shown);
    }
}

TEST_F(Hints, AHintCostsItsPriceAndIsRefusedWithoutCharge) {
    Setup({"CAT", "DOG"});
    // The rows run on one board: 99 is one coin short and changes nothing, 100 is exactly enough
    // and leaves 0, and at 0 the C bought before is still there.
    const struct {
        int coins;
        int after;
        Words shown;
    } cases[] = {
        {99, 99, {"___", "___"}},
        {100, 0, {"C__", "___"}},
        {0, 0, {"C__", "___"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.coins);
        progress.SetPlayerCoin(c.coins);
        // Drops the sounds of the case before, so the check below hears this hint alone.
        TakeSounds();
        BuyHint();
        EXPECT_EQ(Coins(), c.after);
        EXPECT_EQ(Shown(), c.shown);
        // Unchanged coins mark a refused hint, which must also be silent.
        if (c.coins == c.after) {
            EXPECT_TRUE(TakeSounds().empty());
        }
    }
    // A layout's own price.
    board->HintPrice = 30;
    // Thirty coins would be refused at the usual 100, so a balance of 0 and a shown D prove that
    // the changed price is the one charged.
    progress.SetPlayerCoin(30);
    BuyHint();
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Shown(), (Words{"C__", "D__"}));
}

TEST_F(Hints, AWordIsFoundOnlyWhenItsOwnLettersAreAllShown) {
    // CAR spelled by the first letters of CARE does not find CARE (or CAR).
    Setup({"CARE", "CAR"});
    // Five hints give C and C, A and A, then the R of CARE.
    for (int i = 0; i < 5; ++i) {
        BuyHint();
    }
    EXPECT_EQ(Shown(), (Words{"CAR_", "CA_"}));
    EXPECT_EQ(Found(), (std::vector<bool>{false, false}));
    // The sixth hint shows the R of CAR and finds it; the seventh, at position 3, has just the E
    // of CARE left to give.
    BuyHint();
    EXPECT_EQ(Shown(), (Words{"CAR_", "CAR"}));
    EXPECT_EQ(Found(), (std::vector<bool>{false, true}));
    BuyHint();
    EXPECT_EQ(Shown(), (Words{"CARE", "CAR"}));
    EXPECT_EQ(Found(), (std::vector<bool>{true, true}));
    EXPECT_EQ(board->combo, 2);

    Advance(2);
    Setup({"CAR", "CARE"});
    for (int i = 0; i < 5; ++i) {
        BuyHint();
    }
    EXPECT_EQ(Shown(), (Words{"CAR", "CA__"}));
    EXPECT_EQ(Found(), (std::vector<bool>{true, false}));
    // The count had reached 2 on the level before and is 1 here, so the new level started it
    // afresh.
    EXPECT_EQ(board->combo, 1);
    BuyHint(); // the R of CARE
    EXPECT_EQ(Shown(), (Words{"CAR", "CAR_"}));
    EXPECT_EQ(Found(), (std::vector<bool>{true, false}));
    EXPECT_EQ(board->combo, 1);
    BuyHint();
    EXPECT_EQ(Found(), (std::vector<bool>{true, true}));
}

TEST_F(Hints, AHintThatCompletesAWordIsAFind) {
    Setup({"CAT", "DOG"});
    Spell("CAT");
    // CAT is passed over, so these two give D and O and leave one letter hidden.
    BuyHint();
    BuyHint();
    Advance(1);
    TakeSounds();
    EXPECT_EQ(board->combo, 1);

    BuyHint(); // the G finds DOG, the last word
    EXPECT_EQ(Found(), (std::vector<bool>{true, true}));
    EXPECT_EQ(board->combo, 2);
    EXPECT_EQ(board->growPopup->bg->sprite->image, "praise/bg/0");
    EXPECT_GT(board->growPopup->bg->scale.x, 0);
    // 11 and 10 belong to the hint as before, and 7 is what a second find in a row also plays when
    // it is spelled.
    EXPECT_EQ(TakeSounds(), (std::vector<int>{11, 10, 7, 12}));
    // ...and the last find wins the level.
    EXPECT_TRUE(BoardController::isWin);
    EXPECT_EQ(progress.isLevelComplete(1), 1);
    // Spelled now, it is a word found before.
    Advance(2);
    Spell("DOG");
    EXPECT_EQ(Tip(), "You've found this word already!");
    EXPECT_EQ(board->combo, 2);
}

TEST_F(Hints, PositionsStopAtTheLengthOfTheLastSlot) {
    Setup({"HOUSE", "CAT"});
    // Positions 0 to 2 take six hints, H C, O A and U T, and the seventh takes the S at position
    // 3. CAT is the last slot and has three letters, so the position goes no further than 3 and
    // the E of HOUSE is not reached.
    for (int i = 0; i < 7; ++i) {
        BuyHint();
    }
    EXPECT_EQ(Shown(), (Words{"HOUS_", "CAT"}));
    EXPECT_EQ(board->hintindex, 3);
    // Paid for, and nothing left within reach.
    for (int i = 0; i < 3; ++i) {
        BuyHint();
    }
    EXPECT_EQ(Shown(), (Words{"HOUS_", "CAT"}));
    EXPECT_EQ(board->hintindex, 3);
    EXPECT_EQ(Coins(), 10000 - 10 * 100);
}

TEST_F(Hints, ACoinWordCompletedByAHintPaysForItsCellsOnce) {
    board->LevelToLoad = 5;
    Setup({"CAT", "HOUSE"});
    // 800 is the price of the eight letters, so the balance is 0 when the E of HOUSE is bought.
    // The 25 seen below is the coin word's payment, 5 for each of its five cells.
    progress.SetPlayerCoin(800);
    for (int i = 0; i < 9; ++i) { // eight letters; the ninth hint comes after the win
        BuyHint();
    }
    EXPECT_EQ(Shown(), (Words{"CAT", "HOUSE"}));
    EXPECT_EQ(Coins(), 25);
    EXPECT_EQ(rt.store->GetInt("bnw5", 0), 1);
    Advance(1);
    EXPECT_EQ(board->txtcoins->text->text, "25");

    // Enough for a hint this time, so it is the win that refuses it. Spelling HOUSE again must not
    // pay a second 25 either.
    progress.SetPlayerCoin(100);
    BuyHint(); // refused: the level is won
    Spell("HOUSE");
    EXPECT_EQ(Coins(), 100);
}

TEST_F(Hints, ANewLevelStartsHintsFromTheFirstLetters) {
    Setup({"CAT", "DOG"});
    BuyHint();
    BuyHint();
    BuyHint();
    Advance(2);
    progress.SetPassLevel(1); // replayed once won: nothing of the last play is kept
    Setup({"CAT", "DOG"});
    // The third hint had moved on to position 1. Were that kept, the next hint would show an A and
    // not the C.
    EXPECT_EQ(board->hintindex, 0);
    BuyHint();
    EXPECT_EQ(Shown(), (Words{"C__", "___"}));
}

TEST_F(Hints, NoHintAfterTheWin) {
    Setup({"CAT", "DOG"});
    // isWin is static and outlives this test's board, so it is put back to false for the tests
    // that follow.
    BoardController::isWin = true;
    BuyHint();
    BoardController::isWin = false;
    EXPECT_EQ(Coins(), 10000);
    EXPECT_EQ(Shown(), (Words{"___", "___"}));
}

// The first call takes its letter at once, so hint() passes over C and gives D before any frame
// has run. 200 less one price leaves 100, as the second call is free.
TEST_F(Hints, TwoHintsInOneFrameRevealTwoLetters) {
    Setup({"CAT", "DOG"});
    progress.SetPlayerCoin(200);
    board->Hint(); // bought
    board->hint(); // and a video's, in the same frame
    Advance(kFrame);
    EXPECT_EQ(Shown(), (Words{"C__", "D__"}));
    EXPECT_EQ(Coins(), 100);
}
