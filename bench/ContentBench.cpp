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

WordLists::Paths ListPaths() {
    const char* dir = std::getenv("LW_SOURCE_DIR");
    return {.frequencies = std::filesystem::path(dir != nullptr ? dir : LW_SOURCE_DIR_DEFAULT) /
                           "content" / "words" / "subtlex-us.tsv"};
}

const LevelGenerator& Generator() {
    static const LevelGenerator generator(WordLists::Load(ListPaths()));
    return generator;
}

// Reading the word lists and WordNet and indexing them, once per run of the tool.
void BuildGenerator(benchmark::State& state) {
    for (auto _ : state) {
        LevelGenerator generator(WordLists::Load(ListPaths()));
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
BENCHMARK(GenerateLevels)->Arg(6000)->Unit(benchmark::kMillisecond);

// Every sub-word, in the large list, of every six-letter word of the small list.
void SixLetterSubWords(benchmark::State& state) {
    const auto small = WordLists::ReadWordList(kSmall);
    const WordIndex large(WordLists::ReadWordList(kLarge));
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
