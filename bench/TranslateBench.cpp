// Frames of the whole game while a translation travels to an HTTPS endpoint on 127.0.0.1.
// One iteration is one showing of the popup: frames run back to back until the label shows
// the answer, so the time per iteration is what a frame fetching in place would have waited
// (the first one with curl loading the system's certificate authorities). The transfer runs
// on the web requests' own thread and the frame only collects it: longest_frame_ms is the
// longest frame of game work while a request ran.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "https/LoopbackHttpsServer.h"
#include "https/TestAuthority.h"
#include "platform/MemoryKeyValueStore.h"
#include "translate/TranslatePopup.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

struct NoInput final : IInputSource {
    void Poll(InputState&) override {}
};

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

void BM_FramesWhileTranslating(benchmark::State& state) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("lw-bench-web-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    TestAuthority authority;
    authority.WriteCertificate(folder / "ca.pem");
    const std::chrono::milliseconds delay(state.range(0));
    LoopbackHttpsServer server(authority.IssueForLoopback(), [delay](const std::string&) {
        LoopbackHttpsServer::Reply reply;
        reply.body = R"([[["chat","CAT",null,null,10]],null,"en"])";
        reply.delay = delay;
        return reply;
    });
    {
        Game::Setup setup;
        setup.store = std::make_unique<MemoryKeyValueStore>();
        setup.store->SetInt("fop", 1); // no guide over the board
        setup.levels.data.push_back(WordLevel{{"CAT", "ACT"}, {}, {}});
        setup.openLevel = 1;
        setup.webBackend = Game::Setup::WebBackend::Curl;
        setup.config.translateHost = server.Host();
        setup.config.caFile = (folder / "ca.pem").string();
        Game game(std::move(setup));
        std::ostringstream out;
        ScriptRunner runner(game, out);
        std::istringstream script("wait 1\nspell CAT\nclick slot/0\nwait 0.5\n");
        runner.Run(script, "bench");

        TranslatePopup& popup = game.translate();
        NoInput input;
        double longest = 0;
        double frames = 0;
        double first = 0;
        for (auto _ : state) {
            // The showing happens inside a frame: it counts towards that frame's work.
            const Clock::time_point shown = Clock::now();
            popup.OnStart();
            double showing = Milliseconds(Clock::now() - shown);
            const Clock::time_point giveUp = shown + std::chrono::seconds(10);
            while (popup.Fetching()) {
                const Clock::time_point start = Clock::now();
                game.Frame(1.0f / 60.0f, input);
                longest = std::max(longest, showing + Milliseconds(Clock::now() - start));
                showing = 0;
                ++frames;
                if (Clock::now() > giveUp) {
                    state.SkipWithError("no answer within 10 s");
                    break;
                }
            }
            if (first == 0) {
                first = Milliseconds(Clock::now() - shown);
            }
            if (popup.transWord->text->text != "chat") {
                state.SkipWithError(
                    ("the label shows '" + popup.transWord->text->text + "'").c_str());
                break;
            }
        }
        state.counters["longest_frame_ms"] = longest;
        state.counters["first_request_ms"] = first;
        state.counters["frames/request"] =
            benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    }
    std::filesystem::remove_all(folder);
}
// An endpoint answering at once and one answering after 150 ms; each request opens its own
// TLS connection, as the test server closes every one.
BENCHMARK(BM_FramesWhileTranslating)
    ->Arg(0)
    ->Arg(150)
    ->Iterations(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
} // namespace

BENCHMARK_MAIN();
