// A whole frame at 1080 x 1920 without vsync: the scene pass, the renderer and the present,
// over three scenes: the bare backdrop (the floor under any scene, measured in both
// orientations beside a plain 1:1 copy of a full-screen picture), a representative board
// (60 rounded tiles, 8 circles, 40 glyphs, the gradient background) and the real board of
// the game (twelve slots, two found, a word being formed). The language list adds the
// settings drop-down's twelve names over the representative board, five of them in scripts
// the typeface lacks. Software renderer on SDL's dummy driver,
// and the OpenGL renderer when a display is there (run under tests/platform/sdl/with-xvfb).
//
// OpenGL is measured twice: "Finished" reads a pixel back after each present, so the frame
// is timed until the GPU (or llvmpipe) has drawn it; "Pipelined" does not, so successive
// frames overlap as they do in the game's loop, and the time is the frame rate's period.
// Counters split the frame: scene pass, renderer (submission), present, read-back; "ms cpu"
// is the CPU time of all the process's threads a frame, the driver's included.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "art/GameArt.h"
#include "art/Palette.h"
#include "board/BoardController.h"
#include "board/CharObject.h"
#include "platform/DrawPass.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"
#include "support/AllocationCounter.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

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

void BuildRepresentative(Node& root) {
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

// The game's own scene: level 12 of the Xvfb test's board, SIGN and HUMS found, MUS held.
std::unique_ptr<Game> RealBoard(Vec2 screen) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1); // no guide over the board
    setup.seed = 7;
    WordLevel level;
    level.stringData = {"GIN",  "GNU",  "SUN",  "UGH",  "HUMS",  "MUGS",
                        "SHUN", "SIGH", "SIGN", "SING", "USING", "MUSHING"};
    setup.levels.data.push_back(level);
    auto game = std::make_unique<Game>(std::move(setup));
    game->runtime().camera.screenSize = screen;
    game->OpenBoard(1);
    std::ostringstream out;
    ScriptRunner runner(*game, out);
    runner.RunLine("wait 1"); // the board panel fades in
    runner.RunLine("spell SIGN");
    runner.RunLine("spell HUMS");
    runner.RunLine("wait 1.5");
    bool first = true;
    for (char16_t letter : {u'M', u'U', u'S'}) {
        for (const CharObject* tile : game->board().selectableChars) {
            if (tile->data == letter) {
                const Vec2 at = tile->node->WorldPosition();
                runner.RunLine((first ? "down " : "move ") + std::to_string(at.x) + " " +
                               std::to_string(at.y));
                runner.RunLine("frames 2");
                first = false;
            }
        }
    }
    return game;
}

// CPU time of every thread of the process (llvmpipe's among them): the work a frame
// costs, which a busy machine's scheduling moves much less than the frame's wall time.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The GL driver's name ("llvmpipe ..." for Mesa's software rasteriser).
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get != nullptr ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    return name != nullptr ? reinterpret_cast<const char*>(name) : "";
}

enum class Backend { Software, OpenGLFinished, OpenGLPipelined };
enum class Scene { Copy, Backdrop, Representative, Languages, RealBoard };

// A picture of the window's size in its own pixel format, copied unblended: the cheapest
// way to fill the screen, the mark for the backdrop.
SDL_Texture* FullScreenPicture(SDL_Window* window, SDL_Renderer* renderer, int w, int h) {
    Uint32 format = SDL_GetWindowPixelFormat(window);
    if (SDL_BITSPERPIXEL(format) != 32) {
        format = SDL_PIXELFORMAT_ARGB8888;
    }
    SDL_Texture* texture = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        pixels[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
    }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    return texture;
}

