/*
 * Feeds hand-built SDL events to SdlInput and checks what each frame then sees in InputState, in
 * the camera and in the input's own flags. Events go in through Handle and take effect at the next
 * poll, which Next runs, so the order of Handle and Next calls is what each test is about. The
 * events carry window pixels or finger fractions, and the expected positions are pixels of the 540
 * by 960 window. Each test builds its own window, camera, input and state, so nothing carries over
 * between tests.
 */
#include "platform/sdl/SdlInput.h"
#include "support/Offscreen.h"

#include <gtest/gtest.h>

namespace {
// The zeroed event leaves `which` at 0, so it counts as a real mouse and not as SDL_TOUCH_MOUSEID.
SDL_Event Button(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels: in a 540 by
// 960 window, (0.5, 0.25) is the point (270, 240).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// The mouse event SDL makes up from a touch.
SDL_Event TouchMouse(Uint32 type, int x, int y) {
    // Motion and button events are different members of SDL's event union, so both the builder and
    // the `which` that is marked must follow the type.
    SDL_Event e = type == SDL_MOUSEMOTION ? Motion(x, y) : Button(type, x, y);
    (type == SDL_MOUSEMOTION ? e.motion.which : e.button.which) = SDL_TOUCH_MOUSEID;
    return e;
}

SDL_Event Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    return e;
}

SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

// The pointer as one frame saw it: `down` and `up` mark the frame of the change, while `held`
// lasts from the press until the release.
struct Frame {
    bool down, held, up;
    Vec2 at;
};

// Runs one frame, BeginFrame first and then the poll, and copies the pointer fields out so that a
// test can still compare them after later frames have overwritten the state. Keys, wheel and focus
// are read from `state` itself, before the next call.
Frame Next(SdlInput& input, InputState& state) {
    state.BeginFrame();
    input.Poll(state);
    return {state.pointerWentDown, state.pointerHeld, state.pointerWentUp, state.pointerScreen};
}
} // namespace

TEST(SdlInput, AClickInOnePollIsSpreadOverTwoFramesAndADragKeepsItsPath) {
    Offscreen screen(540, 960);
    Camera camera;
    SdlInput input(screen.window->Window(), camera);
    InputState state;

    // Both events are in before the first poll. If one frame took them together, the button would
    // already be up again and the press could go unseen.
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, 100, 200));
    input.Handle(Button(SDL_MOUSEBUTTONUP, 100, 200));
    const Frame press = Next(input, state);
    EXPECT_TRUE(press.down && press.held && !press.up);
    const Frame release = Next(input, state);
    EXPECT_TRUE(!release.down && !release.held && release.up);
    EXPECT_EQ(release.at, (Vec2{100, 200}));
    // With nothing left waiting, a third frame shows neither edge again.
    const Frame idle = Next(input, state);
    EXPECT_FALSE(idle.down || idle.held || idle.up);

    // Moves before a press land before it; the ones after wait for the next frame.
    input.Handle(Motion(10, 10));
    input.Handle(Button(SDL_MOUSEBUTTONDOWN, 20, 30));
    input.Handle(Motion(40, 50));
    input.Handle(Motion(60, 70));
    // The move to (10, 10) and the press share this frame, which ends at the press's own point.
    // The later moves must not shift it, or the press would seem to land elsewhere.
    const Frame down = Next(input, state);
    EXPECT_TRUE(down.down);
    EXPECT_EQ(down.at, (Vec2{20, 30}));
    // Both waiting moves are taken in this one frame, so the pointer ends at the last of them,
    // (60, 70).
    const Frame drag = Next(input, state);
    EXPECT_TRUE(drag.held && !drag.down);
    EXPECT_EQ(drag.at, (Vec2{60, 70}));

    // Losing focus mid-drag ends it: the release would never reach this window.
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    // No button-up was sent: the loss of focus alone yields the release.
    const Frame lost = Next(input, state);
    EXPECT_TRUE(lost.up && !lost.held);
    EXPECT_TRUE(state.focusLost);
}

TEST(SdlInput, TheFirstFingerIsThePointerAndOtherFingersAndTouchMiceAreIgnored) {
    Offscreen screen(540, 960);
    Camera camera;
    SdlInput input(screen.window->Window(), camera);
    InputState state;

    input.Handle(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    // The same touch arrives a second time as a mouse press, at the same pixel: 0.5 * 540 = 270
    // and 0.25 * 960 = 240.
    input.Handle(TouchMouse(SDL_MOUSEBUTTONDOWN, 270, 240));
    const Frame down = Next(input, state);
    EXPECT_TRUE(down.down && down.held);
    EXPECT_EQ(down.at, (Vec2{270, 240}));

    // A second finger neither presses nor moves the pointer, nor lifts it.
    input.Handle(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f));
    input.Handle(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f));
    input.Handle(Finger(SDL_FINGERMOTION, 7, 0.25f, 0.5f));
    // This comes after finger 7's move, so if it were heeded the pointer would end at (10, 10) and
    // not at finger 7's (0.25 * 540, 0.5 * 960) = (135, 480).
    input.Handle(TouchMouse(SDL_MOUSEMOTION, 10, 10));
    input.Handle(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f));
    const Frame drag = Next(input, state);
    EXPECT_TRUE(drag.held && !drag.down && !drag.up);
    EXPECT_EQ(drag.at, (Vec2{135, 480}));

    // The finger lifts away from its last reported place, and the release is expected where it
    // lifted: (0.1 * 540, 0.1 * 960) = (54, 96).
    input.Handle(Finger(SDL_FINGERUP, 7, 0.1f, 0.1f));
    input.Handle(TouchMouse(SDL_MOUSEBUTTONUP, 54, 96));
    const Frame up = Next(input, state);
    EXPECT_TRUE(up.up && !up.held);
    EXPECT_EQ(up.at, (Vec2{54, 96}));

    // Once it is up, the next finger down is the pointer.
    input.Handle(Finger(SDL_FINGERDOWN, 9, 0.0f, 1.0f));
    // Finger 9 has an id not used before, so the pointer is not tied to the id that held it first.
    // Its fraction 1.0 maps to 960 itself, the full height, and not to the last pixel row.
    EXPECT_TRUE(Next(input, state).down);
    EXPECT_EQ(state.pointerScreen, (Vec2{0, 960}));
}

