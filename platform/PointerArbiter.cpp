#include "platform/PointerArbiter.h"

#include "platform/Camera.h"
#include "platform/InputState.h"
#include "platform/PointerClaimant.h"

#include <utility>

PointerArbiter::PointerArbiter(const InputState& input, const Camera& camera)
    : input(input), camera(camera) {}

void PointerArbiter::Add(PointerClaimant& layer) {
    layers.push_back(&layer);
}

void PointerArbiter::Step(float seconds) {
    PointerClaimant* cover = nullptr;
    for (PointerClaimant* layer : layers) {
        if (layer->Covering()) {
            cover = layer;
            break;
        }
    }
    // Decided before the pointer, so the frame that closes a cover still belongs to it.
    capturer = cover != nullptr ? cover : ownerTookItCovering ? owner : nullptr;

    const Vec2 world = camera.ScreenToWorld(input.pointerScreen);
    if (input.pointerWentDown) {
        Press(world, cover);
    } else if (input.pointerHeld && owner != nullptr &&
               (capturer == nullptr || capturer == owner)) {
        owner->PointerMove(world, seconds);
    }
    if (input.pointerWentUp) {
        Release(world);
    }
    if (input.KeyWentDown(KeyCode::Back)) {
        BackKey();
    }
}

void PointerArbiter::Press(Vec2 world, PointerClaimant* cover) {
    if (owner != nullptr) {
        // A press without a release in between: the old one is over.
        std::exchange(owner, nullptr)->PointerCancel();
    }
    ownerTookItCovering = cover != nullptr;
    if (cover != nullptr) {
        cover->PointerDown(world);
        owner = cover;
        return;
    }
    capturer = nullptr; // a press held over from a cover is over
    for (PointerClaimant* layer : layers) {
        if (layer->PointerDown(world)) {
            owner = layer;
            return;
        }
    }
}

void PointerArbiter::Release(Vec2 world) {
    PointerClaimant* released = std::exchange(owner, nullptr);
    ownerTookItCovering = false;
    if (released == nullptr) {
        return;
    }
    // A release under a cover is not the owner's to act on: a button beneath must not click.
    if (capturer != nullptr && capturer != released) {
        released->PointerCancel();
    } else {
        released->PointerUp(world);
    }
}

void PointerArbiter::BackKey() {
    if (capturer != nullptr) {
        capturer->BackKey();
        return;
    }
    for (PointerClaimant* layer : layers) {
        if (layer->BackKey()) {
            return;
        }
    }
}
