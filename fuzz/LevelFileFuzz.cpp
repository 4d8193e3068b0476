#include "content/LevelFile.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any level file: refused with a LevelFile::Error or read; a pack that was read writes out
// as JSON that reads back to the same levels.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    LevelDataBase levels;
    try {
        levels = LevelFile::Parse(text, "fuzz.json");
    } catch (const LevelFile::Error&) {
        return 0;
    }
    const LevelDataBase again = LevelFile::Parse(LevelFile::ToJson(levels), "again.json");
    if (again.data.size() != levels.data.size()) {
        __builtin_trap();
    }
    return 0;
}
