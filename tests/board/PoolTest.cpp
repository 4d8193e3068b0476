/*
 * Checks that tiles and slots go back to the pool and are handed out again from one level to the
 * next. Setup fills a board from the pool, a second Setup returns what the first one used, and the
 * tests then look for state left over from the earlier use. Tiles serve both as answer cells and
 * as wheel letters, so the counts add the two.
 */
#include "support/BoardFixture.h"

using Pool = BoardFixture;

TEST_F(Pool, TwoSetupsInARowLeaveOneSetOfSlotsAndTiles) {
    Setup({"CAT", "ACT", "TACO"});
    Setup({"DOG", "GOD"});
    EXPECT_EQ(board->blockWords.size(), 2u);
    EXPECT_EQ(board->selectableChars.size(), 3u);
    EXPECT_EQ(layout->pool->CreatedSlots(), 3u);
    // 10 cells and 4 wheel tiles were in use at once; the second level reused them.
    EXPECT_EQ(layout->pool->CreatedTiles(), 14u);
    // DOG and GOD need 6 cells and 3 wheel tiles, so 5 of the 14 stay idle, and one of the three
    // slots.
    EXPECT_EQ(layout->pool->charObjects.size(), 14u - 6u - 3u);
    EXPECT_EQ(layout->pool->blockWords.size(), 1u);
    for (CharObject* idle : layout->pool->charObjects) {
        EXPECT_FALSE(idle->node->active);
        EXPECT_EQ(idle->node->Parent(), layout->pool->node);
    }
}

TEST_F(Pool, IdleObjectsAreReusedOldestFirst) {
    CharObject* first = PoolObjects::GetChar(u'X');
    CharObject* second = PoolObjects::GetChar(u'Y');
    PoolObjects::GCCharObject(first);
    PoolObjects::GCCharObject(second);
    EXPECT_EQ(PoolObjects::GetChar(u'Z'), first);
    EXPECT_EQ(PoolObjects::GetChar(u'Z'), second);
}

TEST_F(Pool, AReusedSlotForAShorterWordHoldsExactlyItsCells) {
    Setup({"HOUSE"});
    BlockWord* slot = board->blockWords[0];
    Setup({"CAT"});
    ASSERT_EQ(board->blockWords[0], slot);
    ASSERT_EQ(slot->charObjects.size(), 3u);
    // Read after the second Setup, since the size of a cell depends on the level. The centres lie
    // 0.5, 1.5 and 2.5 cells from the slot's own origin.
    const float cell = board->cellSize;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(slot->charObjects[i]->node->position.x, (static_cast<float>(i) + 0.5f) * cell,
                    1e-6);
        EXPECT_TRUE(slot->charObjects[i]->IsHidden());
        EXPECT_FALSE(slot->charObjects[i]->textMesh->active);
    }
    EXPECT_FALSE(slot->isMatch);
}

TEST_F(Pool, ReturnedTilesComeBackPlain) {
    CharObject* tile = PoolObjects::GetChar(u'A');
    tile->IsBonusCoins(true);
    EXPECT_EQ(tile->background->sprite->image, "cell/coin");
    // Set on purpose along with the coin mark, so that handing the tile back has something to
    // clear.
    tile->SetSelectable(true);
    PoolObjects::GCCharObject(tile);
    CharObject* again = PoolObjects::GetChar(u'B');
    ASSERT_EQ(again, tile);
    EXPECT_FALSE(again->IsBonusCoins());
    EXPECT_EQ(again->background->sprite->image, "cell");
    EXPECT_FALSE(again->boxCollider().enabled);
    EXPECT_TRUE(again->background->active);
    EXPECT_EQ(again->textMesh->text->text, "B");
}

TEST_F(Pool, ACellTakenBackMidRevealStaysHiddenInItsNextSlot) {
    Setup({"HOUSE"});
    board->blockWords[0]->ShowUp(1);
    Advance(0.1f); // two letters on their way, three still waiting
    // CAT and ACT take 9 of the 10 tiles HOUSE used, 6 of them as cells, so at least one cell of
    // HOUSE is a cell again. The wait then gives its old reveal time to run, which must not show
    // the new letter.
    Setup({"CAT", "ACT"});
    Advance(1.5f);
    for (const BlockWord* slot : board->blockWords) {
        for (const CharObject* cell : slot->charObjects) {
            EXPECT_TRUE(cell->IsHidden());
            EXPECT_FALSE(cell->textMesh->active);
        }
    }
}
