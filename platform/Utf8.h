#pragma once

#include <string>
#include <string_view>

// Text that crosses into the game from outside (the network) is decoded and encoded again,
// so the labels only ever hold well-formed UTF-8.
class Utf8 {
public:
    // Well-formed text comes back unchanged; each ill-formed sequence (a stray byte, an
    // overlong form, a surrogate, a code point past U+10FFFF, a cut-off end) becomes U+FFFD.
    static std::string Reencode(std::string_view text);
    // The code points of the text, each ill-formed sequence read as '?', which every font
    // draws: what the text renderers and the measure lay out.
    static std::u32string Decode(std::string_view text);
};
