#include "board/InputModule.h"

#include "platform/Camera.h"
#include "platform/InputState.h"

#include <cmath>

InputModule* InputModule::instance = nullptr;
float InputModule::clickRadius = 0.1f;

InputModule::InputModule(const InputState& input, const Camera& camera)
    : input(input), camera(camera) {
    instance = this;
}

InputModule::~InputModule() {
    if (instance == this) {
        instance = nullptr;
    }
}

void InputModule::SetInputReceiver(IInput* receiver) {
    if (instance != nullptr) {
        instance->inputreceived = receiver;
    }
}

MouseState InputModule::State() {
    return instance->mousestate;
}

void InputModule::State(MouseState state) {
    instance->mousestate = state;
}

Vec2 InputModule::GetScreenPosition(Vec2 mouseposition) const {
    return camera.ScreenToWorld(mouseposition);
}

void InputModule::Step(float deltaTime) {
    if (mousestate != MouseState::BLOCK) {
        if (input.pointerWentDown) {
            // Only the press is reported in its own frame; the first OnMouse comes next frame.
            mousestate = MouseState::CLICK;
            const Vec2 p = GetScreenPosition(input.pointerScreen);
            lastmouseposition = p;
            _deltaTime = 0;
            if (inputreceived != nullptr) {
                inputreceived->OnMouseDown({p.x, p.y, 0});
            }
            startPosition = lastmouseposition;
        } else if (input.pointerHeld) {
            pointerPosition = GetScreenPosition(input.pointerScreen);
            delta = pointerPosition - lastmouseposition;
            if (std::abs(delta.x) > clickRadius ||
                Distance(startPosition, pointerPosition) > clickRadius) {
                mousestate = MouseState::MOVE;
            }
            if (inputreceived != nullptr) {
                inputreceived->OnMouse({pointerPosition.x, pointerPosition.y, 0}, delta,
                                       _deltaTime);
            }
            lastmouseposition = pointerPosition;
            _deltaTime += deltaTime;
        } else if (input.pointerWentUp) {
            if (inputreceived != nullptr) {
                inputreceived->OnMouseUp({pointerPosition.x, pointerPosition.y, 0}, mousestate);
            }
            delta = pointerPosition - lastmouseposition;
        }
    }
    // The back key is delivered whatever the pointer state, BLOCK included.
    if (input.KeyWentDown(KeyCode::Back) && inputreceived != nullptr) {
        inputreceived->BackPress();
    }
}
