// Cold start of the real game: from exec to its first presented frame at 1080 x 1920, as
// the game reports it with --frames. Needs a display (run under
// tests/platform/sdl/with-xvfb); skipped without one.
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Times whole process starts. Each iteration forks, executes the game with a one-frame limit and
// reads the time of its first frame from a pipe over the child's standard output. Now supplies the
// start time from the monotonic clock, which all processes on the machine share, so the game's
// figure can be subtracted from it. A start without a readable report ends the run with an error.
std::uint64_t Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<std::uint64_t>(t.tv_sec) * 1000000000ull +
           static_cast<std::uint64_t>(t.tv_nsec);
}

void BM_ColdStartToFirstFrame(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no display: run under tests/platform/sdl/with-xvfb");
        return;
    }
    // mkdtemp overwrites the six X's in place, so this must be a writable array. Every start gets
    // the same folder.
    char dir[] = "/tmp/lw-start-XXXXXX";
    if (::mkdtemp(dir) == nullptr) {
        state.SkipWithError("no temporary folder");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        int out[2];
        if (::pipe(out) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        // Taken before the fork, so process creation and exec count too.
        const std::uint64_t start = Now();
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::dup2(out[1], 1);
            ::close(out[0]);
            ::execl(LW_GAME, LW_GAME, "--data-dir", dir, "--size", "1080x1920", "--frames", "1",
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(out[1]);
        char line[128] = {};
        FILE* in = ::fdopen(out[0], "r");
        const bool got = std::fgets(line, sizeof line, in) != nullptr;
        std::fclose(in);
        int status = 0;
        ::waitpid(pid, &status, 0);
        unsigned long long first = 0;
        if (!got || std::sscanf(line, "first frame at %llu", &first) != 1) {
            state.SkipWithError("the game reported no first frame");
            return;
        }
        // 350000000 ns gives 350 ms, handed to the benchmark as 0.35 s.
        const double ms = static_cast<double>(first - start) / 1e6;
        state.SetIterationTime(ms / 1000);
        total += ms;
    }
    state.counters["ms to first frame"] =
        benchmark::Counter(total, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ColdStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);
} // namespace

BENCHMARK_MAIN();
