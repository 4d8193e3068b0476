#pragma once

#include "platform/Vec.h"

#include <algorithm>
#include <string>
#include <vector>

// Key codes the game asks about. Back comes from the platform (Escape, a device's back
// button); A, B and P are the shell's test keys, which the game raises from the letters a, b
// and p only when it runs with --debug-keys. The rest play the board and walk the map from
// the keyboard (letters come apart, in `lettersDown`); the paging keys scroll lists.
enum class KeyCode {
    Back = 27,
    A = 'a',
    B = 'b',
    P = 'p',
    Backspace = 8,
    Tab = 9,
    Enter = 13,
    Space = ' ',
    F1 = 0x100,
    Up,
    Down,
    Left,
    Right,
    PageUp,
    PageDown,
    Home,
    End,
};

// What the platform saw of the pointer, keys and focus in one frame.
// Screen positions are in pixels with the origin at the top left.
struct InputState {
    bool pointerWentDown = false;
    bool pointerHeld = false;
    bool pointerWentUp = false;
    Vec2 pointerScreen{};
    std::vector<KeyCode> keysDown; // went down this frame
    std::string lettersDown;       // letter keys that went down this frame, lower case a-z
    bool focusGained = false;
    bool focusLost = false;
    // The mouse wheel's turn this frame in notches, positive away from the player (up).
    float wheelNotches = 0;
    // The device's orientation code: 1 portrait, 2 upside down, 3 and 4 landscape. Kept
    // from frame to frame; the desktop window reports 1 or 3 from its shape.
    int orientation = 1;

    bool KeyWentDown(KeyCode key) const {
        return std::find(keysDown.begin(), keysDown.end(), key) != keysDown.end();
    }
    // Clears the one-frame flags; the held state and position carry over.
    void BeginFrame() {
        pointerWentDown = false;
        pointerWentUp = false;
        keysDown.clear();
        lettersDown.clear();
        focusGained = false;
        focusLost = false;
        wheelNotches = 0;
    }
};

// A source of input: the desktop window or the script runner. Poll fills this frame's state.
class IInputSource {
public:
    virtual ~IInputSource() = default;
    virtual void Poll(InputState& state) = 0;
};
