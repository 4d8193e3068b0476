#pragma once

#include "app/FramePacer.h"
#include "app/Game.h"
#include "app/Options.h"
#include "platform/ArtRegistry.h"
#include "platform/DrawList.h"
#include "platform/DrawPass.h"
#include "platform/KeptFrame.h"
#include "platform/sdl/TtfTextMeasure.h"

#include <functional>
#include <future>
#include <memory>

class SdlAudioDevice;
class SdlInput;
class SdlRenderer;
class SdlWindow;

// The game in a window: SDL's display, renderer, font and audio device around one Game,
// a frame loop paced by the display (with a cap when it does not wait for vsync), and a
// clean end when the window closes. Problems at start-up are one line on standard error.
//
// Init opens everything, Iterate plays one frame, Quit closes it all: Run loops over them
// on the desktop, and a main loop of another's (a browser's) can call one frame at a time.
class DesktopApp {
public:
    // What the start-up reads before a game can be built (configuration, store, levels),
    // or the exit status of a failure it has already reported.
    struct Prepared {
        Game::Setup setup;
        int failure = 0;
    };

    explicit DesktopApp(const Options& options);
    ~DesktopApp();
    DesktopApp(const DesktopApp&) = delete;
    DesktopApp& operator=(const DesktopApp&) = delete;

    // Runs `prepare` on a thread of its own while the window opens hidden (opening the
    // display's GL takes longest of all) and builds the game; shows the window with the game
    // ready to draw and returns 0. A failure closes the window unseen and returns its status.
    int Init(std::function<Prepared()> prepare);
    // One frame: the window's events and the game's frame, then the frame drawn (or the one
    // shown kept) and paced to the display. False once the game is over: the window closed,
    // the game quit, or the frames asked for on the command line were shown.
    bool Iterate();
    // After Init returned 0: lets go of the audio device, then closes the game, the device,
    // the renderer and the window, in that order. Returns the process's exit status.
    int Quit();

    // Init, Iterate until it says stop, Quit; returns the process's exit status.
    static int Run(const Options& options, std::function<Prepared()> prepare);

private:
    // The audio device joins the game once it is open; until then, and without one, the
    // loop keeps the players' time.
    void KeepSound(float seconds);
    // Draws and presents the frame, unless it is kept from the one before or, when
    // `mayHold`, held back while its pictures are made over turns of the loop.
    void DrawFrame(bool mayHold);

    const Options options;
    ArtRegistry art;
    // Texts fit their boxes by the widths these fonts give, as in headless runs.
    std::unique_ptr<TtfTextMeasure> measure;
    DrawPass pass{art};
    Color clear;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    std::future<std::unique_ptr<SdlAudioDevice>> opening;
    std::unique_ptr<SdlAudioDevice> audio;
    std::unique_ptr<Game> game;
    std::unique_ptr<SdlInput> input;
    DrawList list;
    KeptFrame kept;
    FramePacer pacer;
    int shown = 0; // frames the window showed, drawn or kept from the one before
    // Turns the frame has gone undrawn while its pictures are made: the window keeps the one
    // before and the game stands still.
    int heldTurns = 0;
    bool presented = false;
    bool toldShown = false;         // the game heard its first frame was shown
    std::uint64_t longestFrame = 0; // ns of work, with --frames
    int longestFrameNumber = 0;
};
