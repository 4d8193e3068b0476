#pragma once

#include "board/IInput.h"
#include "board/MouseState.h"
#include "platform/Vec.h"

class Camera;
struct InputState;

// Turns the primary pointer and the back key into calls on one receiver, once per frame.
class InputModule {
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

    InputModule(const InputState& input, const Camera& camera);
    ~InputModule();
    InputModule(const InputModule&) = delete;
    InputModule& operator=(const InputModule&) = delete;

    // Null stops the delivery of pointer and back-key events.
    void SetReceiver(IInput* receiver) { inputreceived = receiver; }
    // The same on the running game's module, when there is one.
    static void SetInputReceiver(IInput* receiver);
    static MouseState State();
    static void State(MouseState state);

    Vec2 GetScreenPosition(Vec2 mouseposition) const;
    // The per-frame step; `deltaTime` is the duration of this frame in seconds.
    void Step(float deltaTime);

private:
    const InputState& input;
    const Camera& camera;
};
