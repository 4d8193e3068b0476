// Loading the shipped definitions, looking a word up in them, and writing them from WordNet.

#include "content/Definitions.h"
#include "content/DefinitionsBuilder.h"
#include "content/LevelFile.h"
#include "content/WordLists.h"

#include <benchmark/benchmark.h>
#include <cstdlib>

namespace {

std::filesystem::path Assets() {
    const char* dir = std::getenv("LW_SOURCE_DIR");
    return std::filesystem::path(dir != nullptr ? dir : LW_SOURCE_DIR_DEFAULT) / "assets";
}

// What the first tap on a found word costs.
void LoadShippedDefinitions(benchmark::State& state) {
    const auto path = Assets() / "definitions.tsv";
    for (auto _ : state) {
        benchmark::DoNotOptimize(Definitions(path));
    }
}
BENCHMARK(LoadShippedDefinitions)->Unit(benchmark::kMillisecond);

// A word in the pack's upper case that points at its base's line.
void FindADefinition(benchmark::State& state) {
    const Definitions definitions(Assets() / "definitions.tsv");
    for (auto _ : state) {
        benchmark::DoNotOptimize(definitions.Find("HOUSES"));
    }
}
BENCHMARK(FindADefinition);

// What letterwheel-definitions does for the shipped pack, from reading WordNet on.
void WriteShippedDefinitions(benchmark::State& state) {
    const WordLists::Paths paths;
    if (!std::filesystem::exists(paths.wordnet / "cntlist.rev")) {
        state.SkipWithError("wordnet-base is not installed");
        return;
    }
    std::vector<std::string> words;
    for (const auto& level : LevelFile::Load(Assets() / "levels.json").data) {
        words.insert(words.end(), level.stringData.begin(), level.stringData.end());
        words.insert(words.end(), level.stringBonus.begin(), level.stringBonus.end());
    }
    for (auto _ : state) {
        const WordNetSenses senses(paths.wordnet);
        benchmark::DoNotOptimize(
            DefinitionsBuilder(senses, WordLists::DefaultFunctionWords()).File(words));
    }
}
BENCHMARK(WriteShippedDefinitions)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
