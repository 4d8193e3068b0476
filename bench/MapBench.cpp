// The level map on packs of 10 and 10,000 chapters, on the headless store and on the real
// SQLite store: a scroll notification that moves a row from one edge of the window to the
// other (the worst case: every notification does), one that moves none, and a start of the
// map. The window has the same rows for both packs, so time and memory should be the same.
#include "app/Game.h"
#include "app/MapLayout.h"
#include "levelmap/ChapterController.h"
#include "platform/MemoryKeyValueStore.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "platform/SqliteKeyValueStore.h"
#include "support/AllocationCounter.h"
#include "tests/support/TempDir.h"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <stdexcept>

namespace fs = std::filesystem;

namespace {
// A game on its map with the window in the middle of the pack; the chapters near it are
// played, so filling a row reads all eight of its levels.
struct MapScene {
    MapScene(int chapters, bool sqlite) {
        std::unique_ptr<IKeyValueStore> store;
        if (sqlite) {
            folder = std::make_unique<TempDir>("lw-map-bench");
            auto opened = SqliteKeyValueStore::Open(folder->path / "progress.db");
            if (!opened.store) {
                throw std::runtime_error(opened.error);
            }
            store = std::move(opened.store);
        } else {
            store = std::make_unique<MemoryKeyValueStore>();
        }
        const int middle = chapters > 10 ? chapters / 2 : 0;
        // The last level of the chapter before the first played one opens it.
        store->SetInt("lv" + std::to_string(8 * std::max(1, middle - 20) - 8), 1);
        for (int chapter = std::max(1, middle - 20); chapter <= std::min(chapters, middle + 20);
             ++chapter) {
            // Every level but the seventh: the chapter after is open, this one shows 7/8.
            for (int level = 8 * chapter - 7; level <= 8 * chapter; ++level) {
                store->SetInt("lv" + std::to_string(level), level == 8 * chapter - 1 ? 0 : 1);
            }
        }
        store->SetInt("lastindex", middle);
        Game::Setup setup;
        setup.store = std::move(store);
        setup.levels.data.resize(static_cast<std::size_t>(chapters) * 8);
        game = std::make_unique<Game>(std::move(setup));
    }
    ChapterController& map() { return *game->map().chapters; }
    // Stands the list `offset` world units below the window's start and notifies.
    void ScrollTo(float offset) {
        ScrollView& scroll = *game->map().scroll;
        scroll.content->position.y = scroll.viewportSize.y / 2 + base + offset;
        map().OnScroll();
    }

    std::unique_ptr<TempDir> folder;
    std::unique_ptr<Game> game;
    float base = 0;
};

void Report(benchmark::State& state, MapScene& scene, std::size_t allocations, int moved) {
    state.counters["allocs/notification"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    state.counters["rows moved/notification"] =
        benchmark::Counter(static_cast<double>(moved), benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(scene.map().RowsMade());
}

// Each notification carries the list across a limit: down past the upper one, back up past
// the lower one.
void BM_ScrollNotificationMovingARow(benchmark::State& state) {
    MapScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    ChapterController& map = scene.map();
    scene.base = map.ItemSize * static_cast<float>(map.index) * map.content->scale.y;
    const int start = map.index;
    bool down = false;
    int moved = 0;
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        down = !down;
        scene.ScrollTo(down ? 1.5f : 0.9f);
        moved += map.index != start ? 1 : 0;
        moved += !down && map.index == start ? 1 : 0;
    }
    Report(state, scene, allocation_counter::Count() - before, moved);
}
BENCHMARK(BM_ScrollNotificationMovingARow)
    ->ArgsProduct({{10, 10000}, {0, 1}})
    ->ArgNames({"chapters", "sqlite"})
    ->Unit(benchmark::kMicrosecond);

// Small moves inside the limits: the tests alone.
void BM_ScrollNotificationMovingNothing(benchmark::State& state) {
    MapScene scene(static_cast<int>(state.range(0)), state.range(1) != 0);
    ChapterController& map = scene.map();
    scene.base = map.ItemSize * static_cast<float>(map.index) * map.content->scale.y;
    const int start = map.index;
    bool down = false;
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        down = !down;
        scene.ScrollTo(down ? 0.3f : 0.2f);
    }
    Report(state, scene, allocation_counter::Count() - before, map.index != start ? 1 : 0);
}
BENCHMARK(BM_ScrollNotificationMovingNothing)
    ->ArgsProduct({{10, 10000}, {0, 1}})
    ->ArgNames({"chapters", "sqlite"})
    ->Unit(benchmark::kMicrosecond);

// A start of the map panel: the window rebuilt from the pools and the store.
void BM_MapStart(benchmark::State& state) {
    MapScene scene(static_cast<int>(state.range(0)), false);
    ChapterController& map = scene.map();
    map.Onstart(); // the pools are warm from the game's own start
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        map.Onstart();
    }
    state.counters["allocs/start"] =
        benchmark::Counter(static_cast<double>(allocation_counter::Count() - before),
                           benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(map.RowsMade());
    std::size_t nodes = 0;
    std::function<void(const Node&)> count = [&](const Node& node) {
        ++nodes;
        for (const auto& child : node.Children()) {
            count(*child);
        }
    };
    count(*map.content);
    state.counters["map nodes"] = static_cast<double>(nodes);
}
BENCHMARK(BM_MapStart)->Arg(10)->Arg(10000)->ArgName("chapters")->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
