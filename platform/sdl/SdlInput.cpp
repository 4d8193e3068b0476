/*
 * Turns SDL events into the state the game reads once a frame. Poll drains SDL's queue through
 * Handle, which stores pointer events in a ring and gathers keys, letters, wheel turns and flags
 * in members; Poll then moves these into the InputState and resets them for the next round.
 * Pointer events can stay in the ring over several polls, because a poll stops at the first press
 * or release it accepts. Mouse and finger positions are scaled by the camera's screen size, which
 * SyncSize keeps equal to the window's pixels.
 */
#include "platform/sdl/SdlInput.h"

#include <optional>

namespace {
// The keys that play the board, walk the map and page lists, besides the letters and the
// back key.
std::optional<KeyCode> PlayKey(SDL_Keycode key) {
    switch (key) {
    case SDLK_BACKSPACE:
        return KeyCode::Backspace;
    case SDLK_TAB:
        return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return KeyCode::Enter;
    case SDLK_SPACE:
        return KeyCode::Space;
    case SDLK_F1:
        return KeyCode::F1;
    case SDLK_UP:
        return KeyCode::Up;
    case SDLK_DOWN:
        return KeyCode::Down;
    case SDLK_LEFT:
        return KeyCode::Left;
    case SDLK_RIGHT:
        return KeyCode::Right;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    // No value lets Handle drop the key without using a slot in keys.
    default:
        return std::nullopt;
    }
}
} // namespace

SdlInput::SdlInput(SDL_Window* window, Camera& camera) : window(window), camera(camera) {
    SyncSize();
}

// Runs at construction, on size events and at the end of each poll's events; a call that finds the
// size unchanged leaves resized alone, so repeats cost no extra resize.
void SdlInput::SyncSize() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &w, &h);
    if (w <= 0 || h <= 0) {
        SDL_GetWindowSizeInPixels(window, &w, &h);
    }
    if (w <= 0 || h <= 0) {
        return; // minimised: keep the last size
    }
    if (camera.screenSize.x != static_cast<float>(w) ||
        camera.screenSize.y != static_cast<float>(h)) {
        camera.screenSize = {static_cast<float>(w), static_cast<float>(h)};
        resized = true;
    }
    orientation = w > h ? 3 : 1;
}

// SDL gives mouse positions in window units, which on a high-density display are larger than
// pixels: with 1600 pixels across 800 units, x = 100 becomes 200. A window size of zero gives a
// factor of 1 instead of a division by zero.
Vec2 SdlInput::ToPixels(float x, float y) const {
    int points = 0, pointsH = 0;
    SDL_GetWindowSize(window, &points, &pointsH);
    const float sx = points > 0 ? camera.screenSize.x / static_cast<float>(points) : 1.0f;
    const float sy = pointsH > 0 ? camera.screenSize.y / static_cast<float>(pointsH) : 1.0f;
    return {x * sx, y * sy};
}

Vec2 SdlInput::FingerToPixels(float x, float y) const {
    return {x * camera.screenSize.x, y * camera.screenSize.y};
}

void SdlInput::HandleFinger(const SDL_TouchFingerEvent& touch, Uint32 type) {
    const Vec2 at = FingerToPixels(touch.x, touch.y);
    if (type == SDL_FINGERDOWN) {
        if (!finger) {
            finger = touch.fingerId;
            Push(Pointer::Down, at);
        }
        return;
    }
    // A second finger still down when the first lifts does not take over: its events match no
    // stored id, and only a new touch becomes the pointer.
    if (!finger || *finger != touch.fingerId) {
        return;
    }
    if (type == SDL_FINGERMOTION) {
        Push(Pointer::Move, at);
    } else {
        Push(Pointer::Up, at);
        finger.reset();
    }
}

void SdlInput::Push(Pointer::Kind kind, Vec2 screen) {
    if (kind == Pointer::Move && count > 0) {
        // Only a move at the very end of the queue is overwritten, so moves never cross a press or
        // release: Move A, Move B, Down is kept as Move B, Down.
        Pointer& last = queue[(head + count - 1) % queue.size()];
        if (last.kind == Pointer::Move) {
            last.screen = screen;
            return;
        }
    }
    if (count == queue.size()) {
        // A flood of clicks; the oldest is dropped rather than the newest.
        head = (head + 1) % queue.size();
        // With 64 waiting and head at 0, head becomes 1 and count 63, so the new entry lands in
        // slot (1 + 63) % 64 = 0, the one just freed.
        --count;
    }
    queue[(head + count) % queue.size()] = {kind, screen};
    ++count;
}

