#pragma once

#include "platform/Node.h"
#include "platform/Tweener.h"

#include <array>
#include <string>
#include <vector>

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

    explicit WinPopup(Runtime& runtime);

    // Each time the popup is shown, and each time it is hidden.
    void OnStart();
    void OnHide();

private:
    Runtime& rt;
};
