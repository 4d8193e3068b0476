#include "app/FramePacer.h"

#include <SDL.h>
#include <algorithm>

void FramePacer::Start(int refreshRate) {
    period = 1.0 / std::max(30, refreshRate);
    frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    last = SDL_GetPerformanceCounter();
    seconds = static_cast<float>(period);
}

void FramePacer::BeginFrame() {
    frameStart = SDL_GetPerformanceCounter();
}

void FramePacer::EndFrame(bool minimised) {
    // With vsync the present has already waited, so this costs nothing; without it the loop
    // would spin a core.
    const double share = minimised ? 0.05 : period;
    for (;;) {
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        const double left = share - spent;
        if (left <= 0.0005) {
            break;
        }
        SDL_Delay(left > 0.002 ? static_cast<Uint32>((left - 0.001) * 1000) : 0);
    }
    const std::uint64_t now = SDL_GetPerformanceCounter();
    // A stall (a dragged window, a debugger) must not fast-forward the game's tweens.
    seconds = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / frequency));
    last = now;
}
