// One frame of the run time over a scene of 2,000 nodes with 500 tweens running, with the
// pointer dragging: the frame loop's fixed cost before any game logic.
#include "app/Game.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace {
// Measures the steady cost of a game frame: a synthetic scene is filled with nodes and endless
// tweens, frames are run to settle it, and only then do timing and allocation counting begin. The
// pointer repeats a 120-poll gesture: pressed at 0, released at 119, with x going from 100 to 338.
struct DraggingPointer final : IInputSource {
    int frame = 0;
    void Poll(InputState& state) override {
        state.pointerWentDown = frame % 120 == 0;
        state.pointerHeld = frame % 120 != 119;
        state.pointerWentUp = frame % 120 == 119;
        state.pointerScreen = {100.0f + static_cast<float>(frame % 120) * 2.0f, 500.0f};
        ++frame;
    }
};

// Parents are stored before their tiles, so indices 0, 50, 100 and so on are groups: 40 * (1 + 49)
// = 2,000 entries.
void BuildScene(Runtime& rt, std::vector<Node*>& nodes) {
    for (int group = 0; group < 40; ++group) {
        Node* parent = rt.root.AddChild("group" + std::to_string(group));
        nodes.push_back(parent);
        for (int i = 0; i < 49; ++i) {
            Node* node = parent->AddChild("tile" + std::to_string(i));
            // A 7 by 7 grid from -2 to 1.6 on both axes, the same local coordinates in every
            // group.
            node->position = {static_cast<float>(i % 7) * 0.6f - 2, static_cast<float>(i / 7) * 0.6f - 2, 0};
            node->sprite = Sprite{"tile", {0.5f, 0.5f}, false, true};
            node->hitArea = HitArea{{0.5f, 0.5f}, {0, 0}, true, "char"};
            nodes.push_back(node);
        }
    }
}

void BM_Frame2000Nodes500Tweens(benchmark::State& state) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    Game game(std::move(setup));
    Runtime& rt = game.runtime();
    std::vector<Node*> nodes;
    BuildScene(rt, nodes);
    for (int i = 0; i < 500; ++i) {
        // The index is odd and groups sit at multiples of 50, so each tween gets its own tile; the
        // last is 499 * 4 + 1 = 1997.
        Node* node = nodes[static_cast<std::size_t>(i * 4 + 1)];
        // Durations run from 0.5 to 0.999 s, so the tweens do not all turn round on the same
        // frame.
        rt.tweener.Move(node, node->position + Vec3{0.3f, 0.2f, 0}, 0.5f + 0.001f * static_cast<float>(i), Ease::OutQuad)
            .SetLoops(-1, LoopType::Yoyo);
    }
    DraggingPointer pointer;
    // Two whole pointer gestures, four seconds of game time.
    for (int warm = 0; warm < 240; ++warm) {
        game.Frame(1.0f / 60.0f, pointer);
    }
    // Read after the warm-up, so set-up allocations stay out of the average.
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        game.Frame(1.0f / 60.0f, pointer);
    }
    // The vector leaves out the root, hence the one added.
    state.counters["nodes"] = static_cast<double>(nodes.size() + 1);
    state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocation_counter::Count() - before),
                                                        benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Frame2000Nodes500Tweens)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
