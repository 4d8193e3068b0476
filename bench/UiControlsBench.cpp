// The pointer router over a list of 400 buttons in a scroll view under a popup shell, alone on
// the pointer's stack: the cost of a press (hit test and claim), of a dragging frame, and of an
// idle frame.
#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/InputState.h"
#include "platform/Node.h"
#include "platform/PointerArbiter.h"
#include "platform/ScrollView.h"
#include "platform/UIControls.h"
#include "support/AllocationCounter.h"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
// Builds a scene of 400 list rows plus 32 buttons in closed popups and feeds it made-up pointer
// states through Frame. The benchmarks differ only in the states they send: a press followed by a
// release, a pointer held and moving, or no pointer activity. The click and drag runs also report
// heap allocations per iteration, counted after the scene is built.
struct Scene {
    Scene() : controls(root), pointer(input, camera) {
        pointer.Add(controls);
        Node* viewport = root.AddChild("viewport");
        Node* content = viewport->AddChild("content");
        // The last argument is the content height: 400 rows at a pitch of 0.6 make 240.
        scroll = std::make_unique<ScrollView>(controls, viewport, content, Vec2{5, 8}, 400 * 0.6f);
        for (int k = 0; k < 400; ++k) {
            Node* row = content->AddChild("row" + std::to_string(k));
            // Row centres start half a pitch below the top: row 0 lies at -0.3 and row 399 at
            // -239.7. Rows are 0.5 tall, leaving gaps of 0.1.
            row->position = {0, -0.3f - 0.6f * static_cast<float>(k), 0};
            row->sprite = Sprite{"row", {4.8f, 0.5f}, false, true};
            buttons.push_back(std::make_unique<Button>(controls, row));
        }
        // Popups that are closed, as in the game.
        for (int k = 0; k < 8; ++k) {
            Node* popup = root.AddChild("popup" + std::to_string(k));
            // Switched off at the popup, while its four buttons stay registered with the controls.
            popup->active = false;
            for (int b = 0; b < 4; ++b) {
                Node* node = popup->AddChild("button" + std::to_string(b));
                node->sprite = Sprite{"button", {1, 0.5f}, false, true};
                buttons.push_back(std::make_unique<Button>(controls, node));
            }
        }
    }
    // The pointer fields are set after BeginFrame and before the steps that use them; the arbiter
    // steps ahead of the controls. Callers give world positions, converted here because the input
    // holds screen ones.
    void Frame(bool down, bool held, bool up, Vec2 world) {
        input.BeginFrame();
        input.pointerWentDown = down;
        input.pointerHeld = held;
        input.pointerWentUp = up;
        input.pointerScreen = camera.WorldToScreen(world);
        pointer.Step(1.0f / 60.0f);
        controls.Step(1.0f / 60.0f);
    }

    // Order matters: root, camera and input precede the controls and arbiter built on them, and
    // the scroll view and buttons come last so that they are destroyed before the controls.
    Node root{"root"};
    Camera camera;
    InputState input;
    UIControls controls;
    PointerArbiter pointer;
    std::unique_ptr<ScrollView> scroll;
    std::vector<std::unique_ptr<Button>> buttons;
};

void BM_PressAndRelease(benchmark::State& state) {
    Scene scene;
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        // One iteration is a full click of two frames, so the time and allocations cover both.
        scene.Frame(true, true, false, {0.5f, 1.5f});
        scene.Frame(false, false, true, {0.5f, 1.5f});
    }
    state.counters["allocs/click"] =
        benchmark::Counter(static_cast<double>(allocation_counter::Count() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PressAndRelease)->Unit(benchmark::kMicrosecond);

void BM_DragFrame(benchmark::State& state) {
    Scene scene;
    // The press is made once, untimed; the loop then only holds and moves.
    scene.Frame(true, true, false, {0, 0});
    float y = 0;
    const std::size_t before = allocation_counter::Count();
    for (auto _ : state) {
        y += 0.01f;
        // The pointer climbs 0.01 a frame and jumps back to 0 past 3, about every 300 frames, so a
        // run of any length stays in range.
        if (y > 3) {
            y = 0;
        }
        scene.Frame(false, true, false, {0, y});
    }
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(allocation_counter::Count() - before),
                           benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_DragFrame)->Unit(benchmark::kMicrosecond);

void BM_IdleFrame(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) {
        scene.Frame(false, false, false, {0, 0});
    }
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
