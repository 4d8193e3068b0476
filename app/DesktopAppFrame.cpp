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
    game->Frame(pacer.Seconds(), *input);
    KeepSound(pacer.Seconds());
    if (input->QuitRequested() || game->appServices().QuitRequested()) {
        return false;
    }
    if (input->Resized()) {
        renderer->Resized();
        kept.Forget();
    }
    if (input->Exposed()) {
        kept.Forget();
    }
    const bool minimised = (SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_MINIMIZED) != 0;
    if (!minimised) {
        DrawFrame();
        ++shown;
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

void DesktopApp::DrawFrame() {
    Runtime& rt = game->runtime();
    pass.Build(rt.root, rt.camera, list);
    // Nothing moved: the window still shows this frame, and the present's wait for the
    // display is left to the pacing.
    if (kept.Unchanged(list)) {
        return;
    }
    renderer->Render(list, clear);
    SDL_RenderPresent(window->Renderer());
    if (!presented && options.frames > 0) {
        // For the start bench, on the clock it reads.
        std::printf("first frame at %llu\n",
                    static_cast<unsigned long long>(MonotonicNanoseconds()));
        std::fflush(stdout);
    }
    presented = true;
}
