// Loading the shipped pack and making levels.

#include "content/LevelFile.h"
#include "content/LevelGenerator.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <fstream>
#include <simdjson.h>
#include <sstream>
#include <unistd.h>

namespace {

// Only SixLetterSubWords reads these two system word lists; the generator's benchmarks go through
// ListPaths.
const char* kSmall = "/usr/share/dict/american-english-small";
const char* kLarge = "/usr/share/dict/american-english-large";

// The environment variable wins over the directory built into the binary, so the bench can run
// against another source tree.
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

// Only the frequency list is named here; the other paths keep the defaults that WordLists::Paths
// gives them.
WordLists::Paths ListPaths() {
    const char* dir = std::getenv("LW_SOURCE_DIR");
    return {.frequencies = std::filesystem::path(dir != nullptr ? dir : LW_SOURCE_DIR_DEFAULT) /
                           "content" / "words" / "subtlex-us.tsv"};
}

// A pack of 6,000 levels written as the tool writes one: the shipped pack, repeated with
// each round's letters shifted along the alphabet (so no wheel repeats) should it be shorter.
const std::filesystem::path& LargePack() {
    // The lambda runs once, on the first call, so the benchmarks that use the large pack share one
    // file and none of them times its writing.
    static const std::filesystem::path path = [] {
        const LevelDataBase shipped = LevelFile::Load(PackPath());
        LevelDataBase large;
        for (std::size_t k = 0; large.data.size() < 6000; ++k) {
            WordLevel level = shipped.data[k % shipped.data.size()];
            // The shift is the number of full rounds made. With 1,000 shipped levels, k = 2500
            // takes level 500 shifted by 2, and a Y wraps round to A. The first round has shift 0
            // and copies the levels unchanged. The pack must hold at least one level, since its
            // size is the divisor.
            const int shift = static_cast<int>(k / shipped.data.size());
            for (auto* list : {&level.stringData, &level.otherstringData, &level.stringBonus}) {
                for (std::string& word : *list) {
                    for (char& c : word) {
                        if (c >= 'A' && c <= 'Z') {
                            c = static_cast<char>('A' + (c - 'A' + shift) % 26);
                        }
                    }
                }
            }
            large.data.push_back(std::move(level));
        }
        // The process id keeps two runs at the same time from writing to one file.
        const auto file = std::filesystem::temp_directory_path() /
                          ("lw-bench-pack-" + std::to_string(::getpid()) + ".json");
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before any benchmark opens the file.
        std::ofstream(file, std::ios::binary) << LevelFile::ToJson(large);
        return file;
    }();
    return path;
}

// Deletes the temporary pack at exit when held as a static. Two benchmarks hold one each; the
// second finds the file gone, which is not an error for remove. The error_code overload keeps a
// failed removal from throwing out of the destructor.
struct RemoveLargePack {
    ~RemoveLargePack() {
        std::error_code ignored;
        std::filesystem::remove(LargePack(), ignored);
    }
};

void LoadLargePack(benchmark::State& state) {
    const auto& path = LargePack();
    // Must come after the LargePack() call: statics are destroyed in reverse order, so the path is
    // still alive when this destructor asks for it.
    static const RemoveLargePack removed;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelFile::Load(path));
    }
}
BENCHMARK(LoadLargePack)->Unit(benchmark::kMillisecond);

// The yardstick: simdjson's on-demand parser reading the same file into the same vectors,
// checking nothing the board needs.
void SimdjsonLargePack(benchmark::State& state) {
    const auto& path = LargePack();
    static const RemoveLargePack removed;
    // Kept outside the loop so that its buffers are reused from one iteration to the next.
    simdjson::ondemand::parser parser;
    for (auto _ : state) {
        // The parser reads a little past the end of the text, hence the padded string. The
        // document refers to this text, so it has to live as long as the parsing does.
        const simdjson::padded_string text = simdjson::padded_string::load(path.string());
        simdjson::ondemand::document doc = parser.iterate(text);
        LevelDataBase levels;
        for (simdjson::ondemand::object entry : doc["levels"].get_array()) {
            WordLevel& level = levels.data.emplace_back();
            for (simdjson::ondemand::field field : entry) {
                const std::string_view key = field.unescaped_key();
                // Any key other than "answers" and "extra" lands in the bonus list.
                auto& words = key == "answers" ? level.stringData
                              : key == "extra" ? level.otherstringData
                                               : level.stringBonus;
                for (std::string_view word : field.value().get_array()) {
                    words.emplace_back(word);
                }
            }
        }
        benchmark::DoNotOptimize(levels);
    }
}
BENCHMARK(SimdjsonLargePack)->Unit(benchmark::kMillisecond);

// Built on first use and then shared. GenerateLevels fetches it before its loop, so loading the
// word lists is not timed there.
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
        // A new seed for each iteration spreads the timing over different packs instead of
        // repeating one.
        benchmark::DoNotOptimize(generator.Generate(seed++, count));
    }
    // Makes the report show levels per second, counted by the number asked for.
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(GenerateLevels)->Arg(6000)->Unit(benchmark::kMillisecond);

// Every sub-word, in the large list, of every six-letter word of the small list.
void SixLetterSubWords(benchmark::State& state) {
    const auto small = WordLists::ReadWordList(kSmall);
    const WordIndex large(WordLists::ReadWordList(kLarge));
    std::vector<std::string> sixes;
    for (const auto& word : small) {
        // Words whose key is 0 are left out along with those of other lengths.
        if (word.size() == 6 && WordIndex::KeyOf(word) != 0) {
            sixes.push_back(word);
        }
    }
    std::size_t found = 0;
    for (auto _ : state) {
        for (const auto& word : sixes) {
            // Adding up the sizes gives the searches a result that is used, so they cannot be
            // optimised away.
            found += large.SubWords(word, 3).size();
        }
    }
    benchmark::DoNotOptimize(found);
    // One iteration covers all these words; divide its time by this figure for the cost of one.
    state.counters["words"] = static_cast<double>(sixes.size());
}
BENCHMARK(SixLetterSubWords)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
