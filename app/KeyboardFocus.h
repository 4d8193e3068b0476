#pragma once

#include "platform/Vec.h"

#include <functional>
#include <string>
#include <vector>

class ControlRegistry;
class Node;
class Popup;
class ScrollView;
class UIControls;
class UiLayout;
struct BoardLayout;
class MapLayout;
struct Runtime;

// The keyboard's share of the frame, before the pointer's: typing on the board, walking the
// map's chapters and levels with the arrows, Enter on a popup's main button, and the focus
// ring that shows where Enter goes. Focus is the keyboard's only: the first key brings it,
// a press of the pointer takes it away. On the bonus-word jar the arrows and Tab walk its
// found words and its close button, Enter presses the one focused. Escape stays the back key
// except where it drops a typed word; a full-screen advert keeps every key from the game.
class KeyboardFocus {
public:
    static constexpr float kRingSeconds = 0.12f;

    // Everything must outlive the focus. `adOnScreen` says a full-screen advert is up.
    KeyboardFocus(Runtime& rt, UiLayout& shell, BoardLayout& board, MapLayout& map,
                  ControlRegistry& registry, UIControls& controls,
                  std::function<bool()> adOnScreen);
    KeyboardFocus(const KeyboardFocus&) = delete;
    KeyboardFocus& operator=(const KeyboardFocus&) = delete;

    // Once a frame after the input is polled: acts on this frame's keys (taking the back key
    // when it dropped a typed word), then moves the ring.
    void Step(float seconds);

    // The control name the focus is on ("" for none): a popup's main button, a chapter row or
    // a level button on the map.
    std::string Focused() const;

    Node* ring; // drawn above the screen while a control is focused

private:
    enum class Screen { None, Board, Map, Popup };
    Screen Current() const;
    void BoardKeys();
    void MapKeys();
    void PopupKeys();
    // The map's focusable controls in list order, top first.
    std::vector<std::string> MapOrder() const;
    void MoveMapFocus(int step);
    void ScrollFocusIntoView();
    // Moves `list` so much as brings `node` into its view.
    static void ScrollIntoView(ScrollView& list, const Node& node);
    std::string PopupPrimary() const;
    // The controls of the top popup the keys walk, in order; empty where Enter has one only.
    std::vector<std::string> PopupOrder() const;
    void MovePopupFocus(int step, bool wrap);
    // The control of the top popup Enter presses: the one walked to, else its main button.
    std::string PopupFocused() const;
    // Presses the button on the node named `name`, as a click would.
    void Press(const std::string& name);
    Node* NodeOf(const std::string& name) const;
    void PlaceRing(float seconds);

    Runtime& rt;
    UiLayout& shell;
    BoardLayout& board;
    MapLayout& map;
    ControlRegistry& registry;
    UIControls& controls;
    std::function<bool()> adOnScreen;
    bool keyboardMode = false;
    std::string mapFocus;
    std::string popupFocus;
    const Popup* popupFocusOn = nullptr; // the popup `popupFocus` was walked on
    int retryStep = 0; // a move past the list's window, tried again in the next frame
    // The ring's move: from where it stood when the focus changed, towards the control.
    std::string ringFor;
    Vec2 ringFrom{}, ringFromSize{};
    Vec2 ringAt{}, ringSize{};
    float ringTime = kRingSeconds;
};
