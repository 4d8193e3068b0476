/*
 * Checks how the board arranges its answer slots: rows, columns, cell size, gaps and positions.
 * Tests choose just the lengths of the words, fix the area and spacing, run the board's Setup and
 * compare the result with figures worked out by hand. Slots fill a column from top to bottom
 * before starting the next, in the order of the words.
 */
#include "support/BoardFixture.h"

namespace {
// Distinct answer words of the given lengths: AAA, BBB, CCCC, ...
std::vector<std::string> WordsOfLengths(const std::vector<int>& lengths) {
    // Each word repeats its own letter, so words of equal length still differ. The letters run
    // from A, which leaves room for 26 words.
    std::vector<std::string> words;
    for (std::size_t k = 0; k < lengths.size(); ++k) {
        words.emplace_back(static_cast<std::size_t>(lengths[k]), static_cast<char>('A' + k));
    }
    return words;
}

class GridLayout : public BoardFixture {
protected:
    // Sets area and spacing anew on each call, so the expected numbers depend on the lengths
    // alone.
    void Lay(const std::vector<int>& lengths) {
        board->areaSize = {5, 4};
        board->_columnSpace = 0.2f;
        board->LineSpaceRange = {0.1f, 0};
        Setup(WordsOfLengths(lengths));
    }
};
} // namespace

TEST_F(GridLayout, WorkedExamples) {
    struct Slot {
        float x, y;
    };
    const struct {
        std::vector<int> lengths;
        int maxWordLines;
        Vec2Int size;
        std::vector<int> maxCharInColumns;
        float cellSize;
        float lineSpace;
        // Take the second case. Its columns are 4 and 5 cells wide, so a cell is (5 - 0.2) / 9 =
        // 0.5333 and a gap is half of that. Rows are 0.8 apart, from 1.2 down to -1.2, and the
        // second column starts at -2.5 + 4 * 0.5333 + 0.2 = -0.1667. With a single column each
        // word is centred by itself: three cells of 1 start at -1.5, four at -2.
        std::vector<Slot> slots;
    } cases[] = {
        {{3, 3, 4}, 4, {1, 3}, {4}, 1, 0.5f, {{-1.5f, 1.5f}, {-1.5f, 0}, {-2, -1.5f}}},
        {{3, 3, 3, 4, 4, 5},
         4,
         {2, 4},
         {4, 5},
         0.5333f,
         0.2667f,
         {{-2.5f, 1.2f},
          {-2.5f, 0.4f},
          {-2.5f, -0.4f},
          {-2.5f, -1.2f},
          {-0.1667f, 1.2f},
          {-0.1667f, 0.4f}}},
        {{3, 3, 4, 4, 4, 5, 5, 6},
         4,
         {2, 4},
         {4, 6},
         0.48f,
         0.24f,
         {{-2.5f, 1.08f},
          {-2.5f, 0.36f},
          {-2.5f, -0.36f},
          {-2.5f, -1.08f},
          {-0.38f, 1.08f},
          {-0.38f, 0.36f},
          {-0.38f, -0.36f},
          {-0.38f, -1.08f}}},
        {{3, 3, 3, 3, 4, 4, 4, 4, 5},
         4,
         {3, 4},
         {3, 4, 5},
         0.4f,
         0.2f,
         {{-2.6f, 0.9f},
          {-2.6f, 0.3f},
          {-2.6f, -0.3f},
          {-2.6f, -0.9f},
          {-1.2f, 0.9f},
          {-1.2f, 0.3f},
          {-1.2f, -0.3f},
          {-1.2f, -0.9f},
          {0.6f, 0.9f}}},
        {{4}, 4, {1, 1}, {4}, 1, 0.5f, {{-2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.lengths));
        Lay(c.lengths);
        EXPECT_EQ(board->MaxWordLines, c.maxWordLines);
        EXPECT_EQ(board->BoardSize, c.size);
        EXPECT_EQ(board->maxCharInColumns, c.maxCharInColumns);
        EXPECT_NEAR(board->cellSize, c.cellSize, 1e-4);
        EXPECT_NEAR(board->lineSpace, c.lineSpace, 1e-4);
        // The loop below indexes both lists together, so a difference in length has to stop the
        // test.
        ASSERT_EQ(board->blockWords.size(), c.slots.size());
        for (std::size_t k = 0; k < c.slots.size(); ++k) {
            const Vec3 at = board->blockWords[k]->node->position;
            EXPECT_NEAR(at.x, c.slots[k].x, 1e-4) << "slot " << k;
            EXPECT_NEAR(at.y, c.slots[k].y, 1e-4) << "slot " << k;
            EXPECT_EQ(board->blockWords[k]->content, board->wordLevel.stringData[k]);
        }
    }
}

TEST_F(GridLayout, ColumnCounts) {
    const struct {
        int words;
        int maxWordLines;
        Vec2Int size;
        std::vector<std::size_t> perColumn;
    } cases[] = {
        {7, 4, {2, 4}, {4, 3}},     {8, 4, {2, 4}, {4, 4}}, {10, 5, {2, 5}, {5, 5}},
        {11, 5, {3, 5}, {5, 5, 1}}, {1, 4, {1, 1}, {1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        // With words of equal length, all slots of a column share one position across, so a change
        // in it marks the next column.
        Lay(std::vector<int>(static_cast<std::size_t>(c.words), 3));
        EXPECT_EQ(board->MaxWordLines, c.maxWordLines);
        EXPECT_EQ(board->BoardSize, c.size);
        std::vector<std::size_t> perColumn(static_cast<std::size_t>(board->BoardSize.x), 0);
        // Lies far outside the board and stands for "no slot yet", so the first slot does not
        // count as a change of column.
        float previousX = -100;
        std::size_t column = 0;
        for (BlockWord* slot : board->blockWords) {
            if (slot->node->position.x != previousX && previousX != -100) {
                ++column;
            }
            previousX = slot->node->position.x;
            // Throws if the slots form more columns than BoardSize reports.
            ++perColumn.at(column);
        }
        EXPECT_EQ(perColumn, c.perColumn);
    }
}

TEST_F(GridLayout, SingleWordSitsOnTheCentreLineAndManyRowsKeepTheMinimumGap) {
    Lay({5});
    EXPECT_NEAR(board->lineSpace, board->cellSize * 0.5f, 1e-6);
    EXPECT_NEAR(board->blockWords[0]->node->position.y, 0, 1e-6);
    EXPECT_NEAR(board->blockWords[0]->node->position.x, -2.5f, 1e-6);

    board->areaSize = {5, 1};
    board->LineSpaceRange = {0.1f, 0};
    Setup(WordsOfLengths({3, 3, 3, 3}));
    // Four cells of 0.25 already fill the height of 1, and three gaps of 0.1 bring the grid to
    // 1.3.
    EXPECT_NEAR(board->cellSize, 0.25f, 1e-6);
    EXPECT_NEAR(board->lineSpace, 0.1f, 1e-6); // raised to the minimum though the grid overflows
}
