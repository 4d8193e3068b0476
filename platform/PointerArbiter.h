#pragma once

#include "platform/Vec.h"

#include <vector>

class Camera;
class PointerClaimant;
struct InputState;

// The one place that decides who owns a press: the layers of the screen, top first, are
// offered it until one takes it, once, in the frame it goes down; its moves and its release
// then go to that owner alone. A layer that covers the screen takes the whole frame: every
// press, the back key, and the pointer from a press begun beneath it, which resumes when the
// layer is gone unless it was released meanwhile. A press taken while a layer covered stays
// that layer's until its release, after the layer has closed too. The back key goes down the
// stack until a layer keeps it.
class PointerArbiter {
public:
    PointerArbiter(const InputState& input, const Camera& camera);
    PointerArbiter(const PointerArbiter&) = delete;
    PointerArbiter& operator=(const PointerArbiter&) = delete;

    // Puts `layer` beneath the layers added before it. It must outlive the arbiter's steps.
    void Add(PointerClaimant& layer);

    // Once a frame, after the input has been polled: the pointer, then the back key.
    void Step(float seconds);

    // The layer holding the press under way, or none.
    PointerClaimant* Owner() const { return owner; }
    // The layer that took this frame's pointer and keys from every other, or none.
    PointerClaimant* Capturer() const { return capturer; }

private:
    void Press(Vec2 world, PointerClaimant* cover);
    void Release(Vec2 world);
    void BackKey();

    const InputState& input;
    const Camera& camera;
    std::vector<PointerClaimant*> layers; // top first
    PointerClaimant* owner = nullptr;
    bool ownerTookItCovering = false;
    PointerClaimant* capturer = nullptr;
};
