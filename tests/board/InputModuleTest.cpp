/*
 * Checks how the input module turns pointer and key states, one frame at a time, into calls on its
 * receiver, and when a press becomes a drag. Each helper fills an InputState and steps the
 * arbiter, which passes the frame on to the module; the module calls the Recorder, and the tests
 * read its list. The receiver and the mouse state are set through static functions, so a test has
 * to set them before it relies on them.
 */
#include "board/InputModule.h"

#include "platform/Camera.h"
#include "platform/InputState.h"
#include "platform/PointerArbiter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// One received call. A callback fills the fields it was given and the rest keep their defaults, so
// state has a meaning for "up" alone.
struct Call {
    std::string what;
    Vec3 position{};
    Vec2 delta{};
    float dttime = 0;
    MouseState state = MouseState::BLOCK;
};

struct Recorder final : IInput {
    std::vector<Call> calls;
    void OnMouseDown(Vec3 p) override { calls.push_back({"down", p}); }
    void OnMouse(Vec3 p, Vec2 d, float t) override { calls.push_back({"held", p, d, t}); }
    void OnMouseUp(Vec3 p, MouseState s) override { calls.push_back({"up", p, {}, 0, s}); }
    void BackPress() override { calls.push_back({"back"}); }
};

// A 100 px per unit camera centred on the origin and the module alone on the pointer's
// stack, driven a frame at a time in world units.
class InputModuleTest : public ::testing::Test {
protected:
    InputModuleTest() : module(camera), pointer(input, camera) {
        camera.orthographicSize = 5;
        camera.screenSize = {1000, 1000};
        InputModule::SetInputReceiver(&receiver);
        pointer.Add(module);
    }

    void Frame(bool down, bool held, bool up, Vec2 world = {}) {
        // The flags go in after BeginFrame and before Step, so that Step acts on this frame's
        // input.
        input.BeginFrame();
        input.pointerWentDown = down;
        input.pointerHeld = held;
        input.pointerWentUp = up;
        input.pointerScreen = camera.WorldToScreen(world);
        pointer.Step(kFrame);
    }
    void Press(Vec2 at) { Frame(true, true, false, at); }
    void Hold(Vec2 at) { Frame(false, true, false, at); }
    // This puts the pointer at the origin, so any other position reported on release comes from
    // what the module remembered.
    void Release() { Frame(false, false, true); }
    void Back() {
        input.BeginFrame();
        input.keysDown.push_back(KeyCode::Back);
        pointer.Step(kFrame);
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    InputState input;
    Camera camera;
    InputModule module;
    PointerArbiter pointer;
    Recorder receiver;
};
} // namespace

TEST_F(InputModuleTest, PressAndReleaseWithoutMovementIsAClick) {
    Press({1, 1});
    ASSERT_EQ(receiver.calls.size(), 1u); // the press frame sends only OnMouseDown
    EXPECT_EQ(receiver.calls[0].what, "down");
    EXPECT_NEAR(receiver.calls[0].position.x, 1, 1e-5);

    Hold({1, 1});
    Hold({1, 1});
    Release();
    ASSERT_EQ(receiver.calls.size(), 4u);
    EXPECT_EQ(receiver.calls[1].what, "held");
    EXPECT_EQ(receiver.calls[1].delta, (Vec2{0, 0}));
    // Held time starts at the first held frame and not at the press: 0 here, one kFrame in the
    // next.
    EXPECT_FLOAT_EQ(receiver.calls[1].dttime, 0);
    EXPECT_FLOAT_EQ(receiver.calls[2].dttime, kFrame);
    EXPECT_EQ(receiver.calls[3].what, "up");
    EXPECT_EQ(receiver.calls[3].state, MouseState::CLICK);
    EXPECT_EQ(InputModule::State(), MouseState::CLICK); // release does not change the state
}

TEST_F(InputModuleTest, SlowDragTurnsIntoAMoveInTheThirdHeldFrame) {
    Press({0, 0});
    std::vector<MouseState> states;
    for (int frame = 1; frame <= 4; ++frame) {
        // Positions 0.04, 0.08 and 0.12 give CLICK, CLICK and MOVE. The steps are equal, so the
        // last step alone does not decide the state.
        Hold({0.04f * static_cast<float>(frame), 0});
        states.push_back(module.mousestate);
    }
    EXPECT_EQ(states, (std::vector<MouseState>{MouseState::CLICK, MouseState::CLICK,
                                               MouseState::MOVE, MouseState::MOVE}));
    Hold({0, 0}); // back at the start, a move stays a move
    Release();
    EXPECT_EQ(receiver.calls.back().state, MouseState::MOVE);
}

TEST_F(InputModuleTest, VerticalFlickIsAMoveAndTheNextPressStartsAsAClick) {
    Press({0, 0});
    // A single held frame is enough here: 0.3 from the press is beyond the 0.12 at which the slow
    // drag above had become a move.
    Hold({0, 0.3f});
    EXPECT_NEAR(receiver.calls.back().delta.y, 0.3f, 1e-5);
    EXPECT_EQ(module.mousestate, MouseState::MOVE);
    Release();
    Press({2, 2});
    EXPECT_EQ(module.mousestate, MouseState::CLICK);
}

TEST_F(InputModuleTest, ReleaseWithoutHeldFrameReportsTheLastHeldPosition) {
    Press({1, 0});
    Hold({1.5f, 0});
    Release();
    // No held frame follows this press, so OnMouseUp still gets the 1.5 of the drag before and not
    // the -2 of this press.
    Press({-2, 0});
    Release();
    EXPECT_NEAR(receiver.calls.back().position.x, 1.5f, 1e-5);
}

TEST_F(InputModuleTest, BackKeyReachesTheReceiverEvenWhenBlockedAndNothingWithoutOne) {
    // While the state is BLOCK the press and the release send nothing, and the one call counted is
    // the Back key's.
    InputModule::State(MouseState::BLOCK);
    Press({0, 0});
    Release();
    Back();
    ASSERT_EQ(receiver.calls.size(), 1u);
    EXPECT_EQ(receiver.calls[0].what, "back");

    InputModule::SetInputReceiver(nullptr);
    Back();
    // Without this the press would be blocked anyway and would not show what happens with a null
    // receiver.
    InputModule::State(MouseState::CLICK);
    Press({0, 0});
    EXPECT_EQ(receiver.calls.size(), 1u);
}
