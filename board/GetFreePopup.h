#pragma once

#include "platform/Color.h"
#include "platform/Node.h"

#include <array>
#include <string>

class Button;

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
    // Without a video unit the watch button is switched off and says why.
    bool videoAvailable = true;
    Button* watch = nullptr;
    Node* watchIcon = nullptr;
    struct WatchLook {
        std::string sprite; // empty: the button's own
        Color ink = Color::White();
        float fontSize = 0.28f;
    };
    std::array<WatchLook, 2> watchLooks; // a video to watch, none
    std::string novideo = "No video available";

    ~GetFreePopup();

    // Each time the popup is shown.
    void OnStart();
};
