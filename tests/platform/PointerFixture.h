#pragma once

#include "platform/Camera.h"
#include "platform/InputState.h"
#include "platform/Node.h"
#include "platform/PointerArbiter.h"
#include "platform/UIControls.h"

#include <gtest/gtest.h>

// A scene, a 100 px per unit camera and the control router alone on the pointer's stack,
// driven a frame at a time with the pointer in world units.
class PointerFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 64.0f;

    PointerFixture() : controls(root), pointer(input, camera) {
        camera.orthographicSize = 5;
        camera.screenSize = {1000, 1000};
        pointer.Add(controls);
    }

    void Frame(bool down, bool held, bool up, Vec2 world) {
        input.BeginFrame();
        input.pointerWentDown = down;
        input.pointerHeld = held;
        input.pointerWentUp = up;
        input.pointerScreen = camera.WorldToScreen(world);
        pointer.Step(kFrame);
        controls.Step(kFrame);
    }
    void Press(Vec2 at) { Frame(true, true, false, at); }
    void Hold(Vec2 at) { Frame(false, true, false, at); }
    void Release(Vec2 at) { Frame(false, false, true, at); }
    void Idle(int frames = 1) {
        for (int k = 0; k < frames; ++k) {
            Frame(false, false, false, lastAt);
        }
    }
    void Click(Vec2 at) {
        Press(at);
        Release(at);
    }
    // A press, a straight drag in `steps` frames, and optionally the release.
    void Drag(Vec2 from, Vec2 to, int steps, bool release = true) {
        Press(from);
        for (int k = 1; k <= steps; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(steps);
            Hold(from + (to - from) * t);
        }
        if (release) {
            Release(to);
        }
        lastAt = to;
    }

    Node* Area(Node& parent, const std::string& name, Vec2 at, Vec2 size) {
        Node* node = parent.AddChild(name);
        node->position = {at.x, at.y, 0};
        node->hitArea = HitArea{size, {0, 0}, true, {}};
        return node;
    }

    Node root{"root"};
    Camera camera;
    InputState input;
    UIControls controls;
    PointerArbiter pointer;
    Vec2 lastAt{};
};
