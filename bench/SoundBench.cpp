// The game's clips as they are made when first played, on the thread that plays them: the
// slowest of them must stay well inside a frame. Each is made afresh every iteration.
#include "app/GameSounds.h"

#include <benchmark/benchmark.h>

namespace {
void BM_MakeEffectOnFirstPlay(benchmark::State& state) {
    const auto effect = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        GameSounds sounds(44100, GameSounds::Making::WhenPlayed);
        const AudioClip* clip = sounds.Effects().at(effect);
        state.ResumeTiming();
        sounds.Make(clip);
        benchmark::DoNotOptimize(clip->samples.data());
    }
    state.SetLabel(GameSounds(44100, GameSounds::Making::WhenPlayed).Effects().at(effect)->name);
}
BENCHMARK(BM_MakeEffectOnFirstPlay)
    ->DenseRange(0, GameSounds::kEffectCount - 1)
    ->Unit(benchmark::kMillisecond);

// Every clip at once, as start-up made them before.
void BM_MakeEveryClipAtOnce(benchmark::State& state) {
    for (auto _ : state) {
        const GameSounds sounds(44100);
        benchmark::DoNotOptimize(sounds.Music().front()->samples.data());
    }
}
BENCHMARK(BM_MakeEveryClipAtOnce)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
