/*
 * Checks what the board selects as the pointer passes over wheel tiles, and what it draws for the
 * selection: preview tiles, their panel and the link segments. Over moves the pointer onto a tile
 * without releasing it, so the selection grows or shrinks from step to step and nothing is judged.
 * TakeSounds empties the list it returns, which lets a test check one stretch of moves at a time.
 */
#include "support/BoardFixture.h"

using Selection = BoardFixture;

TEST_F(Selection, TakesBackOneLetterAtATimeAndIgnoresEarlierLetters) {
    Setup({"ABC", "CAB"});
    Over(Tile(u'A'));
    Over(Tile(u'A')); // resting changes nothing
    Over(Tile(u'B'));
    Over(Tile(u'C'));
    EXPECT_EQ(TakeSounds(), (std::vector<int>{2, 2, 2}));
    Over(Tile(u'A')); // straight onto an earlier letter: nothing
    EXPECT_EQ(board->ColetectedCharObjects.size(), 3u);
    // B is the tile before the last one, and going back to it drops C; the same step onto A then
    // drops B. Each take-back plays 3, where choosing a letter played 2.
    Over(Tile(u'B'));
    EXPECT_EQ(board->ColetectedCharObjects, (std::vector<CharObject*>{Tile(u'A'), Tile(u'B')}));
    Over(Tile(u'A'));
    EXPECT_EQ(board->ColetectedCharObjects, (std::vector<CharObject*>{Tile(u'A')}));
    EXPECT_EQ(TakeSounds(), (std::vector<int>{3, 3}));
}

TEST_F(Selection, BothTilesOfADoubledLetterCanBeChosen) {
    Setup({"TOOT"});
    ASSERT_EQ(TilesOf(u'O').size(), 2u);
    Over(Tile(u'T'));
    // The two O tiles carry the same letter, so the selection has to compare tiles and not
    // letters.
    Over(Tile(u'O', 0));
    Over(Tile(u'O', 1));
    EXPECT_EQ(board->ColetectedCharObjects.size(), 3u);
}

TEST_F(Selection, AnswerCellsAndSlotsAreNotSelectable) {
    Setup({"CAT"});
    OverPoint(board->blockWords[0]->charObjects[1]->node->WorldPosition());
    OverPoint(board->blockWords[0]->node->WorldPosition());
    EXPECT_TRUE(board->ColetectedCharObjects.empty());
    EXPECT_TRUE(TakeSounds().empty());
}

TEST_F(Selection, PreviewTilesAndPanelWidthFollowTheSelection) {
    Setup({"CAT"});
    Over(Tile(u'C'));
    Over(Tile(u'A'));
    Over(Tile(u'T'));
    ASSERT_EQ(board->ShowCharObjects.size(), 3u);
    const float xs[] = {-0.455f, 0, 0.455f};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(board->ShowCharObjects[i]->node->position.x, xs[i], 1e-5);
        EXPECT_NEAR(board->ShowCharObjects[i]->node->position.y, 0.033f, 1e-6);
        // A preview tile with its area on could itself be picked by the pointer.
        EXPECT_FALSE(board->ShowCharObjects[i]->boxCollider().enabled);
    }
    EXPECT_NEAR(board->showCharparent->sprite->size.x, 1.68f, 1e-5);
    EXPECT_TRUE(board->showCharparent->active);
    // Images 0 to 3 show a verdict after the release; 4 is the one used while letters are still
    // being chosen.
    EXPECT_EQ(board->showCharparent->sprite->image, board->showCharparentSprites[4]);
}

TEST_F(Selection, LinkSegmentsJoinConsecutiveTilesAndAreKeptForReuse) {
    board->showRaius = 2;
    board->lineStandaScale = 2;
    Setup({"TAR", "ART", "RATS", "START"});
    CharObject* a = board->selectableChars[0]; // (0, 2)
    CharObject* b = board->selectableChars[1]; // (-1.9021, 0.618)
    Over(a);
    Over(b);
    ASSERT_EQ(board->Lines.size(), 1u);
    const Node* segment = board->Lines[0];
    // The segment sits halfway between the tiles: x is -1.9021 / 2 and y is (2 + 0.618) / 2. The
    // line between them slopes at 36 degrees and is 2.3511 long, which lineStandaScale 2 divides
    // to a scale of 1.1756.
    EXPECT_NEAR(segment->position.x, -0.9511f, 1e-4);
    EXPECT_NEAR(segment->position.y, 1.309f, 1e-4);
    EXPECT_NEAR(segment->rotation, 36, 1e-3);
    EXPECT_NEAR(segment->scale.x, 1.1756f, 1e-4);

    Over(board->selectableChars[2]);
    Over(board->selectableChars[3]);
    EXPECT_EQ(board->Lines.size(), 3u);
    Over(board->selectableChars[2]); // take back: two segments shown, three kept
    EXPECT_EQ(board->Lines.size(), 3u);
    EXPECT_TRUE(board->Lines[1]->active);
    EXPECT_FALSE(board->Lines[2]->active);
}
