/*
 * Follows a press from PointerDown to its release or cancel and raises onClick when the release
 * still hits the node. `held` remembers that the press began here, while the pressed look follows
 * the pointer on and off the node.
 */
#include "platform/Button.h"

#include "platform/HitTest.h"
#include "platform/Node.h"

Button::Button(UIControls& controls, Node* node) : Control(controls, node) {
    if (!node->hitArea) {
        node->hitArea = HitArea{node->sprite ? node->sprite->size : Vec2{1, 1}, {0, 0}, true, {}};
    }
}

Button::~Button() {
    ShowPressed(false);
}

bool Button::PointerDown(Vec2 world) {
    (void)world;
    if (!interactable) {
        return false;
    }
    held = true;
    ShowPressed(true);
    return true;
}

void Button::PointerMove(Vec2 world) {
    ShowPressed(held && interactable && HitTest::Contains(*node, world));
}

void Button::PointerUp(Vec2 world) {
    const bool click = held && interactable && HitTest::Contains(*node, world);
    held = false;
    ShowPressed(false);
    if (click) {
        // Raised last, so handlers find the press ended and the normal colour back.
        onClick.Raise();
    }
}

void Button::PointerCancel() {
    held = false;
    ShowPressed(false);
}

void Button::ShowPressed(bool on) {
    // Without this, a repeated call would save the tinted colour as the normal one.
    if (on == pressedLook) {
        return;
    }
    pressedLook = on;
    if (on) {
        normalColor = node->color;
        node->color = normalColor * pressedTint;
    } else {
        node->color = normalColor;
    }
}
