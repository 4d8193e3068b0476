// The game against the bare SDL program beside it (bare_sdl), run in turn, five rounds:
// cold start to the first frame (median of the rounds) and peak RSS (wait4's ru_maxrss)
// on the board of the pack's level 1,000 and on the map at chapter 1, 120 frames each, at
// 1080 x 1920, OpenGL. The bare program's memory run draws 173 textured quads of the
// rectangles of that board's frame. Every figure is a counter, the ratios beside them; each
// round is also printed to standard error, with the longest frame of the game's work after its
// first (pacing and the wait for the display left out), and the longest of all as a counter. Needs
// a display (run under tests/platform/sdl/with-xvfb); skipped without one.
#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "art/GameArt.h"
#include "content/LevelFile.h"
#include "platform/DrawPass.h"
#include "platform/MemoryKeyValueStore.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
constexpr int kRounds = 5;
constexpr int kBoardLevel = 1000;
// The bare program's quads: the board's rectangles, taken again from the first once all
// are used.
constexpr std::size_t kQuads = 173;

std::uint64_t Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(t.tv_nsec);
}

struct Outcome {
    bool ok = false;
    double msToFirstFrame = 0;
    double peakMb = 0;
    double longestFrameMs = 0; // the game's, after its first; 0 for the bare program
    int longestFrame = 0;
};

// Runs `args` (the program first) with its standard output read for the first frame's line.
// The 120-frame runs present without waiting for the display (`synced` false): Xvfb's
// display waits out its period inside the present, which would count as the frame's work.
Outcome Run(const std::vector<std::string>& args, bool synced = true) {
    Outcome outcome;
    int out[2];
    if (::pipe(out) != 0) {
        return outcome;
    }
    std::vector<char*> argv;
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    const std::uint64_t start = Now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::close(out[0]);
        // The game's notes (no audio device under Xvfb) would bury the rounds.
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(quiet, 2);
        if (!synced) {
            ::setenv("SDL_RENDER_VSYNC", "0", 1);
        }
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    char line[128] = {};
    FILE* in = ::fdopen(out[0], "r");
    const bool got = std::fgets(line, sizeof line, in) != nullptr;
    // The rest is drained so a chatty child never blocks on a full pipe.
    char rest[256];
    while (std::fgets(rest, sizeof rest, in) != nullptr) {
        unsigned long long ns = 0;
        if (std::sscanf(rest, "longest frame %llu ns, frame %d", &ns, &outcome.longestFrame) == 2) {
            outcome.longestFrameMs = static_cast<double>(ns) / 1e6;
        }
    }
    std::fclose(in);
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    unsigned long long first = 0;
    if (!got || std::sscanf(line, "first frame at %llu", &first) != 1 || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return outcome;
    }
    outcome.ok = true;
    outcome.msToFirstFrame = static_cast<double>(first - start) / 1e6;
    outcome.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
    return outcome;
}

std::filesystem::path SourceDir() {
    const char* dir = std::getenv("LW_SOURCE_DIR");
    return dir != nullptr ? dir : LW_SOURCE_DIR_DEFAULT;
}

// kQuads rectangles of the board's frame at 1080 x 1920, one "x y w h" line each; returns
// how many the frame has.
std::size_t WriteBoardRects(const std::filesystem::path& file) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.store->SetInt("fop", 1); // no guide over the board
    setup.levels = LevelFile::Load(SourceDir() / "assets" / "levels.json");
    setup.screenSize = {1080, 1920};
    Game game(std::move(setup));
    game.runtime().camera.screenSize = {1080, 1920};
    game.OpenBoard(kBoardLevel);
    std::ostringstream discard;
    ScriptRunner runner(game, discard);
    runner.RunLine("wait 2");
    ArtRegistry art;
    GameArt::AddTo(art);
    DrawPass pass(art);
    pass.backdrop = "background";
    DrawList list;
    pass.Build(game.runtime().root, game.runtime().camera, list);
    std::vector<std::string> lines;
    for (const DrawCommand& c : list.Commands()) {
        Vec2 size = c.size;
        Vec2 center = c.center;
        if (c.kind == DrawKind::Line) {
            center = {(c.from.x + c.to.x) / 2, (c.from.y + c.to.y) / 2};
            size = {std::abs(c.to.x - c.from.x) + c.size.y, std::abs(c.to.y - c.from.y) + c.size.y};
        }
        const int w = static_cast<int>(std::ceil(size.x));
        const int h = static_cast<int>(std::ceil(size.y));
        if (w <= 0 || h <= 0) {
            continue;
        }
        lines.push_back(std::to_string(static_cast<int>(center.x - size.x / 2)) + ' ' +
                        std::to_string(static_cast<int>(center.y - size.y / 2)) + ' ' +
                        std::to_string(w) + ' ' + std::to_string(h) + '\n');
    }
    std::ofstream out(file);
    for (std::size_t i = 0; i < kQuads && !lines.empty(); ++i) {
        out << lines[i % lines.size()];
    }
    return lines.size();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

