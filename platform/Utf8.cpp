/*
 * Both functions step through the text by the length Utf8SequenceLength gives at each position. A
 * length of 0 marks an ill-formed spot: one replacement is written and a single byte skipped, so
 * the walk still moves on.
 */
#include "platform/Utf8.h"

#include "content/Letters.h"

namespace {
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
} // namespace

std::string Utf8::Reencode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            out.append(kReplacement);
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

std::u32string Utf8::Decode(std::string_view text) {
    std::u32string letters;
    letters.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, i);
        if (length == 0) {
            letters.push_back(U'?');
            ++i;
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // The mask keeps the lead byte's own bits. For C3 A9 the length is 2, so 0xC3 & 0x1F is 3,
        // and the loop makes (3 << 6) | 0x29, which is 0xE9.
        char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; k < length; ++k) {
            ch = (ch << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        }
        letters.push_back(ch);
        i += length;
    }
    return letters;
}
