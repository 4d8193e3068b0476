#pragma once

#include <memory>

class BoardController;
class Button;
class ControlRegistry;
class GrowPopup;
class Node;
class PoolObjects;
class UIControls;
struct BoardServices;

// The board panel of the screen: where the grid, the wheel, the preview, the banner and the
// praise stand, their looks and templates, and the board's configured values. Everything
// is placed in the 5.4 x 9.6 portrait design view.
struct BoardLayout {
    std::unique_ptr<PoolObjects> pool;
    std::unique_ptr<GrowPopup> growPopup;
    std::unique_ptr<BoardController> board;
    Node* panel = nullptr;
    Node* wheelDisc = nullptr;
    std::unique_ptr<Button> shuffleButton;
    std::unique_ptr<Button> hintButton;
    std::unique_ptr<Button> settingsButton;
    std::unique_ptr<Button> mapButton;
    std::unique_ptr<Button> freeCoinsButton;
    std::unique_ptr<Button> jarButton; // opens the bonus-word list

    // The board uses `services`; the shuffle and hint buttons take the pointer through
    // `controls`; scripts click them by the names given in `registry`.
    BoardLayout(const BoardServices& services, Node* panel, UIControls& controls,
                ControlRegistry& registry);
    ~BoardLayout();
    BoardLayout(const BoardLayout&) = delete;
    BoardLayout& operator=(const BoardLayout&) = delete;
};
