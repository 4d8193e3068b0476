#include "app/GameConfig.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any config.json: refused with a ConfigError or read, never another exception or a crash.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const GameConfig config = GameConfig::Parse(text, "fuzz.json");
        if (!(config.adFill >= 0 && config.adFill <= 1)) {
            __builtin_trap();
        }
    } catch (const ConfigError&) {
    }
    return 0;
}
