#pragma once

#include "board/IInput.h"
#include "board/MouseState.h"
#include "platform/PointerClaimant.h"
#include "platform/Vec.h"

class Camera;

// Turns the presses that reach the board and the back key into calls on one receiver. It
// lies at the bottom of the pointer's stack: it takes every press no layer above took, so the
// press comes to the receiver in its own frame and the first OnMouse in the next.
class InputModule final : public PointerClaimant {
public:
    static InputModule* instance;
    static float clickRadius;

    IInput* inputreceived = nullptr;
    Vec2 delta{};
    float _deltaTime = 0;
    MouseState mousestate = MouseState::CLICK;
    Vec2 lastmouseposition{};
    Vec2 pointerPosition{};
    Vec2 startPosition{};

    explicit InputModule(const Camera& camera);
    ~InputModule() override;
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    // Null stops the delivery of pointer and back-key events.
    void SetReceiver(IInput* receiver) { inputreceived = receiver; }
    // The same on the running game's module, when there is one.
    static void SetInputReceiver(IInput* receiver);
    static MouseState State();
    static void State(MouseState state);

    Vec2 GetScreenPosition(Vec2 mouseposition) const;

    // The delivery, from the pointer's arbiter. Positions are world units; `deltaTime` is the
    // duration of the frame in seconds.
    bool PointerDown(Vec2 world) override;
    void PointerMove(Vec2 world, float deltaTime) override;
    void PointerUp(Vec2 world) override;
    bool BackKey() override;

private:
    const Camera& camera;
};
