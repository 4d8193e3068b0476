#pragma once

#include "platform/Node.h"

#include <array>
#include <string>

// The offer of a reward for watching a video: 140 coins, or one free hint.
class GetFreePopup {
public:
    static bool freeCoin;

    Node* des = nullptr;
    Node* title = nullptr;
    Node* btn = nullptr;
    Node* icon = nullptr;
    std::array<std::string, 2> iconsprite; // coins, hint
    std::string freecoin = "Watch a video to get 140 coins!";
    std::string freehint = "Watch a video to get a free hint!";
    std::string titlecoin = "Free Coins";
    std::string titlehint = "Free Hints";

    ~GetFreePopup();

    // Each time the popup is shown.
    void OnStart();
};