void BM_GameAgainstBareSdl(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under tests/platform/sdl/with-xvfb");
        return;
    }
    const std::filesystem::path scratch =
        std::filesystem::temp_directory_path() / ("lw-lean-" + std::to_string(::getpid()));
    std::filesystem::create_directories(scratch);
    const std::filesystem::path rects = scratch / "rects.txt";
    const std::size_t quads = WriteBoardRects(rects);
    int runs = 0;
    // A fresh folder of progress for every run of the game: each starts as a first start.
    auto game = [&](std::vector<std::string> extra, bool synced = true) {
        const std::filesystem::path data = scratch / ("data" + std::to_string(runs++));
        std::vector<std::string> args{LW_GAME, "--data-dir", data.string(), "--size", "1080x1920"};
        args.insert(args.end(), extra.begin(), extra.end());
        const Outcome outcome = Run(args, synced);
        std::filesystem::remove_all(data);
        return outcome;
    };
    std::vector<double> gameStart, bareStart, board, map, bare;
    double longestFrame = 0;
    for (auto _ : state) {
        for (int round = 0; round < kRounds; ++round) {
            const Outcome gs = game({"--frames", "1"});
            const Outcome bs = Run({LW_BARE, "--frames", "1"});
            const Outcome gb =
                game({"--level", std::to_string(kBoardLevel), "--frames", "120"}, false);
            const Outcome bm = Run({LW_BARE, "--frames", "120", "--rects", rects.string()}, false);
            const Outcome gm = game({"--frames", "120"}, false);
            if (!gs.ok || !bs.ok || !gb.ok || !bm.ok || !gm.ok) {
                state.SkipWithError("a run reported no first frame or failed");
                std::filesystem::remove_all(scratch);
                return;
            }
            std::fprintf(stderr,
                         "round %d: start %.1f ms (bare %.1f), peak board %.1f MB, map %.1f MB "
                         "(bare %.1f MB); longest frame after the first: board %.1f ms (frame "
                         "%d), map %.1f ms (frame %d)\n",
                         round + 1, gs.msToFirstFrame, bs.msToFirstFrame, gb.peakMb, gm.peakMb,
                         bm.peakMb, gb.longestFrameMs, gb.longestFrame, gm.longestFrameMs,
                         gm.longestFrame);
            longestFrame = std::max({longestFrame, gb.longestFrameMs, gm.longestFrameMs});
            gameStart.push_back(gs.msToFirstFrame);
            bareStart.push_back(bs.msToFirstFrame);
            board.push_back(gb.peakMb);
            map.push_back(gm.peakMb);
            bare.push_back(bm.peakMb);
        }
        state.SetIterationTime(Median(gameStart) / 1000);
    }
    std::filesystem::remove_all(scratch);
    const double bareMs = Median(bareStart), bareMb = Median(bare);
    state.counters["board rects"] = static_cast<double>(quads);
    state.counters["start ms"] = Median(gameStart);
    state.counters["bare start ms"] = bareMs;
    state.counters["start x"] = Median(gameStart) / bareMs;
    state.counters["board MB"] = Median(board);
    state.counters["map MB"] = Median(map);
    state.counters["bare MB"] = bareMb;
    state.counters["board x"] = Median(board) / bareMb;
    state.counters["map x"] = Median(map) / bareMb;
    // Of every round's board and map: what start-up leaves until after the first frame must
    // not make a later one miss the display's period.
    state.counters["longest frame ms"] = longestFrame;
}
BENCHMARK(BM_GameAgainstBareSdl)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
} // namespace

BENCHMARK_MAIN();
