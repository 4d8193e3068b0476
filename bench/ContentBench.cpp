// Loading the shipped pack and making levels.

#include "content/LevelFile.h"
#include "content/LevelGenerator.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

const char* kSmall = "/usr/share/dict/american-english-small";
const char* kLarge = "/usr/share/dict/american-english-large";

std::filesystem::path PackPath() {
    const char* dir = std::getenv("LW_SOURCE_DIR");
    return std::filesystem::path(dir != nullptr ? dir : LW_SOURCE_DIR_DEFAULT) / "assets" /
           "levels.json";
}

void LoadShippedPack(benchmark::State& state) {
    const auto path = PackPath();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelFile::Load(path));
    }
}
BENCHMARK(LoadShippedPack)->Unit(benchmark::kMillisecond);

const LevelGenerator& Generator() {
    static const LevelGenerator generator(LevelGenerator::ReadWordList(kSmall),
                                          LevelGenerator::ReadWordList(kLarge),
                                          WordFilter::DefaultBlocklist());
    return generator;
}

// Reading both dictionaries and indexing them, once per run of the tool.
void BuildGenerator(benchmark::State& state) {
    for (auto _ : state) {
        LevelGenerator generator(LevelGenerator::ReadWordList(kSmall),
                                 LevelGenerator::ReadWordList(kLarge),
                                 WordFilter::DefaultBlocklist());
        benchmark::DoNotOptimize(generator.WheelCount());
    }
}
BENCHMARK(BuildGenerator)->Unit(benchmark::kMillisecond);

void GenerateLevels(benchmark::State& state) {
    const LevelGenerator& generator = Generator();
    const int count = static_cast<int>(state.range(0));
    std::uint64_t seed = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(generator.Generate(seed++, count));
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(GenerateLevels)->Arg(1200)->Unit(benchmark::kMillisecond);

// Every sub-word, in the large list, of every six-letter word of the small list.
void SixLetterSubWords(benchmark::State& state) {
    const auto small = LevelGenerator::ReadWordList(kSmall);
    const WordIndex large(LevelGenerator::ReadWordList(kLarge));
    std::vector<std::string> sixes;
    for (const auto& word : small) {
        if (word.size() == 6 && WordIndex::KeyOf(word) != 0) {
            sixes.push_back(word);
        }
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& word : sixes) {
            found += large.SubWords(word, 3).size();
        }
    }
    benchmark::DoNotOptimize(found);
    state.counters["words"] = static_cast<double>(sixes.size());
}
BENCHMARK(SixLetterSubWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
