#include "app/Game.h"
#include "app/ScriptRunner.h"
#include "content/LevelFile.h"
#include "platform/MemoryKeyValueStore.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

// Any script, played headless on a fresh game over the shipped pack: it runs or stops with a
// ScriptError, within a bounded number of frames.
namespace {
constexpr std::uint64_t kFrames = 1200; // 20 s of game time

const LevelDataBase& Pack() {
    static const LevelDataBase pack = LevelFile::Load(LW_SOURCE_DIR "/assets/levels.json");
    return pack;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Game::Setup setup;
    setup.store = std::make_unique<MemoryKeyValueStore>();
    setup.levels = Pack();
    setup.recordSounds = true;
    Game game(std::move(setup));
    std::ostringstream out;
    ScriptRunner runner(game, out);
    runner.LimitFrames(kFrames);
    std::istringstream script(std::string(reinterpret_cast<const char*>(data), size));
    try {
        runner.Run(script, "fuzz.script");
    } catch (const ScriptError&) {
    }
    return 0;
}
