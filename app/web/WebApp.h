#pragma once

#include "app/Game.h"
#include "platform/ArtRegistry.h"
#include "platform/DrawList.h"
#include "platform/DrawPass.h"
#include "platform/KeptFrame.h"
#include "platform/sdl/TtfTextMeasure.h"

#include <memory>
#include <string>

class SdlAudioDevice;
class SdlInput;
class SdlRenderer;
class SdlWindow;

// The game in a browser page: the canvas (sized by the page's style sheet, SDL following
// its size and the device's pixel ratio), SDL's WebGL renderer, the font and one Game, a
// frame at a time from the browser's animation frames. Everything runs on the page's one
// thread, in turn. The audio device opens at the first frame after the player first
// touched the page: browsers keep sound off until then.
class WebApp {
public:
    WebApp();
    ~WebApp();
    WebApp(const WebApp&) = delete;
    WebApp& operator=(const WebApp&) = delete;

    // Opens the canvas, renderer and font and builds the game; false with `error` set when
    // one of them could not be had.
    bool Init(Game::Setup setup, const std::string& fontPath, std::string& error);
    // One frame at the page's clock (milliseconds).
    void Frame(double nowMs);
    // The player touched the page: sound may start.
    void Gestured() { gestured = true; }
    // The runner's dump of the game now, with the controls' rectangles in CSS pixels.
    std::string Dump();
    bool FirstFrameShown() const { return presented; }

private:
    void KeepSound(float seconds);
    // Drawable pixels per CSS pixel.
    float PixelRatio() const;

    ArtRegistry art;
    std::unique_ptr<TtfTextMeasure> measure;
    DrawPass pass{art};
    Color clear;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<SdlRenderer> renderer;
    std::unique_ptr<SdlAudioDevice> audio;
    std::unique_ptr<Game> game;
    std::unique_ptr<SdlInput> input;
    DrawList list;
    KeptFrame kept;
    double lastMs = -1;
    int fontsSeen = 0; // FontLocator::FontsArrived() as of the last frame
    bool gestured = false;
    bool presented = false;
};
