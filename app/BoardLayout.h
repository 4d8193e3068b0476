#pragma once

#include <memory>

class BoardController;
class Button;
class ControlRegistry;
class GrowPopup;
class Node;
class PoolObjects;
class UIControls;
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
    // The settings button's control; it must go before the router it is registered with.
    std::unique_ptr<Button> settingsControl;

    BoardLayout(Runtime& runtime, Node* panel);
    ~BoardLayout();
    // Once the UI controls exist: the settings button runs the board's SettingClick, and
    // scripts reach it as "settings".
    void AddSettingsControl(UIControls& controls, ControlRegistry& registry);
    BoardLayout(const BoardLayout&) = delete;
    BoardLayout& operator=(const BoardLayout&) = delete;
};
