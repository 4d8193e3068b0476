#include "app/DesktopApp.h"

#include "app/Game.h"
#include "app/Options.h"
#include "art/GameArt.h"
#include "art/Palette.h"
#include "platform/DrawPass.h"
#include "platform/KeptFrame.h"
#include "platform/Log.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/sdl/WarmHeap.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <future>
#include <iostream>
#include <memory>
#include <thread>

namespace {
std::uint64_t MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::uint64_t>(now.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(now.tv_nsec);
}

// Waits out the rest of the frame's share of the display's period. With vsync the present
// has already waited, so this costs nothing; without it the loop would spin a core.
void Pace(Uint64 frameStart, double period) {
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    for (;;) {
        const double spent =
            static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
        const double left = period - spent;
        if (left <= 0.0005) {
            return;
        }
        SDL_Delay(left > 0.002 ? static_cast<Uint32>((left - 0.001) * 1000) : 0);
    }
}

// The game reads no typed text, so the input method SDL opens with its video needs no
// compose table, and parsing the system's (thousands of lines) is a tenth of the way to
// the first frame. An empty one is named while the window opens, unless the player names
// their own. Other threads must not read the environment while it changes: this is set
// before any starts and undone once they are joined, before the sound thread starts or a
// browser inherits it.
class NoComposeTable {
public:
    NoComposeTable() : named(std::getenv("XCOMPOSEFILE") == nullptr) {
        if (named) {
            ::setenv("XCOMPOSEFILE", "/dev/null", 0);
        }
    }
    ~NoComposeTable() { Undo(); }
    NoComposeTable(const NoComposeTable&) = delete;
    NoComposeTable& operator=(const NoComposeTable&) = delete;
    void Undo() {
        if (named) {
            ::unsetenv("XCOMPOSEFILE");
            named = false;
        }
    }

private:
    bool named;
};
} // namespace

int DesktopApp::Run(const Options& options, std::function<Prepared()> prepare) {
    // Beside the window: the preparation, then the game (its sounds take a while to
    // synthesise) and the shapes of its first frame, rasterised over a few cores; none of it
    // touches SDL. The audio device is opened once the window is up, also aside, and joins
    // the game when ready: until then, and without one, the frame loop keeps the players'
    // time.
    NoComposeTable noCompose;
    // Faulted in while the window opens, for the first atlas pages.
    WarmHeap warm(24u << 20);
    ArtRegistry art;
    GameArt::AddTo(art);
    DrawPass pass(art);
    pass.backdrop = "background";
    struct Built {
        std::unique_ptr<Game> game;
        int failure = 0;
        std::vector<ShapeCache::Raster> shapes;
    };
    auto building = std::async(std::launch::async, [&] {
        Built built;
        Prepared prepared = prepare();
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
    });
    auto locating = std::async(std::launch::async, [&options] {
        return options.font.empty() ? FontLocator::Find() : options.font;
    });

    std::unique_ptr<SdlWindow> window;
    std::string displayError;
    try {
        SdlWindow::Settings settings;
        settings.width = options.width;
        settings.height = options.height;
        settings.fullscreen = options.fullscreen;
        settings.hidden = true; // shown once the game is there to draw
        window = std::make_unique<SdlWindow>(settings);
    } catch (const DisplayError& error) {
        displayError = error.what();
    }
    Built built = building.get();
    const std::string fontPath = locating.get();
    noCompose.Undo();
    if (built.failure != 0) {
        return built.failure;
    }
    if (window == nullptr) {
        std::cerr << "letterwheel: " << displayError << '\n';
        return 1;
    }
    if (!window->OpenGlFailure().empty()) {
        std::cerr << "letterwheel: no OpenGL (" << window->OpenGlFailure()
                  << "); drawing with the software renderer\n";
    }
    if (fontPath.empty()) {
        std::cerr << "letterwheel: no font found: install fonts-dejavu-core or pass --font PATH\n";
        return 1;
    }
    warm.Release();
    std::unique_ptr<SdlRenderer> renderer;
    try {
        renderer = std::make_unique<SdlRenderer>(window->Renderer(), fontPath);
    } catch (const FontError& error) {
        std::cerr << "letterwheel: " << error.what() << '\n';
        return 1;
    }
    const Color clear = Palette::indigo;
    renderer->Preload(built.shapes, clear);
    SDL_ShowWindow(window->Window());

    auto opening =
        std::async(std::launch::async, [] { return std::make_unique<SdlAudioDevice>(); });
    std::unique_ptr<SdlAudioDevice> audio;
    const std::unique_ptr<Game> owned = std::move(built.game);
    Game& game = *owned;
    Runtime& rt = game.runtime();

    DrawList list;
    SdlInput input(window->Window(), rt.camera);

    const double period = 1.0 / std::max(30, window->RefreshRate());
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    float seconds = static_cast<float>(period);
    int shown = 0; // frames the window showed, drawn or kept from the one before
    bool presented = false;
    KeptFrame kept;
    for (;;) {
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        game.Frame(seconds, input);
        if (audio == nullptr &&
            opening.wait_for(std::chrono::seconds(0)) == std::future_status::ready) {
            audio = opening.get();
            if (audio->Open()) {
                audio->Connect(&rt.mixer);
            } else {
                std::cerr << "letterwheel: no audio device (" << audio->Error()
                          << "); playing without sound\n";
            }
        }
        if (audio == nullptr || !audio->Open()) {
            rt.mixer.Advance(seconds);
        }
        if (input.QuitRequested() || game.appServices().QuitRequested()) {
            break;
        }
        if (input.Resized()) {
            renderer->Resized();
            kept.Forget();
        }
        if (input.Exposed()) {
            kept.Forget();
        }
        const bool minimised = (SDL_GetWindowFlags(window->Window()) & SDL_WINDOW_MINIMIZED) != 0;
        if (!minimised) {
            pass.Build(rt.root, rt.camera, list);
            // Nothing moved: the window still shows this frame, and the present's wait for
            // the display is left to the pacing.
            if (!kept.Unchanged(list)) {
                renderer->Render(list, clear);
                SDL_RenderPresent(window->Renderer());
                if (!presented && options.frames > 0) {
                    std::printf("first frame at %llu\n",
                                static_cast<unsigned long long>(MonotonicNanoseconds()));
                    std::fflush(stdout);
                }
                presented = true;
            }
            ++shown;
        }
        if (options.frames > 0 && shown >= options.frames) {
            break;
        }
        Pace(frameStart, minimised ? 0.05 : period);
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stall (a dragged window, a debugger) must not fast-forward the game's tweens.
        seconds = static_cast<float>(std::min(0.1, static_cast<double>(now - last) / frequency));
        last = now;
    }
    if (audio == nullptr) {
        audio = opening.get();
    }
    audio->Disconnect();
    Log::Write("window closed");
    return 0;
}