TEST(SdlInput, KeysFocusQuitAndTheWindowsShape) {
    Offscreen screen(540, 960);
    Camera camera;
    SdlInput input(screen.window->Window(), camera);
    InputState state;
    // Checked before any poll: constructing the input already sets the camera's size and the
    // orientation, 1 for this tall window.
    EXPECT_EQ(camera.screenSize, (Vec2{540, 960}));
    EXPECT_EQ(input.Orientation(), 1);

    // Escape arrives as KeyCode::Back in keysDown, while the letters go to lettersDown in the
    // order pressed.
    for (SDL_Keycode key : {SDLK_ESCAPE, SDLK_a, SDLK_b, SDLK_p, SDLK_q}) {
        input.Handle(Key(key));
    }
    input.Handle(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
    input.Handle(Window(SDL_WINDOWEVENT_EXPOSED));
    Next(input, state);
    EXPECT_TRUE(input.Exposed()) << "an uncovered window is drawn again";
    // Letters stay letters here: the game decides which of them are test keys.
    EXPECT_EQ(state.keysDown, std::vector<KeyCode>{KeyCode::Back});
    EXPECT_EQ(state.lettersDown, "abpq");
    EXPECT_TRUE(state.focusGained);
    EXPECT_FALSE(input.QuitRequested());

    // A wide window is landscape; the camera follows the pixels, keeping the design height.
    SDL_SetWindowSize(screen.window->Window(), 960, 540);
    // The quit goes through SDL's own queue instead of Handle, so this also checks that Poll
    // fetches waiting events itself.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    Next(input, state);
    EXPECT_TRUE(input.QuitRequested());
    EXPECT_FALSE(input.Exposed()) << "only for the poll it came in";
    EXPECT_EQ(state.orientation, 3);
    EXPECT_EQ(camera.screenSize, (Vec2{960, 540}));
    // The design is 9.6 units high, so a height of 540 pixels gives 56.25 pixels per unit, where
    // the tall window's 960 gave 100.
    EXPECT_FLOAT_EQ(camera.PixelsPerUnit(), 540 / 9.6f);
    EXPECT_TRUE(state.keysDown.empty());
}

// The mouse wheel's notches add up over a poll, positive away from the player whichever way
// the system scrolls, and the paging keys are keys; both last one frame.
TEST(SdlInput, TheWheelAndThePagingKeys) {
    Offscreen screen(540, 960);
    Camera camera;
    SdlInput input(screen.window->Window(), camera);
    InputState state;
    // SDL reports a flipped wheel with its sign reversed, so the direction has to travel with the
    // notches.
    auto wheel = [](int notches, Uint32 direction) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = direction;
        return e;
    };
    input.Handle(wheel(2, SDL_MOUSEWHEEL_NORMAL));
    input.Handle(wheel(1, SDL_MOUSEWHEEL_FLIPPED));
    for (SDL_Keycode key : {SDLK_PAGEUP, SDLK_PAGEDOWN, SDLK_HOME, SDLK_END}) {
        input.Handle(Key(key));
    }
    Next(input, state);
    // The normal 2 counts as +2 and the flipped 1 as -1, which leaves 1.
    EXPECT_FLOAT_EQ(state.wheelNotches, 1);
    EXPECT_EQ(state.keysDown, (std::vector<KeyCode>{KeyCode::PageUp, KeyCode::PageDown,
                                                    KeyCode::Home, KeyCode::End}));
    Next(input, state);
    EXPECT_FLOAT_EQ(state.wheelNotches, 0);
    EXPECT_TRUE(state.keysDown.empty());
}

TEST(SdlInput, TheKeysOfKeyboardPlayInTheOrderPressed) {
    Offscreen screen(540, 960);
    Camera camera;
    SdlInput input(screen.window->Window(), camera);
    InputState state;
    // Eleven keys go in and ten come out: Return and the keypad's Enter both become
    // KeyCode::Enter, and F2 yields nothing.
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_TAB, SDLK_RETURN, SDLK_KP_ENTER, SDLK_SPACE,
                            SDLK_F1, SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT, SDLK_F2}) {
        input.Handle(Key(key));
    }
    Next(input, state);
    EXPECT_EQ(state.keysDown,
              (std::vector<KeyCode>{KeyCode::Backspace, KeyCode::Tab, KeyCode::Enter,
                                    KeyCode::Enter, KeyCode::Space, KeyCode::F1, KeyCode::Up,
                                    KeyCode::Down, KeyCode::Left, KeyCode::Right}));
    // Space is a key here and must not turn up among the letters as well.
    EXPECT_TRUE(state.lettersDown.empty());
}
