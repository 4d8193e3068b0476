// The desktop house adverts' share of a frame: their step and the pointer's stack with them on
// top, with the banner on screen, and with an interstitial covering the screen over it (its
// nodes laid out every frame, the held pointer its own).
#include "art/HouseAdViews.h"
#include "platform/Camera.h"
#include "platform/HouseAdSdk.h"
#include "platform/InputState.h"
#include "platform/MainThreadAdSdk.h"
#include "platform/MainThreadQueue.h"
#include "platform/Node.h"
#include "platform/PointerArbiter.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <thread>

namespace {
// Runs bare frames until done() holds, draining the queue before each step as the measured loop
// does. The step gets a time of 0, so no frame time is added while waiting. After five seconds it
// returns even if done() is still false, so a load that never reports cannot hang the bench.
template <typename Done> void FrameUntil(HouseAdSdk& house, MainThreadQueue& queue, Done done) {
    Camera camera;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
        queue.Drain();
        house.Step(camera, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void BM_HouseAdsStep(benchmark::State& state) {
    const bool interstitialUp = state.range(0) != 0;
    Node root("root");
    MainThreadQueue queue;
    HouseAdSdk house(std::make_unique<HouseAdViews>(root), {1, 0, 5, 1});
    MainThreadAdSdk sdk(house, queue);
    auto banner = sdk.CreateBanner("b", AdSize::Banner(), AdPosition::Bottom);
    auto interstitial = sdk.CreateInterstitial("i");
    int loaded = 0;
    banner->OnAdLoaded.Subscribe([&] { ++loaded; });
    interstitial->OnAdLoaded.Subscribe([&] { ++loaded; });
    banner->LoadAd(AdRequest::Builder().Build());
    interstitial->LoadAd(AdRequest::Builder().Build());
    // Both adverts must have loaded before the interstitial is shown and timing starts.
    FrameUntil(house, queue, [&] { return loaded == 2; });
    if (interstitialUp) {
        interstitial->Show();
    }
    InputState input;
    // The pointer stays held at one spot, so each measured frame has a press for the arbiter to
    // handle.
    input.pointerHeld = true;
    input.pointerScreen = {270, 480};
    Camera camera;
    PointerArbiter pointer(input, camera);
    pointer.Add(house);
    // Read after loading and showing, so that the setup's allocations stay out of the figure.
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        queue.Drain();
        house.Step(camera, 1.0f / 60.0f);
        pointer.Step(1.0f / 60.0f);
        benchmark::DoNotOptimize(pointer.Capturer());
    }
    // kAvgIterations divides by the iteration count: 600 allocations over 300 frames report as 2.
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocation_counter::Count() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_HouseAdsStep)->Arg(0)->Arg(1)->ArgName("interstitial")->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
