#pragma once

#include "app/Game.h"

#include <functional>

struct Options;

// The game in a window: SDL's display, renderer, font and audio device around one Game,
// a frame loop paced by the display (with a cap when it does not wait for vsync), and a
// clean end when the window closes. Problems at start-up are one line on standard error.
class DesktopApp {
public:
    // What the start-up reads before a game can be built (configuration, store, levels),
    // or the exit status of a failure it has already reported.
    struct Prepared {
        Game::Setup setup;
        int failure = 0;
    };

    // Runs `prepare` on a thread of its own while the window opens hidden (opening the
    // display's GL takes longest of all); a failure closes the window unseen and returns its
    // status. Otherwise plays until the window closes; returns the process's exit status.
    static int Run(const Options& options, std::function<Prepared()> prepare);
};
