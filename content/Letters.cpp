/*
 * Turns UTF-8 into 16-bit letters and back, and finds a letter's case from code point ranges.
 * Utf8SequenceLength judges a sequence first, so Decode can put its bits together without further
 * checks. Both decoding directions run through Decode but treat a bad spot differently: ToLetters
 * puts U+FFFD there and goes on, while DecodeLetters stops and reports it, and CheckLetters is the
 * same walk with the letters thrown away. Nothing is kept between calls.
 */
#include "content/Letters.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;
// Lies above every code point, so the one test against 0xFFFF in ToLetters catches ill-formed
// bytes as well as letters too large for 16 bits.
constexpr char32_t kInvalid = 0xFFFFFFFF;

// Decodes the well-formed UTF-8 sequence at text[i] and moves i past it; an ill-formed one
// (overlong, surrogate, beyond U+10FFFF, truncated) gives kInvalid and skips one byte.
char32_t Decode(std::string_view text, std::size_t& i) {
    const std::size_t length = Utf8SequenceLength(text, i);
    if (length == 0) {
        ++i;
        return kInvalid;
    }
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    // The shifted mask strips the length marker from the lead byte: 0x1F, 0x0F or 0x07 for two,
    // three or four bytes. E2 82 AC starts as 0x02, becomes 0x82 and ends as 0x20AC.
    char32_t value = length == 1 ? byte(i) : byte(i) & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        value = (value << 6) | (byte(i + k) & 0x3F);
    }
    i += length;
    return value;
}

// Needs c to be at most 0xFFFF, as there is no four-byte form here, and not a surrogate, which
// FromLetters replaces beforehand.
void Append(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

// For blocks where capitals and small letters alternate code point by code point.
LetterCase Alternating(char16_t c, bool evenIsUpper) {
    return ((c % 2 == 0) == evenIsUpper) ? LetterCase::Upper : LetterCase::Lower;
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view utf8, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
    // Reads the lead byte unchecked, so i must be less than utf8.size().
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms; 80 to BF are
    // continuation bytes and never lead.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return 0;
    }
    // Must come before the loop, which reads as many bytes as the lead byte promises.
    if (i + length > utf8.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < length; ++k) {
        const unsigned char next = byte(i + k);
        // Only the second byte has the narrowed range. ED A0 80 fails here because A0 is above 9F.
        if (next < (k == 1 ? low : 0x80) || next > (k == 1 ? high : 0xBF)) {
            return 0;
        }
    }
    return length;
}

std::u16string ToLetters(std::string_view utf8) {
    std::u16string letters;
    letters.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const char32_t c = Decode(utf8, i);
        // Each skipped byte gives its own U+FFFD, so a text ending in the cut-off pair E2 82
        // yields two.
        letters.push_back(c > 0xFFFF ? kReplacement : static_cast<char16_t>(c));
    }
    return letters;
}

LetterError DecodeLetters(std::string_view utf8, std::u16string& letters, std::size_t* offset) {
    // A letter takes at least one byte, so this size is enough to write by index; both exits
    // shrink it to the letters really decoded.
    letters.resize(utf8.size());
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto byte = static_cast<unsigned char>(utf8[i]);
        if (byte < 0x80) {
            letters[count++] = byte;
            ++i;
            continue;
        }
        // Decode moves i even when it fails, so the start is kept for the report.
        const std::size_t start = i;
        const char32_t c = Decode(utf8, i);
        if (c == kInvalid || c > 0xFFFF) {
            letters.resize(count);
            if (offset != nullptr) {
                *offset = start;
            }
            return c == kInvalid ? LetterError::InvalidUtf8 : LetterError::BeyondBmp;
        }
        letters[count++] = static_cast<char16_t>(c);
    }
    letters.resize(count);
    return LetterError::None;
}

LetterError CheckLetters(std::string_view utf8, std::size_t* offset) {
    std::u16string letters;
    return DecodeLetters(utf8, letters, offset);
}

std::string FromLetters(std::u16string_view letters) {
    std::string utf8;
    utf8.reserve(letters.size());
    for (char16_t c : letters) {
        // Surrogates are judged one by one, so even a matched pair comes out as two U+FFFD.
        Append(utf8, c >= 0xD800 && c <= 0xDFFF ? kReplacement : c);
    }
    return utf8;
}

LetterCase CaseOf(char16_t c) {
    if (c < 0x80) {
        if (c >= 'A' && c <= 'Z') {
            return LetterCase::Upper;
        }
        return c >= 'a' && c <= 'z' ? LetterCase::Lower : LetterCase::None;
    }
    // The multiplication and division signs, D7 and F7, sit among the letters and fall through to
    // None.
    if (c == 0xB5 || (c >= 0xDF && c <= 0xFF && c != 0xF7)) {
        return LetterCase::Lower;
    }
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) {
        return LetterCase::Upper;
    }
    if (c >= 0x0100 && c <= 0x017F) {
        if (c == 0x0138 || c == 0x0149 || c == 0x017F) {
            return LetterCase::Lower;
        }
        if (c == 0x0178) {
            return LetterCase::Upper;
        }
        // The parity flips inside this block, at the caseless-paired exceptions handled above:
        // 0x0100 is a capital because it is even, 0x0141 because it is odd.
        const bool oddIsUpper = (c >= 0x0139 && c <= 0x0148) || (c >= 0x0179 && c <= 0x017E);
        return Alternating(c, !oddIsUpper);
    }
    if (c >= 0x01CD && c <= 0x01DC) {
        return Alternating(c, false);
    }
    if (c >= 0x0200 && c <= 0x0233) {
        return Alternating(c, true);
    }
    if (c == 0x0386 || (c >= 0x0388 && c <= 0x038F && c != 0x038B && c != 0x038D) ||
        (c >= 0x0391 && c <= 0x03A9 && c != 0x03A2)) {
        return LetterCase::Upper;
    }
    if (c == 0x0390 || (c >= 0x03AC && c <= 0x03CE)) {
        return LetterCase::Lower;
    }
    if (c >= 0x0400 && c <= 0x042F) {
        return LetterCase::Upper;
    }
    if (c >= 0x0430 && c <= 0x045F) {
        return LetterCase::Lower;
    }
    if ((c >= 0x0460 && c <= 0x0481) || (c >= 0x048A && c <= 0x04BF) ||
        (c >= 0x04D0 && c <= 0x052F)) {
        return Alternating(c, true);
    }
    if (c == 0x04C0) {
        return LetterCase::Upper;
    }
    if (c == 0x04CF) {
        return LetterCase::Lower;
    }
    if (c >= 0x04C1 && c <= 0x04CE) {
        return Alternating(c, false);
    }
    if (c >= 0x0531 && c <= 0x0556) {
        return LetterCase::Upper;
    }
    if (c >= 0x0561 && c <= 0x0587) {
        return LetterCase::Lower;
    }
    if (c >= 0x1E00 && c <= 0x1EFF) {
        // This run breaks the alternation: its letters are small except 0x1E9E, the capital sharp
        // s.
        if (c >= 0x1E96 && c <= 0x1E9F) {
            return c == 0x1E9E ? LetterCase::Upper : LetterCase::Lower;
        }
        return Alternating(c, true);
    }
    if (c >= 0xFF21 && c <= 0xFF3A) {
        return LetterCase::Upper;
    }
    if (c >= 0xFF41 && c <= 0xFF5A) {
        return LetterCase::Lower;
    }
    return LetterCase::None;
}