void RenderFrames(benchmark::State& state, Backend backend, Scene scene, int width = 1080,
                  int height = 1920) {
    const bool software = backend == Backend::Software;
    if (!software && std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under tests/platform/sdl/with-xvfb");
        return;
    }
    if (software) {
        ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    } else {
        ::unsetenv("SDL_VIDEODRIVER");
    }
    const Vec2 screen{static_cast<float>(width), static_cast<float>(height)};
    SdlWindow::Settings settings;
    settings.width = width;
    settings.height = height;
    settings.vsync = false;
    settings.software = software;
    SdlWindow window(settings);
    SdlRenderer renderer(window.Renderer(), FontLocator::Find());
    ArtRegistry art;
    GameArt::AddTo(art);
    DrawPass pass(art);
    pass.backdrop = "background";
    Camera camera;
    camera.screenSize = screen;
    Node own("root");
    std::unique_ptr<Game> game;
    const Node* root = &own;
    if (scene == Scene::RealBoard) {
        game = RealBoard(screen);
        root = &game->runtime().root;
    } else if (scene != Scene::Backdrop && scene != Scene::Copy) {
        BuildRepresentative(own);
        if (scene == Scene::Languages) {
            BuildLanguages(own);
        }
    }
    SDL_Texture* picture =
        scene == Scene::Copy ? FullScreenPicture(window.Window(), window.Renderer(), width, height)
                             : nullptr;
    DrawList list;
    double seconds[4] = {};
    auto lap = [&seconds](int phase, Clock::time_point& from) {
        const Clock::time_point now = Clock::now();
        seconds[phase] += std::chrono::duration<double>(now - from).count();
        from = now;
    };
    auto frame = [&] {
        Clock::time_point t = Clock::now();
        if (picture != nullptr) {
            lap(0, t);
            SDL_RenderCopy(window.Renderer(), picture, nullptr, nullptr);
            lap(1, t);
        } else {
            pass.Build(*root, camera, list);
            lap(0, t);
            renderer.Render(list, Palette::indigo);
            lap(1, t);
        }
        SDL_RenderPresent(window.Renderer());
        lap(2, t);
        if (backend == Backend::OpenGLFinished) {
            // A GPU frame is done only once its pixels are; reading one waits for that.
            std::uint32_t pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(window.Renderer(), &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        }
        lap(3, t);
    };
    for (int warm = 0; warm < 5; ++warm) {
        frame();
    }
    for (double& s : seconds) {
        s = 0;
    }
    const std::size_t before = allocation_counter::Count();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) {
        frame();
    }
    const double cpu = ProcessCpuSeconds() - cpuBefore;
    const auto perFrame = [&](double s) {
        return benchmark::Counter(s * 1000, benchmark::Counter::kAvgIterations);
    };
    state.counters["primitives"] = static_cast<double>(list.Size());
    state.counters["shapes"] = static_cast<double>(renderer.Shapes().TextureCount());
    state.counters["atlas textures"] = static_cast<double>(renderer.Atlas().Textures());
    state.counters["ms pass"] = perFrame(seconds[0]);
    state.counters["ms render"] = perFrame(seconds[1]);
    state.counters["ms present"] = perFrame(seconds[2]);
    state.counters["ms readback"] = perFrame(seconds[3]);
    state.counters["ms cpu"] = perFrame(cpu);
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocation_counter::Count() - before),
                           benchmark::Counter::kAvgIterations);
    if (picture != nullptr) {
        SDL_DestroyTexture(picture);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(window.Renderer(), &info);
    state.SetLabel(software ? std::string(info.name)
                            : std::string(info.name) + " " + GlRendererName());
}

// The floor: the gradient backdrop and the present, nothing on it; beside it the same frame
// filled by a plain copy of a full-screen picture, the least any backdrop can cost.
void BM_Copy1080x1920Software(benchmark::State& state) {
    RenderFrames(state, Backend::Software, Scene::Copy);
}
void BM_Backdrop1080x1920Software(benchmark::State& state) {
    RenderFrames(state, Backend::Software, Scene::Backdrop);
}
void BM_Copy1920x1080Software(benchmark::State& state) {
    RenderFrames(state, Backend::Software, Scene::Copy, 1920, 1080);
}
void BM_Backdrop1920x1080Software(benchmark::State& state) {
    RenderFrames(state, Backend::Software, Scene::Backdrop, 1920, 1080);
}
void BM_Copy1080x1920OpenGLFinished(benchmark::State& state) {
    RenderFrames(state, Backend::OpenGLFinished, Scene::Copy);
}
void BM_Backdrop1080x1920OpenGLFinished(benchmark::State& state) {
    RenderFrames(state, Backend::OpenGLFinished, Scene::Backdrop);
}
void BM_Frame1080x1920Software(benchmark::State& state) {
    RenderFrames(state, Backend::Software, Scene::Representative);
}
void BM_Frame1080x1920OpenGLFinished(benchmark::State& state) {
    RenderFrames(state, Backend::OpenGLFinished, Scene::Representative);
}
void BM_Frame1080x1920OpenGLPipelined(benchmark::State& state) {
    RenderFrames(state, Backend::OpenGLPipelined, Scene::Representative);
}
void BM_LanguageList1080x1920Software(benchmark::State& state) {
    RenderFrames(state, Backend::Software, Scene::Languages);
}
void BM_RealBoard1080x1920Software(benchmark::State& state) {
    RenderFrames(state, Backend::Software, Scene::RealBoard);
}
void BM_RealBoard1080x1920OpenGLFinished(benchmark::State& state) {
    RenderFrames(state, Backend::OpenGLFinished, Scene::RealBoard);
}
void BM_RealBoard1080x1920OpenGLPipelined(benchmark::State& state) {
    RenderFrames(state, Backend::OpenGLPipelined, Scene::RealBoard);
}
BENCHMARK(BM_Copy1080x1920Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backdrop1080x1920Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy1920x1080Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backdrop1920x1080Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Copy1080x1920OpenGLFinished)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Backdrop1080x1920OpenGLFinished)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1080x1920Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1080x1920OpenGLFinished)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Frame1080x1920OpenGLPipelined)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LanguageList1080x1920Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealBoard1080x1920Software)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealBoard1080x1920OpenGLFinished)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RealBoard1080x1920OpenGLPipelined)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
