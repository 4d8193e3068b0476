#include "board/InputModule.h"

#include "platform/Camera.h"

#include <cmath>

InputModule* InputModule::instance = nullptr;
float InputModule::clickRadius = 0.1f;

InputModule::InputModule(const Camera& camera) : camera(camera) {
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

bool InputModule::PointerDown(Vec2 world) {
    if (mousestate != MouseState::BLOCK) {
        // Only the press is reported in its own frame; the first OnMouse comes next frame.
        mousestate = MouseState::CLICK;
        lastmouseposition = world;
        _deltaTime = 0;
        if (inputreceived != nullptr) {
            inputreceived->OnMouseDown({world.x, world.y, 0});
        }
        startPosition = lastmouseposition;
    }
    return true; // the bottom layer: what reaches it is the board's, received or not
}

void InputModule::PointerMove(Vec2 world, float deltaTime) {
    if (mousestate == MouseState::BLOCK) {
        return;
    }
    pointerPosition = world;
    delta = pointerPosition - lastmouseposition;
    if (std::abs(delta.x) > clickRadius || Distance(startPosition, pointerPosition) > clickRadius) {
        mousestate = MouseState::MOVE;
    }
    if (inputreceived != nullptr) {
        inputreceived->OnMouse({pointerPosition.x, pointerPosition.y, 0}, delta, _deltaTime);
    }
    lastmouseposition = pointerPosition;
    _deltaTime += deltaTime;
}

void InputModule::PointerUp(Vec2) {
    if (mousestate == MouseState::BLOCK) {
        return;
    }
    // The release reports where the pointer was last held.
    if (inputreceived != nullptr) {
        inputreceived->OnMouseUp({pointerPosition.x, pointerPosition.y, 0}, mousestate);
    }
    delta = pointerPosition - lastmouseposition;
}

bool InputModule::BackKey() {
    // Delivered whatever the pointer state, BLOCK included; the watcher beneath hears it too.
    if (inputreceived != nullptr) {
        inputreceived->BackPress();
    }
    return false;
}
