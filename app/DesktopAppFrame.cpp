#include "app/DesktopApp.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <iostream>

namespace {
// A turn of the loop makes pictures for about this long before the frame it draws waits for
// the next turn: a screen coming in (its panel alone is megabytes) is then made over a few
// turns well inside the display's period, with the frame before still shown.
constexpr std::chrono::milliseconds kMakingPerTurn{6};
// A frame is held back at most this many turns (a tenth of a second and more), so a machine
// too slow for the budget still moves on; the rest is made as the frame draws.
constexpr int kMostHeldTurns = 8;

std::uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(now.tv_nsec);
}
} // namespace

bool DesktopApp::Iterate() {
    const std::uint64_t began = MonotonicNanoseconds();
    pacer.BeginFrame();
    // While a frame is held the game stands still, so that it shows when it is drawn, and
    // the animation it starts runs from its first step. The first frame shows the game as it
    // starts: no time has passed on screen yet.
    const bool held = heldTurns > 0;
    game->Frame(held || !presented ? 0.0f : pacer.Seconds(), *input);
    KeepSound(pacer.Seconds());
    if (input->QuitRequested() || game->appServices().QuitRequested()) {
        return false;
    }
    // The window lost what it showed: the frame before is no picture to keep up.
    const bool lost = input->Resized() || input->Exposed();
    if (input->Resized()) {
        renderer->Resized();
    }
    if (lost) {
        kept.Forget();
    }
    const bool minimised = (SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_MINIMIZED) != 0;
    if (!minimised) {
        DrawFrame(presented && !lost && heldTurns < kMostHeldTurns);
        ++shown;
    } else {
        heldTurns = 0; // nothing to hold up: the game goes on
    }
    // The first frame is up (or cannot be yet): the game begins what it left until then.
    if (!toldShown && (presented || minimised)) {
        game->FirstFrameShown();
        toldShown = true;
    }
    if (options.frames > 0) {
        // For the lean bench: the longest frame's work after the first, pacing left out.
        const std::uint64_t took = MonotonicNanoseconds() - began;
        if (shown > 1 && took > longestFrame) {
            longestFrame = took;
            longestFrameNumber = shown;
        }
        if (shown >= options.frames) {
            if (longestFrameNumber > 0) {
                std::printf("longest frame %llu ns, frame %d\n",
                            static_cast<unsigned long long>(longestFrame), longestFrameNumber);
                std::fflush(stdout);
            }
            return false;
        }
    }
    pacer.EndFrame(minimised);
    return true;
}

void DesktopApp::KeepSound(float seconds) {
    if (audio == nullptr &&
        opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
        audio = opening.get();
        if (audio->Open()) {
            audio->Connect(&game->runtime().mixer);
        } else {
            std::cerr << "letterwheel: no audio device (" << audio->Error()
                      << "); playing without sound\n";
        }
    }
    if (audio == nullptr || !audio->Open()) {
        game->runtime().mixer.Advance(seconds);
    }
}

void DesktopApp::DrawFrame(bool mayHold) {
    Runtime& rt = game->runtime();
    pass.Build(rt.root, rt.camera, list);
    // Nothing moved: the window still shows this frame, and the present's wait for the
    // display is left to the pacing.
    if (kept.Unchanged(list)) {
        return;
    }
    // A held frame's texts get their own faces before it draws, as well as its shapes.
    const bool ready =
        !mayHold || heldTurns == 0 || renderer->MakeReady(list, kMakingPerTurn, true);
    if (!ready ||
        !renderer->Render(list, clear, mayHold ? std::optional(kMakingPerTurn) : std::nullopt)) {
        kept.Forget(); // not presented: the next turn draws it, changed or not
        ++heldTurns;
        return;
    }
    heldTurns = 0;
    SDL_RenderPresent(window->Renderer());
    if (!presented && options.frames > 0) {
        // For the start bench, on the clock it reads.
        std::printf("first frame at %llu\n",
                    static_cast<unsigned long long>(MonotonicNanoseconds()));
        std::fflush(stdout);
    }
    presented = true;
}
