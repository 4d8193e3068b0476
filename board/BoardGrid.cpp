// The answer grid: metrics from the answer words, then one slot per word in its column,
// and the marks of the bonus coin word.
#include "board/BlockWord.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "board/PoolObjects.h"

#include <algorithm>
#include <cmath>
#include <limits>

// Lays out the answer words in columns centred on the draw area, then marks what the rules already
// know about them. ComputeGridMetrics must run first: it settles rows, columns, cell size and line
// spacing, which the drawing methods read from the shared fields. The words are then drawn column
// by column in index order, so that blockWords[k] is the slot of word k. The coin marks and the
// kept progress rely on that match and come last, when the cells exist. A single column has no
// column gap.
float BoardController::ColumnSpace() const {
    return BoardSize.x >= 2 ? _columnSpace : 0;
}

// Needs an empty maxCharInColumns and at least one answer with letters, because the column, row
// and letter counts all serve as divisors.
int BoardController::ComputeGridMetrics() {
    const std::vector<std::string>& words = wordLevel.stringData;
    const int n = static_cast<int>(words.size());
    MaxWordLines = n > 7 ? n / 2 : 4;
    // Division rounded up: 7 words at 4 lines give (7 + 3) / 4 = 2 columns, and 10 words at 5
    // lines give 14 / 5 = 2.
    BoardSize.x = (n + MaxWordLines - 1) / MaxWordLines;
    BoardSize.y = std::min(n, MaxWordLines);
    const int columns = BoardSize.x;
    const int rows = BoardSize.y;
    columneSize = areaSize.x / static_cast<float>(columns);

    int maxchar = 0;
    for (int c = 0; c < columns; ++c) {
        int widest = 0;
        // The last column may be short: with 7 words in lines of 4, column 1 holds words 4 to 6.
        for (int k = c * MaxWordLines; k < (c + 1) * MaxWordLines && k < n; ++k) {
            // The rules have the words as letters already.
            const auto length = static_cast<int>(wordBoard.Letters(k).size());
            widest = std::max(widest, length);
        }
        maxCharInColumns.push_back(widest);
        maxchar += widest;
    }

    cellSize = areaSize.y / static_cast<float>(rows);
    cellSize = std::min(maxCellSize, cellSize);
    // Only one column gap comes off the width, however many columns there are.
    cellSize = std::min((areaSize.x - ColumnSpace()) / static_cast<float>(maxchar), cellSize);
    // The height left over is shared among the gaps between rows. A single row has no gap, and its
    // infinity is cut to half a cell just below, so the pitch stays finite.
    lineSpace =
        rows > 1 ? (areaSize.y - cellSize * static_cast<float>(rows)) / static_cast<float>(rows - 1)
                 : std::numeric_limits<float>::infinity();
    LineSpaceRange.y = cellSize * 0.5f;
    if (lineSpace >= LineSpaceRange.y) {
        lineSpace = LineSpaceRange.y;
    } else if (lineSpace < LineSpaceRange.x) {
        lineSpace = LineSpaceRange.x;
    }
    return maxchar;
}

void BoardController::DrawWordPlace(const std::vector<std::string>& words, int maxchar) {
    for (int c = 0; c < BoardSize.x; ++c) {
        DrawWordColumn(c, words, maxchar);
    }
    AddBonusCoinWord();
    ShowKeptProgress();
}

void BoardController::ShowKeptProgress() {
    for (std::size_t k = 0; k < blockWords.size(); ++k) {
        BlockWord* slot = blockWords[k];
        const int index = static_cast<int>(k);
        slot->isMatch = wordBoard.IsFound(index);
        for (std::size_t cell = 0; cell < slot->charObjects.size(); ++cell) {
            // Asked apart from IsFound, so a hinted letter shows even when its word is still
            // unfound.
            if (wordBoard.IsRevealed(index, static_cast<int>(cell))) {
                slot->charObjects[cell]->Show();
            }
        }
    }
}

void BoardController::AddBonusCoinWord() {
    const int k = wordBoard.CoinSlot();
    // A negative slot or one beyond the drawn words marks nothing.
    if (k < 0 || static_cast<std::size_t>(k) >= blockWords.size()) {
        return;
    }
    for (CharObject* cell : blockWords[static_cast<std::size_t>(k)]->charObjects) {
        cell->IsBonusCoins(true);
    }
}

void BoardController::DrawWordColumn(int v, const std::vector<std::string>& words, int maxchar) {
    const int n = static_cast<int>(words.size());
    for (int k = v * MaxWordLines; k < (v + 1) * MaxWordLines && k < n; ++k) {
        DrawWordBlock(v, words[static_cast<std::size_t>(k)], k, maxchar);
    }
}

void BoardController::DrawWordBlock(int column, const std::string& word, int index, int maxchar) {
    BlockWord* slot = pool.getBlockWord(word, cellSize);
    slot->node->SetParent(drawArea);
    const float s = ColumnSpace();
    const auto columns = static_cast<float>(BoardSize.x);
    const auto rows = static_cast<float>(BoardSize.y);
    float x = 0;
    if (BoardSize.x == 1) {
        // A lone column centres each word by its own length: 5 letters at 0.8 start at -2.
        x = cellSize * -static_cast<float>(wordBoard.Letters(index).size()) * 0.5f;
    } else {
        float before = 0;
        for (int k = 0; k < column; ++k) {
            before +=
                static_cast<float>(maxCharInColumns[static_cast<std::size_t>(k)]) * cellSize + s;
        }
        // Words in one column share a left edge, measured from the left end of the centred grid.
        // With widths 4 and 6, cells of 0.5 and a gap of 0.2 the grid is 5.2 wide, so the columns
        // start at -2.6 and -0.4.
        x = before + (cellSize * static_cast<float>(maxchar) + s * (columns - 1)) * -0.5f;
    }
    const float pitch = cellSize + lineSpace;
    // The index runs on through the columns, and rows * column brings it back to the top. With 4
    // rows and a pitch of 1, word 0 and word 4 in column 1 both land at 1.5, and word 3 at -1.5.
    const float y =
        (rows - 0.5f - static_cast<float>(index) + rows * static_cast<float>(column)) * pitch +
        rows * -0.5f * pitch;
    slot->node->position = {x, y, 0};
    slot->node->scale = {1, 1, 1};
    blockWords.push_back(slot);
}
