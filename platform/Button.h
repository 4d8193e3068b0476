#pragma once

#include "platform/Color.h"
#include "platform/Control.h"
#include "platform/Event.h"

// A press-and-release control. The click fires when a press that began on the button ends
// on it while the button is interactable; while held over it the node shows its pressed
// look (its colour times `pressedTint`).
class Button : public Control {
public:
    // A node without a hit area gets one the size of its sprite.
    Button(UIControls& controls, Node* node);
    ~Button() override;

    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    Event<> onClick;

    bool IsPressed() const { return pressedLook; }

    bool PointerDown(Vec2 world) override;
    void PointerMove(Vec2 world) override;
    void PointerUp(Vec2 world) override;
    void PointerCancel() override;

private:
    void ShowPressed(bool on);

    bool held = false;
    bool pressedLook = false;
    Color normalColor;
};
