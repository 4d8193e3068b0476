/*
 * Checks the letters on the wheel, where they stand and how a shuffle moves them. Setup makes the
 * tiles from the level's words and spreads them over a circle of radius showRaius, so a test that
 * needs exact places sets the radius first. A shuffle swaps tiles in pairs over time, so the tests
 * compare positions taken before it with those found after enough frames have run.
 */
#include "support/BoardFixture.h"

#include <algorithm>
#include <map>

using Wheel = BoardFixture;

TEST_F(Wheel, CarriesEachLetterAsOftenAsOneWordNeedsItAtEvenAngles) {
    board->showRaius = 2;
    Setup({"TAR", "ART", "RATS", "START"});
    ASSERT_EQ(board->selectableChars.size(), 5u);
    std::map<char16_t, int> copies;
    for (CharObject* tile : board->selectableChars) {
        ++copies[tile->data];
        EXPECT_TRUE(tile->boxCollider().enabled);
        EXPECT_FALSE(tile->background->active);
        EXPECT_TRUE(tile->textMesh->active);
        EXPECT_FLOAT_EQ(tile->node->scale.x, 0.8f);
    }
    // T is there twice because START needs two, though the four words hold five between them.
    EXPECT_EQ(copies, (std::map<char16_t, int>{{u'T', 2}, {u'A', 1}, {u'R', 1}, {u'S', 1}}));

    // Five tiles stand 72 degrees apart, counted from the top towards the left: tile 1 is at 162
    // degrees, and 2 cos 162 is -1.9021.
    const Vec2 expected[] = {
        {0, 2}, {-1.9021f, 0.618f}, {-1.1756f, -1.618f}, {1.1756f, -1.618f}, {1.9021f, 0.618f}};
    for (std::size_t a = 0; a < 5; ++a) {
        EXPECT_NEAR(board->selectableChars[a]->node->position.x, expected[a].x, 1e-4);
        EXPECT_NEAR(board->selectableChars[a]->node->position.y, expected[a].y, 1e-4);
    }
    EXPECT_EQ(BoardController::CharCount(u'T', {"TAR", "START"}), 2);
    // A letter in none of the words still gives 1, not 0.
    EXPECT_EQ(BoardController::CharCount(u'Q', {"TAR"}), 1);
}

TEST_F(Wheel, ShuffleSwapsPairsOverTwoTenthsOfASecondWithAreasOffMeanwhile) {
    Setup({"STRAND", "RAN"}); // six tiles, three swaps
    std::vector<Vec3> before;
    for (CharObject* tile : board->selectableChars) {
        before.push_back(tile->node->position);
    }
    Button* button = layout->shuffleButton.get();
    board->suffer(button);
    EXPECT_FALSE(button->interactable);
    for (CharObject* tile : board->selectableChars) {
        EXPECT_FALSE(tile->boxCollider().enabled);
    }
    Advance(0.1f);
    EXPECT_FALSE(button->interactable);
    // The extra frame makes sure the 0.2 seconds are over, however the sum of the frames is
    // rounded.
    Advance(0.1f + kFrame);
    EXPECT_TRUE(button->interactable);
    std::vector<Vec3> after;
    for (CharObject* tile : board->selectableChars) {
        EXPECT_TRUE(tile->boxCollider().enabled);
        after.push_back(tile->node->position);
    }
    // Every tile moved onto another tile's place.
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_NE(after[i], before[i]);
        EXPECT_NE(std::find(before.begin(), before.end(), after[i]), before.end());
    }
}

TEST_F(Wheel, AnOddShuffleLeavesOneTileInPlace) {
    Setup({"TRAMS", "ARM"});
    std::vector<Vec3> before;
    for (CharObject* tile : board->selectableChars) {
        before.push_back(tile->node->position);
    }
    board->suffer(layout->shuffleButton.get());
    int stayed = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Tiles on the move have their areas off, so the one still enabled is the tile without a
        // partner: five tiles make two swaps and leave one over. Which one it is does not matter,
        // so it is counted and not named.
        stayed += board->selectableChars[i]->boxCollider().enabled ? 1 : 0;
    }
    EXPECT_EQ(stayed, 1);
    Advance(0.25f);
    int unmoved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        unmoved += board->selectableChars[i]->node->position == before[i] ? 1 : 0;
    }
    EXPECT_EQ(unmoved, 1);
}
