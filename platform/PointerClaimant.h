#pragma once

#include "platform/Vec.h"

// One layer of the screen in the PointerArbiter's stack: offered the pointer and the back key
// when no layer above took them. Positions are in world units.
class PointerClaimant {
public:
    PointerClaimant() = default;
    virtual ~PointerClaimant() = default;
    PointerClaimant(const PointerClaimant&) = delete;
    PointerClaimant& operator=(const PointerClaimant&) = delete;

    // True while this layer hides the whole screen (a full-screen advert): every press and the
    // keys are its own, and the layers beneath see no pointer while it lasts.
    virtual bool Covering() const { return false; }
    // A press that no layer above took. True takes it: its moves and its release then come
    // here alone.
    virtual bool PointerDown(Vec2 /*world*/) { return false; }
    // Each later frame of a press taken here while it is held; `seconds` is the frame's.
    virtual void PointerMove(Vec2 /*world*/, float /*seconds*/) {}
    virtual void PointerUp(Vec2 /*world*/) {}
    // A press taken here ended without its release coming here: a layer covered the screen
    // when it came, or another press began first.
    virtual void PointerCancel() {}
    // The back key went down and no layer above kept it. True keeps it from the layers beneath.
    virtual bool BackKey() { return false; }
};
