#pragma once

#include "platform/Node.h"
#include "platform/Tweener.h"

#include <array>
#include <string>
#include <vector>

class DatabaseManager;
class WordBoard;
struct Runtime;

// The win popup: the eight levels of the chapter just won, each marked passed or not, and a
// decoration that pulses while the popup is open.
class WinPopup {
public:
    std::array<Node*, 8> Buttons{};
    std::array<std::string, 2> buttonSprites; // not passed, passed
    std::vector<int> chapterStatus;
    Node* bl = nullptr;
    Node* chapterLabel = nullptr; // "CHAPTER n" under the markers, when the layout has one

    // `board` gives the level the board has moved on to; all three must outlive the popup.
    WinPopup(Runtime& runtime, DatabaseManager& progress, const WordBoard& board);

    // Each time the popup is shown, and each time it is hidden.
    void OnStart();
    void OnHide();

private:
    Runtime& rt;
    DatabaseManager& progress;
    const WordBoard& board;
};
