// A whole frame at 1080 x 1920 without vsync: the scene pass, the renderer and the present,
// over a representative board (60 rounded tiles, 8 circles, 40 glyphs, the gradient
// background). Software renderer on SDL's dummy driver, and the OpenGL renderer when a
// display is there (run under tests/platform/sdl/with-xvfb). The language list adds the
// settings drop-down's twelve names over it, five of them in scripts the typeface lacks.
#include "platform/DrawPass.h"
#include "platform/GameArt.h"
#include "platform/Palette.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace {
Node* Add(Node& parent, const std::string& image, Vec2 at, Vec2 size) {
    Node* n = parent.AddChild(image);
    n->position = {at.x, at.y, 0};
    n->sprite = Sprite{image, size};
    return n;
}

void Label(Node& parent, std::string text, float size, Color color) {
    Node* n = parent.AddChild("label");
    n->text = Text{std::move(text), size, TextAlign::Center, color};
}

void BuildBoard(Node& root) {
    const char* letters = "WHEELSPUZZLEGAMEBOARDXYZ";
    int glyphs = 0;
    for (int i = 0; i < 60; ++i) {
        const Vec2 at{-2.4f + static_cast<float>(i % 8) * 0.62f,
                      4.0f - static_cast<float>(i / 8) * 0.62f};
        Node* cell = Add(root, i % 5 == 0 ? "cell/coin" : "cell", at, {0.56f, 0.56f});
        if (i % 2 == 0 && glyphs < 30) {
            Node* face = Add(*cell, "tile/square", {}, {0.56f, 0.56f});
            Label(*face, std::string(1, letters[glyphs % 24]), 0.36f, Palette::ink);
            ++glyphs;
        }
    }
    Add(root, "wheel/disc", {0, -2.4f}, {3.2f, 3.2f});
    for (int i = 0; i < 7; ++i) {
        const float a = static_cast<float>(i) * 0.8976f;
        Node* tile = Add(root, i < 3 ? "tile/selected" : "tile",
                         {1.05f * std::cos(a), -2.4f + 1.05f * std::sin(a)}, {0.8f, 0.8f});
        Label(*tile, std::string(1, letters[i]), 0.5f, i < 3 ? Palette::paper : Palette::ink);
    }
    Add(root, "button/hint", {2.2f, -2.5f}, {0.8f, 0.8f}); // the eighth circle
    Node* title = Add(root, "coin/counter", {1.4f, 4.5f}, {1.4f, 0.5f});
    Label(*title, "340", 0.34f, Palette::paper);
}

void BuildLanguages(Node& root) {
    const char* names[] = {"English",  "简体中文",  "繁體中文", "Deutsch",
                           "日本語",   "हिन्दी",     "Italiano", "한국어",
                           "Français", "Português", "Español",  "Tiếng Việt"};
    for (int k = 0; k < 12; ++k) {
        Node* item = Add(
            root, "button/pill/light",
            {-0.98f + static_cast<float>(k % 2) * 1.96f, 1.3f - static_cast<float>(k / 2) * 0.52f},
            {1.9f, 0.46f});
        Label(*item, names[k], 0.2f, Palette::ink);
    }
}

void RenderFrames(benchmark::State& state, bool software, bool languages = false) {
    if (!software && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under tests/platform/sdl/with-xvfb");
        return;
    }
    if (software) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    } else {
        ::unsetenv("SDL_VIDEODRIVER");
    }
    SdlWindow::Settings settings;
    settings.width = 1080;
    settings.height = 1920;
    settings.vsync = false;
    settings.software = software;
    SdlWindow window(settings);
    SdlRenderer renderer(window.Renderer(), FontLocator::Find());
    ArtRegistry art;
    GameArt::AddTo(art);
    DrawPass pass(art);
    pass.backdrop = "background";
    Camera camera;
    camera.screenSize = {1080, 1920};
    Node root("root");
    BuildBoard(root);
    if (languages) {
        BuildLanguages(root);
    }
    DrawList list;
    auto frame = [&] {
        pass.Build(root, camera, list);
        renderer.Render(list, Palette::indigo);
        SDL_RenderPresent(window.Renderer());
        if (!software) {
            // A GPU frame is done only once its pixels are; reading one waits for that.
            std::uint32_t pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(window.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        }
    };
    for (int warm = 0; warm < 5; ++warm) {
        frame();
    }
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        frame();
    }
    state.counters["primitives"] = static_cast<double>(list.Size());
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocation_counter::Count() - before),
                           benchmark::Counter::kAvgIterations);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.Renderer(), &info);
    state.SetLabel(info.name);
}

void BM_Frame1080x1920Software(benchmark::State& state) {
    RenderFrames(state, true);
}
void BM_Frame1080x1920OpenGL(benchmark::State& state) {
    RenderFrames(state, false);
}
void BM_LanguageList1080x1920Software(benchmark::State& state) {
    RenderFrames(state, true, true);
}
BENCHMARK(BM_Frame1080x1920Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageList1080x1920Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1080x1920OpenGL)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
