// What tweens cost: a running tween per frame, starting one, and a screen of short tweens
// that keep ending and restarting. Heap allocations are counted through the global
// operator new, so "allocs_per_..." shows whether the pools are really warm.
#include "platform/Tweener.h"

#include <atomic>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

namespace {
std::atomic<std::size_t> allocations{0};
}

// Not inlined: GCC would otherwise see malloc and free meet operator new and delete, and warn.
[[gnu::noinline]] void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size == 0 ? 1 : size)) {
        return p;
    }
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kEaseCount = static_cast<int>(Ease::OutBounce) + 1;

// Nodes made as the game makes them: children of one parent, each allocated on its own.
struct Nodes {
    std::unique_ptr<Node> parent = std::make_unique<Node>("parent");
    std::vector<Node*> list;
    Node* operator[](std::size_t i) const { return list[i]; }
    auto begin() const { return list.begin(); }
    auto end() const { return list.end(); }
};

Nodes MakeNodes(int count) {
    Nodes nodes;
    nodes.list.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        nodes.list.push_back(nodes.parent->AddChild(std::string{}));
    }
    return nodes;
}

benchmark::Counter PerItem(int itemsPerIteration) {
    return benchmark::Counter(itemsPerIteration, benchmark::Counter::kIsIterationInvariantRate |
                                                     benchmark::Counter::kInvert);
}

Nodes MakeNodesWithTweens(Tweener& tweener, int count, bool mixedEases, float seconds, int loops) {
    auto nodes = MakeNodes(count);
    for (int i = 0; i < count; ++i) {
        const Ease ease = mixedEases ? static_cast<Ease>(i % kEaseCount) : Ease::OutQuad;
        // Lengths differ so that loop turns are spread over the frames.
        tweener
            .Move(nodes[static_cast<std::size_t>(i)], {i * 0.001f, 1, 0},
                  seconds + (i % 97) * 0.01f, ease)
            .SetLoops(loops, LoopType::Yoyo);
    }
    tweener.Update(kFrame); // first steps take the start values
    return nodes;
}

void ReportFrames(benchmark::State& state, int tweens, std::size_t allocated) {
    state.counters["per_tween"] = PerItem(tweens);
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}

// range(0) node moves running at once, so long that hardly any turns while measured: the
// bare cost of a running tween per frame. range(1) = 1 spreads them over every curve.
void BM_RunningTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const bool mixedEases = state.range(1) != 0;
    Tweener tweener;
    const auto nodes = MakeNodesWithTweens(tweener, count, mixedEases, 100, -1);
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        tweener.Update(kFrame);
    }
    ReportFrames(state, count, allocations.load() - before);
    state.SetLabel(mixedEases ? "all eases" : "OutQuad");
}
BENCHMARK(BM_RunningTweens)
    ->Args({1000, 0})
    ->Args({64000, 0})
    ->Args({64000, 1})
    ->Unit(benchmark::kMicrosecond);

// Endless yoyos of 1 to 2 s: about one tween in a hundred turns each frame.
void BM_LoopingTweens(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    Tweener tweener;
    const auto nodes = MakeNodesWithTweens(tweener, count, false, 1, -1);
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        tweener.Update(kFrame);
    }
    ReportFrames(state, count, allocations.load() - before);
}
BENCHMARK(BM_LoopingTweens)->Arg(1000)->Arg(64000)->Unit(benchmark::kMicrosecond);

// No tweener: only writing the position of the same nodes once a frame. What is left of a
// running tween's cost once this is taken away is the tweener's own.
void BM_NodeWriteFloor(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    const auto nodes = MakeNodes(count);
    float x = 0;
    for (auto _ : state) {
        x += 0.001f;
        for (Node* node : nodes) {
            node->position = {x, 1, 0};
        }
        benchmark::ClobberMemory();
    }
    state.counters["per_tween"] = PerItem(count);
}
BENCHMARK(BM_NodeWriteFloor)->Arg(1000)->Arg(64000)->Unit(benchmark::kMicrosecond);

enum class StartKind { Move, MoveWithOptions, DelayedCall };

// Starts a batch of tweens into warm pools; the KillAll between batches is not timed.
// range(1) is how many nodes (a power of two) the batch goes round: a few stay in the cache,
// as a node that the game has just touched would; thousands do not.
void BM_StartTweens(benchmark::State& state) {
    constexpr int kBatch = 4096;
    const auto kind = static_cast<StartKind>(state.range(0));
    const auto nodeCount = static_cast<int>(state.range(1));
    auto nodes = MakeNodes(nodeCount);
    Tweener tweener;
    int completions = 0;
    const auto startBatch = [&] {
        for (int i = 0; i < kBatch; ++i) {
            Node* node = nodes[static_cast<std::size_t>(i & (nodeCount - 1))];
            switch (kind) {
            case StartKind::Move:
                tweener.Move(node, {1, 2, 0}, 0.3f);
                break;
            case StartKind::MoveWithOptions:
                tweener.Move(node, {1, 2, 0}, 0.3f)
                    .SetEase(Ease::OutBack)
                    .SetDelay(0.1f)
                    .OnComplete([&completions, i] { completions += i; });
                break;
            case StartKind::DelayedCall:
                tweener.After(0.5f, [&completions, i] { completions += i; });
                break;
            }
        }
    };
    startBatch();
    tweener.KillAll();

    // Timed by hand: pausing the benchmark's own clock around KillAll reads the process's
    // CPU time twice a batch, which would add half a nanosecond to every start.
    std::size_t allocated = 0;
    for (auto _ : state) {
        const std::size_t before = allocations.load();
        const auto started = std::chrono::steady_clock::now();
        startBatch();
        const auto ended = std::chrono::steady_clock::now();
        allocated += allocations.load() - before;
        state.SetIterationTime(std::chrono::duration<double>(ended - started).count());
        tweener.KillAll();
    }
    benchmark::DoNotOptimize(completions);
    state.counters["per_start"] = PerItem(kBatch);
    state.counters["allocs_per_start"] =
        static_cast<double>(allocated) / (static_cast<double>(state.iterations()) * kBatch);
    const char* labels[] = {"Move", "Move + ease, delay, completion", "After"};
    state.SetLabel(labels[state.range(0)]);
}
BENCHMARK(BM_StartTweens)->ArgsProduct({{0, 1, 2}, {16, 4096}})->UseManualTime();

// A busy screen in steady state: short tweens and delayed calls that restart themselves
// from their completions, so records are freed, reused and compacted every frame.
class Churn {
public:
    explicit Churn(int count) : nodes(MakeNodes(count)) {
        for (int i = 0; i < count; ++i) {
            Start(i);
        }
    }
    void Frame() { tweener.Update(kFrame); }

private:
    void Start(int i) {
        const float seconds = 0.1f + static_cast<float>(i % 20) * 0.01f;
        if (i % 4 == 0) {
            tweener.After(seconds, [this, i] { Start(i); });
            return;
        }
        tweener.Move(nodes[static_cast<std::size_t>(i)], {1, 1, 0}, seconds, Ease::OutBack)
            .OnComplete([this, i] { Start(i); });
    }

    Nodes nodes;
    Tweener tweener;
};

void BM_ChurningTweens(benchmark::State& state) {
    Churn churn(static_cast<int>(state.range(0)));
    // A minute of play first: the pools grow to the most that is ever alive at once.
    for (int i = 0; i < 3600; ++i) {
        churn.Frame();
    }
    const std::size_t before = allocations.load();
    for (auto _ : state) {
        churn.Frame();
    }
    const std::size_t allocated = allocations.load() - before;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChurningTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
