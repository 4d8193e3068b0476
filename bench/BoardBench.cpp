// The board's own work: setting up a level, and one frame of a drag across the wheel that
// changes the selection (selection step, preview rebuild, link line).
#include "ads/GoogleAdsManager.h"
#include "app/BoardLayout.h"
#include "app/ControlRegistry.h"
#include "app/GameSounds.h"
#include "board/BoardController.h"
#include "board/BoardServices.h"
#include "board/CharObject.h"
#include "board/InputModule.h"
#include "platform/HeadlessAdSdk.h"
#include "platform/HeadlessAnalytics.h"
#include "platform/HeadlessAppServices.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Runtime.h"
#include "platform/UIControls.h"
#include "progress/DatabaseManager.h"
#include "settings/SoundManger.h"
#include "support/AllocationCounter.h"
#include "ui/UI.h"

#include <benchmark/benchmark.h>

namespace {
// A whole game board on in-memory and headless services. Members are initialised in the order they
// are declared, and later ones take earlier ones as arguments: progress needs rt and levels, ads
// needs the three headless services, and layout needs nearly all of them. Keep that order when
// adding a member.
struct HeadlessBoard {
    Runtime rt{std::make_unique<MemoryKeyValueStore>()};
    LevelDataBase levels;
    DatabaseManager progress{*rt.store, levels};
    GameSounds clips{rt.mixer.SampleRate()};
    SoundManger sounds{rt.mixer, clips.Music(), clips.Effects()};
    UIControls controls{rt.root};
    ControlRegistry registry;
    UI ui{rt.tweener, rt.input, rt.camera};
    InputModule input{rt.camera};
    HeadlessAdSdk adSdk;
    HeadlessAnalytics analytics;
    HeadlessAppServices appServices;
    GoogleAdsManager ads{adSdk, analytics, appServices};
    BoardLayout layout{BoardServices{rt, progress, sounds, ui, ads, input},
                       rt.root.AddChild("boardpanel"), controls, registry};
    BoardController& board = *layout.board;
};

// All fifteen words, bonus words included, can be spelt from the letters of RATTER.
WordLevel TwelveAnswers() {
    WordLevel level;
    level.stringData = {"ARE", "EAR", "ERA",  "RAT",  "TAR",   "TEA",
                        "EAT", "ATE", "RATE", "TEAR", "TREAT", "RATTER"};
    level.stringBonus = {"TAE", "ETA", "TATER"};
    return level;
}

void BM_SetupTwelveAnswerLevel(benchmark::State& state) {
    HeadlessBoard b;
    const WordLevel level = TwelveAnswers();
    b.board.Reset();
    // This first setup runs outside the timed loop, so the iterations measure refilling a used
    // board rather than the first build.
    b.board.SetupBoard(level); // warm the pool
    for (auto _ : state) {
        b.board.Reset();
        b.board.SetupBoard(level);
    }
}
BENCHMARK(BM_SetupTwelveAnswerLevel)->Unit(benchmark::kMicrosecond);

void BM_DragFrameAcrossTheWheel(benchmark::State& state) {
    HeadlessBoard b;
    b.board.Reset();
    b.board.SetupBoard(TwelveAnswers());
    const auto& tiles = b.board.selectableChars;
    std::vector<Vec3> path;
    // Out along every tile, then back one by one: every frame changes the selection.
    for (CharObject* tile : tiles) {
        const Vec2 at = tile->node->WorldPosition();
        path.push_back({at.x, at.y, 0});
    }
    // With 6 tiles the path visits 0 to 5 and then 4 down to 0, 11 points in all. The loop counts
    // on at least one tile, as size() - 1 is unsigned.
    for (std::size_t i = tiles.size() - 1; i > 0; --i) {
        path.push_back(path[i - 1]);
    }
    std::size_t step = 0;
    // One frame: move the pointer, advance the tweens by a sixtieth of a second, then go to the
    // next point, wrapping at the path's end.
    auto frame = [&] {
        b.board.OnMouse(path[step], {}, 0);
        b.rt.tweener.Update(1.0f / 60.0f);
        step = (step + 1) % path.size();
    };
    // Two full passes let buffers and pools grow to their working size before allocations are
    // counted.
    for (std::size_t warm = 0; warm < path.size() * 2; ++warm) {
        frame();
    }
    // Switched off before the count is read, so the mixer's recording does not add to the measured
    // frames.
    b.rt.mixer.SetRecording(false);
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        frame();
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocation_counter::Count() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragFrameAcrossTheWheel)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
