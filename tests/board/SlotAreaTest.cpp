#include "platform/HitTest.h"
#include "support/BoardFixture.h"

using SlotArea = BoardFixture;

// Found slots are tapped to look their words up, so a reused slot's area must follow its
// new word and the new level's cell size.
TEST_F(SlotArea, AReusedSlotsAreaCoversExactlyItsNewCells) {
    Setup({"HOUSES", "SHOE", "HOSE"});
    BlockWord* slot = board->blockWords[0];
    Setup({"CAT"});
    ASSERT_EQ(board->blockWords[0], slot);
    const float cell = board->cellSize;
    EXPECT_NEAR(slot->box().size.x, 3 * cell, 1e-5);
    EXPECT_NEAR(slot->box().size.y, cell, 1e-5);
    const Transform2D world = slot->node->WorldTransform();
    EXPECT_TRUE(HitTest::Contains(*slot->node, world.Apply({2.9f * cell, 0})));
    EXPECT_FALSE(HitTest::Contains(*slot->node, world.Apply({3.1f * cell, 0})));
    EXPECT_FALSE(HitTest::Contains(*slot->node, world.Apply({-0.1f * cell, 0})));
}
