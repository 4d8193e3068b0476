#pragma once

#include "platform/Vec.h"

class Node;
class UIControls;

// Something on screen that takes the pointer: a button, a scroll view. A control lives on a
// node with a hit area and is known to the router for as long as it exists; it must go
// before its node does.
class Control {
public:
    Control(UIControls& controls, Node* node);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Node* node;

    // Offered a press that landed on this node or on a descendant that did not take it.
    // True takes the press: the moves and the release then come here alone.
    virtual bool PointerDown(Vec2 world) = 0;
    virtual void PointerMove(Vec2 world) { (void)world; }
    virtual void PointerUp(Vec2 world) { (void)world; }
    // The press was taken away (an ancestor took over the drag, the control went away).
    virtual void PointerCancel() {}
    // A descendant holds a press that started at `start` and is now at `now`: true takes
    // the press over from it (a scroll view once the drag is long enough).
    virtual bool TakeDrag(Vec2 start, Vec2 now) {
        (void)start;
        (void)now;
        return false;
    }
    // A descendant took a press (a button on a moving list: the touch stops the list).
    virtual void DescendantPressed() {}
    // True where this control hides its descendants from the pointer (outside a viewport).
    virtual bool ClipsOut(Vec2 world) const {
        (void)world;
        return false;
    }
    // Once per frame, after the pointer has been routed.
    virtual void Step(float seconds) { (void)seconds; }

protected:
    UIControls& controls;
};
