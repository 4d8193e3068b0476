#pragma once

#include <memory>

class BoardController;
class GrowPopup;
class Node;
class PoolObjects;
struct Runtime;

// The board panel of the screen: where the grid, the wheel, the preview, the banner and the
// praise stand, their looks and templates, and the board's configured values. Everything
// is placed in the 5.4 x 9.6 portrait design view.
struct BoardLayout {
    std::unique_ptr<PoolObjects> pool;
    std::unique_ptr<GrowPopup> growPopup;
    std::unique_ptr<BoardController> board;
    Node* panel = nullptr;
    Node* wheelDisc = nullptr;
    Node* shuffleButton = nullptr;
    Node* hintButton = nullptr;
    Node* settingsButton = nullptr;
    Node* mapButton = nullptr;
    Node* freeCoinsButton = nullptr;

    BoardLayout(Runtime& runtime, Node* panel);
    ~BoardLayout();
    BoardLayout(const BoardLayout&) = delete;
    BoardLayout& operator=(const BoardLayout&) = delete;
};
