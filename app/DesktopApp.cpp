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

#include <SDL.h>
#include <algorithm>
#include <iostream>
#include <thread>

namespace {
// The game and the shapes of its first frame, or the exit status of a failed preparation.
struct Built {
    std::unique_ptr<Game> game;
    int failure = 0;
    std::vector<ShapeCache::Raster> shapes;
};

// Beside the window: none of it touches SDL. The shapes are rasterised over a few cores.
Built BuildGame(const std::function<DesktopApp::Prepared()>& prepare, DrawPass& pass,
                const Options& options) {
    Built built;
    DesktopApp::Prepared prepared = prepare();
    if (prepared.failure != 0) {
        built.failure = prepared.failure;
        return built;
    }
    prepared.setup.audioDevice = true;
    built.game = std::make_unique<Game>(std::move(prepared.setup));
    Camera camera = built.game->runtime().camera;
    camera.screenSize = {static_cast<float>(options.width), static_cast<float>(options.height)};
    DrawList first;
    pass.Build(built.game->runtime().root, camera, first);
    built.shapes = SdlRenderer::PrepareShapes(
        first, std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u));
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
    // Beside the window: the preparation, then the game (its sounds take a while to
    // synthesise) and the shapes of its first frame. The audio device is opened once the
    // window is up, also aside, and joins the game when ready (Iterate). Everything opens
    // into locals and becomes the app's only when all of it did, so a failure closes the
    // game, then the window, as it returns.
    NoComposeTable noCompose;
    GameArt::AddTo(art);
    pass.backdrop = "background";
    auto building =
        std::async(std::launch::async, [&] { return BuildGame(prepare, pass, options); });
    auto locating = std::async(std::launch::async, [this] {
        return options.font.empty() ? FontLocator::Find() : options.font;
    });

    std::string displayError;
    std::unique_ptr<SdlWindow> opened = OpenHiddenWindow(options, displayError);
    Built built = building.get();
    const std::string fontPath = locating.get();
    measure = std::make_unique<TtfTextMeasure>(fontPath);
    pass.measure = measure.get();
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
    if (fontPath.empty()) {
        std::cerr << "letterwheel: no font found: install fonts-dejavu-core or pass --font PATH\n";
        return 1;
    }
    std::unique_ptr<SdlRenderer> drawing;
    try {
        drawing = std::make_unique<SdlRenderer>(opened->Renderer(), fontPath);
    } catch (const FontError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 1;
    }
    drawing->Preload(built.shapes, clear);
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
