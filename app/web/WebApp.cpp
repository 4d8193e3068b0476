/*
 * Runs one game on the page's canvas. Init builds the window, text measure, game, input and
 * renderer in that order, since the later ones use the earlier, and must succeed before Frame,
 * which uses them unchecked. Each Frame advances the game and its sound, drops what a resize or a
 * new font made stale, builds the draw list and presents it only when it changed.
 */
#include "app/web/WebApp.h"

#include "app/ScriptRunner.h"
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
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>
#include <sstream>

namespace {
// A frame after the tab slept (or the first) counts as one of a sixtieth: the game never
// jumps ahead by the time the page was hidden.
constexpr double kLongestFrameMs = 100;

EM_JS(void, lw_first_frame_shown, (), {
    if (Module.lwFirstFrame) {
        Module.lwFirstFrame();
    }
});
} // namespace

WebApp::WebApp() : clear(Palette::indigo) {}

WebApp::~WebApp() {
    // Members are destroyed in reverse order, so the game, whose mixer the device is connected to,
    // goes before the device. Disconnecting first keeps the device off a mixer that is gone.
    if (audio != nullptr) {
        audio->Disconnect();
    }
}

bool WebApp::Init(Game::Setup setup, const std::string& fontPath, std::string& error) {
    GameArt::AddTo(art);
    pass.backdrop = "background";
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    try {
        SdlWindow::Settings settings;
        // A canvas not laid out yet measures 0, and the window gets at least one pixel.
        settings.width = std::max(1, static_cast<int>(cssW));
        settings.height = std::max(1, static_cast<int>(cssH));
        window = std::make_unique<SdlWindow>(settings);
    } catch (const DisplayError& failure) {
        error = failure.what();
        return false;
    }
    measure = std::make_unique<TtfTextMeasure>(fontPath);
    pass.measure = measure.get();
    int w = 0, h = 0;
    window->PixelSize(w, h);
    // The game is laid out in drawable pixels, not the CSS pixels used for the window, so the
    // caller's screenSize is replaced. This has to come before setup is moved into the game.
    setup.screenSize = {static_cast<float>(w), static_cast<float>(h)};
    setup.audioDevice = true;
    game = std::make_unique<Game>(std::move(setup));
    input = std::make_unique<SdlInput>(window->Window(), game->runtime().camera);
    // The first frame's shapes and glyphs, on this thread like everything else.
    DrawList first;
    pass.Build(game->runtime().root, game->runtime().camera, first);
    try {
        SdlRenderer::Prepared prepared = SdlRenderer::Prepare(first, fontPath, 1);
        renderer = std::make_unique<SdlRenderer>(window->Renderer(), prepared);
        renderer->Preload(clear);
        // The page never holds a frame: the first one's pictures go up before it.
        renderer->PutUpMadeAhead();
    } catch (const FontError& failure) {
        error = failure.what();
        return false;
    }
    return true;
}

float WebApp::PixelRatio() const {
    int points = 0, pointsH = 0, pixels = 0, pixelsH = 0;
    SDL_GetWindowSize(window->Window(), &points, &pointsH);
    window->PixelSize(pixels, pixelsH);
    return points > 0 ? static_cast<float>(pixels) / static_cast<float>(points) : 1.0f;
}

void WebApp::Frame(double nowMs) {
    // The first frame counts as a sixtieth of a second, a gap of 5 s as 0.1 s, and a clock that
    // steps back as nothing. The rest of a long gap is dropped, not made up later.
    const double elapsed =
        lastMs < 0 ? 1000.0 / 60 : std::clamp(nowMs - lastMs, 0.0, kLongestFrameMs);
    lastMs = nowMs;
    const auto seconds = static_cast<float>(elapsed / 1000);
    game->Frame(seconds, *input);
    KeepSound(seconds);
    if (input->Resized()) {
        renderer->Resized();
        kept.Forget();
    }
    if (input->Exposed()) {
        kept.Forget();
    }
    if (const int fonts = FontLocator::FontsArrived(); fonts != fontsSeen) {
        // Another script's font came: what was drawn without it is set again.
        fontsSeen = fonts;
        // The list may be the same as before the font came, so the kept frame is forgotten along
        // with the glyphs, measures and fits.
        renderer->Glyphs().ForgetMissingFonts();
        measure->ForgetMissingFonts();
        pass.ForgetFits();
        kept.Forget();
    }
    Runtime& rt = game->runtime();
    pass.Build(rt.root, rt.camera, list);
    if (kept.Unchanged(list)) {
        return;
    }
    renderer->Render(list, clear);
    SDL_RenderPresent(window->Renderer());
    if (!presented) {
        presented = true;
        lw_first_frame_shown();
    }
}

void WebApp::KeepSound(float seconds) {
    // The device is made once: audio stays set even when opening failed, so the failure is logged
    // a single time. Until a device is open, the mixer is advanced below by the frame's own time.
    if (audio == nullptr && gestured) {
        audio = std::make_unique<SdlAudioDevice>();
        if (audio->Open()) {
            audio->Connect(&game->runtime().mixer);
        } else {
            Log::Write("no audio device (" + audio->Error() + "); playing without sound");
        }
    }
    if (audio == nullptr || !audio->Open()) {
        game->runtime().mixer.Advance(seconds);
    }
}

std::string WebApp::Dump() {
    if (game == nullptr) {
        return "null";
    }
    std::ostringstream out;
    ScriptRunner runner(*game, out);
    runner.Dump();
    nlohmann::json dump = nlohmann::json::parse(out.str());
    // Controls are dumped in drawable pixels; at a ratio of 3 a side of 390 becomes 130.
    const float ratio = PixelRatio();
    for (auto& [name, rect] : dump["controls"].items()) {
        for (auto& side : rect) {
            side = side.get<double>() / ratio;
        }
    }
    return dump.dump();
}
