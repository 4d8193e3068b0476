/*
 * Walks the text once, byte by byte, and writes each byte as itself, as '+', or as an escape.
 */
#include "platform/UrlEscape.h"

namespace {
constexpr std::string_view kReserved = "&;:<>=?'/\\!#%+$,{}|^[]@\"`";

bool Plain(unsigned char byte) {
    return byte >= 0x20 && byte <= 0x7E &&
           kReserved.find(static_cast<char>(byte)) == std::string_view::npos;
}
} // namespace

std::string UrlEscape::Escape(std::string_view text) {
    constexpr std::string_view kHex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte == ' ') {
            // Tested before Plain, which would let a space through as it stands.
            out.push_back('+');
        } else if (Plain(byte)) {
            out.push_back(c);
        } else {
            // High half first: '/' is 0x2F and comes out as "%2f".
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}
