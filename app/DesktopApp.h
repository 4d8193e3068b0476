#pragma once

#include "app/Game.h"

struct Options;

// The game in a window: SDL's display, renderer, font and audio device around one Game,
// a frame loop paced by the display (with a cap when it does not wait for vsync), and a
// clean end when the window closes. Problems at start-up are one line on standard error.
class DesktopApp {
public:
    // Plays until the window closes; returns the process's exit status.
    static int Run(const Options& options, Game::Setup setup);
};