void SdlInput::Handle(const SDL_Event& e) {
    switch (e.type) {
    case SDL_QUIT:
        // Nothing here clears quit, so a request stays set.
        quit = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            Push(Pointer::Down,
                 ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
            Push(Pointer::Up,
                 ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
        }
        break;
    case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID) {
            Push(Pointer::Move,
                 ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
        }
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        HandleFinger(e.tfinger, e.type);
        break;
    case SDL_KEYDOWN: {
        // Holding a key down reports it once, not at the system's repeat rate.
        if (e.key.repeat != 0) {
            break;
        }
        const SDL_Keycode key = e.key.keysym.sym;
        if ((key == SDLK_ESCAPE || key == SDLK_AC_BACK) && keyCount < keys.size()) {
            keys[keyCount++] = KeyCode::Back;
        } else if (key >= SDLK_a && key <= SDLK_z && letterCount < letters.size()) {
            // SDL's codes for these keys are the lowercase ASCII letters, whatever Shift is doing,
            // so the cast is enough. Letters beyond the 16 that fit in one poll are dropped.
            letters[letterCount++] = static_cast<char>(key);
        } else if (const std::optional<KeyCode> code = PlayKey(key);
                   code && keyCount < keys.size()) {
            keys[keyCount++] = *code;
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        // Positive turns away from the player, whatever the system's scrolling direction.
        const float turn = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
        // Events add up until the next poll: turns of 1, 1 and -1 report 1.
        wheelNotches += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -turn : turn;
        break;
    }
    case SDL_WINDOWEVENT:
        switch (e.window.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            focusGained = true;
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            focusLost = true;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            SyncSize();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
            uncovered = true;
            break;
        case SDL_WINDOWEVENT_CLOSE:
            quit = true;
            break;
        default:
            break;
        }
        break;
    default:
        break;
    }
}

void SdlInput::Poll(InputState& state) {
    // Cleared before the events, since both a size event in Handle and the SyncSize after the loop
    // may set it for this poll.
    resized = false;
    for (SDL_Event e; SDL_PollEvent(&e) != 0;) {
        Handle(e);
    }
    SyncSize();
    state.orientation = orientation;

    // Moves up to the first press or release, that one, and nothing after it this frame.
    while (count > 0) {
        const Pointer p = queue[head];
        head = (head + 1) % queue.size();
        --count;
        state.pointerScreen = p.screen;
        // A press while already held, or a release while not, only moves the pointer and the loop
        // goes on. Such strays arise when a full queue drops its oldest entry, or when losing
        // focus has already ended the drag.
        if (p.kind == Pointer::Down && !held) {
            state.pointerWentDown = true;
            held = true;
            break;
        }
        if (p.kind == Pointer::Up && held) {
            state.pointerWentUp = true;
            held = false;
            break;
        }
    }
    if (focusLost && held) {
        // The release will never come to an unfocused window; end the drag here.
        state.pointerWentUp = !state.pointerWentDown;
        held = state.pointerWentDown;
        if (state.pointerWentDown) {
            Push(Pointer::Up, state.pointerScreen);
        }
    }
    state.pointerHeld = held;
    for (std::size_t i = 0; i < keyCount; ++i) {
        state.keysDown.push_back(keys[i]);
    }
    keyCount = 0;
    // The count is needed because letters has no terminator and may hold older characters past
    // letterCount.
    state.lettersDown.append(letters.data(), letterCount);
    letterCount = 0;
    state.wheelNotches = wheelNotches;
    wheelNotches = 0;
    state.focusGained = focusGained;
    state.focusLost = focusLost;
    // Reset only here, after the drag check above has read focusLost.
    focusGained = focusLost = false;
    // Handle sets uncovered and Exposed() reads exposed, so the answer holds steady until the next
    // poll, and an event handed in between polls counts for that next one.
    exposed = uncovered;
    uncovered = false;
}
