#include "app/DesktopApp.h"

#include "app/NoComposeTable.h"
#include "art/GameArt.h"
#include "art/Palette.h"
#include "platform/Log.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/ShapeRaster.h"

#include <SDL.h>
#include <algorithm>
#include <iostream>
#include <optional>

namespace {
// The game, the font's measure and what its first frame needs made, or why they are not.
struct Built {
    std::unique_ptr<Game> game;
    int failure = 0;      // the exit status of a failed preparation, already reported
    std::string fontPath; // empty: none was found
    std::string fontError;
    std::unique_ptr<TtfTextMeasure> measure;
    std::optional<SdlRenderer::Prepared> first;
};

// Beside the window: none of it touches SDL's video. The game is built while the font is
// looked for, then its first frame is laid out with the font's widths and its shapes and
// glyphs are rasterised (the shapes over a few cores).
Built BuildGame(const std::function<DesktopApp::Prepared()>& prepare,
                std::future<std::string>& locating, DrawPass& pass, const Options& options) {
    Built built;
    DesktopApp::Prepared prepared = prepare();
    if (prepared.failure != 0) {
        built.failure = prepared.failure;
        return built;
    }
    prepared.setup.audioDevice = true;
    built.game = std::make_unique<Game>(std::move(prepared.setup));
    built.fontPath = locating.get();
    if (built.fontPath.empty()) {
        return built;
    }
    built.measure = std::make_unique<TtfTextMeasure>(built.fontPath);
    pass.measure = built.measure.get();
    Camera camera = built.game->runtime().camera;
    camera.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    DrawList first;
    pass.Build(built.game->runtime().root, camera, first);
    try {
        built.first.emplace(SdlRenderer::Prepare(first, built.fontPath, ShapeRaster::Cores()));
    } catch (const FontError& error) {
        built.fontError = error.what();
    }
    return built;
}

// Null when there is no display; `error` says why.
std::unique_ptr<SdlWindow> OpenHiddenWindow(const Options& options, std::string& error) {
    try {
        SdlWindow::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.fullscreen = options.fullscreen;
        settings.hidden = true; // shown once the game is there to draw
        return std::make_unique<SdlWindow>(settings);
    } catch (const DisplayError& failure) {
        error = failure.what();
        return nullptr;
    }
}
} // namespace

DesktopApp::DesktopApp(const Options& options) : options(options), clear(Palette::indigo) {}

DesktopApp::~DesktopApp() {
    // Left without a Quit: the sound thread lets go of the mixer before the game goes.
    if (audio != nullptr) {
        audio->Disconnect();
    }
}

int DesktopApp::Run(const Options& options, std::function<Prepared()> prepare) {
    DesktopApp app(options);
    if (const int failure = app.Init(std::move(prepare)); failure != 0) {
        return failure;
    }
    while (app.Iterate()) {
    }
    return app.Quit();
}

int DesktopApp::Init(std::function<Prepared()> prepare) {
    // Beside the window: the font looked for, the preparation, the game, and what its first
    // frame needs made (BuildGame), so that once the window is up there is little left to do
    // before the frame is shown. The audio device is opened once the window is up, also
    // aside, and joins the game when ready (Iterate). Everything opens into locals and
    // becomes the app's only when all of it did, so a failure closes the game, then the
    // window, as it returns.
    NoComposeTable noCompose;
    GameArt::AddTo(art);
    pass.backdrop = "background";
    auto locating = std::async(std::launch::async, [this] {
        return options.font.empty() ? FontLocator::Find() : options.font;
    });
    auto building =
        std::async(std::launch::async, [&] { return BuildGame(prepare, locating, pass, options); });

    std::string displayError;
    std::unique_ptr<SdlWindow> opened = OpenHiddenWindow(options, displayError);
    Built built = building.get();
    noCompose.Undo();
    if (built.failure != 0) {
        return built.failure;
    }
    if (opened == nullptr) {
        std::cerr << "letterwheel: " << displayError << '\n';
        return 1;
    }
    if (!opened->OpenGlFailure().empty()) {
        std::cerr << "letterwheel: no OpenGL (" << opened->OpenGlFailure()
                  << "); drawing with the software renderer\n";
    }
    if (built.fontPath.empty()) {
        std::cerr << "letterwheel: no font found: install fonts-dejavu-core or pass --font PATH\n";
        return 1;
    }
    if (!built.first) {
        std::cerr << "letterwheel: " << built.fontError << '\n';
        return 1;
    }
    measure = std::move(built.measure);
    auto drawing = std::make_unique<SdlRenderer>(opened->Renderer(), *built.first);
    drawing->Preload(clear);
    SDL_ShowWindow(opened->Window());

    window = std::move(opened);
    renderer = std::move(drawing);
    opening = std::async(std::launch::async, [] { return std::make_unique<SdlAudioDevice>(); });
    game = std::move(built.game);
    input = std::make_unique<SdlInput>(window->Window(), game->runtime().camera);
    pacer.Start(window->RefreshRate());
    return 0;
}

int DesktopApp::Quit() {
    if (audio == nullptr) {
        audio = opening.get();
    }
    audio->Disconnect();
    Log::Write("window closed");
    input.reset();
    game.reset();
    audio.reset();
    renderer.reset();
    window.reset();
    return 0;
}
