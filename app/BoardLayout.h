#pragma once

#include "ui/UIScaler.h"

#include <array>
#include <memory>

class BoardController;
class Button;
class ControlRegistry;
class GrowPopup;
class Node;
class PoolObjects;
class UI;
class UIControls;
struct BoardServices;
struct LayoutFrame;

// The board panel of the screen: where the grid, the wheel, the preview, the banner and the
// praise stand, their looks and templates, and the board's configured values. Upright, the
// parts stand as in the 5.4 x 9.6 design view; on its side, the grid takes the left half
// and the wheel with its buttons the right, the top bar across. Each part's place for both
// comes from the screen's shape whenever it changes, and the UI manager picks the one its
// orientation asks for.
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
    UIScaler places; // every part the orientation moves
    std::unique_ptr<Button> jarButton; // opens the bonus-word list

    // The board uses `services`; the shuffle and hint buttons take the pointer through
    // `controls`; scripts click them by the names given in `registry`.
    BoardLayout(const BoardServices& services, Node* panel, UIControls& controls,
                ControlRegistry& registry);
    ~BoardLayout();
    BoardLayout(const BoardLayout&) = delete;
    BoardLayout& operator=(const BoardLayout&) = delete;

private:
    // The parts' places for the screen as it is now, and the scales of the orientation `code`.
    void Relayout(int code);
    void PlaceUpright(const LayoutFrame& frame, std::size_t entry);
    void PlaceOnSide(const LayoutFrame& frame, std::size_t entry);
    UIItem& Item(Node* node);

    UI& ui;
    Node* caption = nullptr;
    Node* coins = nullptr;
    Node* praise = nullptr;
    Node* jar = nullptr; // the bonus-word jar, beside the wheel
    // Per orientation entry: the panel's, the grid's and the wheel's scales, the tip's width.
    struct Scales {
        float panel = 1;
        float grid = 1;
        float wheel = 1;
        float tips = 4.8f;
    };
    std::array<Scales, 4> scales{};
};
