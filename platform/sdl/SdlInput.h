#pragma once

#include "platform/Camera.h"
#include "platform/InputState.h"

#include <SDL.h>
#include <array>
#include <cstddef>
#include <optional>

// The window's events as the game's input: the left mouse button is the primary pointer,
// Escape (or a device's back button) the back key, the keys a to z letters (the game
// decides what a letter does), Backspace, Tab, Enter, Space, F1 and the arrows the keys of
// keyboard play, Page Up, Page Down, Home and End the paging keys, the mouse wheel its
// notches, window focus the focus flags. The window's pixel size goes to the
// camera, and its shape to the orientation code: 1 when taller than wide (or square), 3 when wider.
//
// A touch screen's first finger is the pointer too, in the window's pixels; other fingers
// down at the same time are ignored, and so are the mouse events SDL makes up from touches
// (the finger's own events already moved the pointer).
//
// At most one press or release reaches the game per frame, so a click whose press and
// release arrive in the same poll still shows the game a held frame.
class SdlInput final : public IInputSource {
public:
    SdlInput(SDL_Window* window, Camera& camera);

    void Poll(InputState& state) override;

    bool QuitRequested() const { return quit; }
    // Set when the window's pixel size changed in the last poll.
    bool Resized() const { return resized; }
    // Set when the window may have lost what it showed (uncovered, shown, restored) in the
    // last poll: the frame must be drawn again even if nothing in it changed.
    bool Exposed() const { return exposed; }
    int Orientation() const { return orientation; }
    // Moves the camera and orientation to the window's current size.
    void SyncSize();

    // Hands an event to the input as if SDL had delivered it (tests).
    void Handle(const SDL_Event& event);

private:
    struct Pointer {
        enum Kind : unsigned char { Move, Down, Up } kind;
        Vec2 screen;
    };
    void Push(Pointer::Kind kind, Vec2 screen);
    Vec2 ToPixels(float x, float y) const;
    // A finger's place, given as fractions of the window, in the window's pixels.
    Vec2 FingerToPixels(float x, float y) const;
    void HandleFinger(const SDL_TouchFingerEvent& finger, Uint32 type);

    SDL_Window* window;
    Camera& camera;
    std::array<Pointer, 64> queue{};
    std::size_t head = 0, count = 0;
    std::array<KeyCode, 16> keys{};
    std::size_t keyCount = 0;
    std::array<char, 16> letters{};
    std::size_t letterCount = 0;
    float wheelNotches = 0; // since the last poll
    bool held = false;      // the held state the game has been shown
    // The finger that is the pointer, while it is down.
    std::optional<SDL_FingerID> finger;
    bool focusGained = false, focusLost = false;
    bool quit = false;
    bool resized = false;
    bool uncovered = false; // since the last poll
    bool exposed = false;   // in the last poll
    int orientation = 1;
};
