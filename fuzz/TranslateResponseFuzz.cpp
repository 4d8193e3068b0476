#include "platform/Utf8.h"
#include "translate/TranslateResponse.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Any body at all: no crash, no leak, no undefined behaviour, and what reaches the label is
// well-formed UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view body(reinterpret_cast<const char*>(data), size);
    if (const auto text = TranslateResponse::Read(body)) {
        if (Utf8::Reencode(*text) != *text) {
            __builtin_trap();
        }
    }
    const std::string once = Utf8::Reencode(body);
    if (Utf8::Reencode(once) != once) {
        __builtin_trap();
    }
    return 0;
}
