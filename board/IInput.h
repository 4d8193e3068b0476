#pragma once

#include "board/MouseState.h"
#include "platform/Vec.h"

// The one object that receives the pointer and the back key (the board while it plays).
// Positions are world units, z always 0.
class IInput {
public:
    virtual ~IInput() = default;
    virtual void OnMouseDown(Vec3 mouseposition) = 0;
    // `dttime`: the summed durations of the earlier held frames of this press.
    virtual void OnMouse(Vec3 mouseposition, Vec2 delta, float dttime) = 0;
    virtual void OnMouseUp(Vec3 mouseposition, MouseState mousestate) = 0;
    virtual void BackPress() = 0;
};
