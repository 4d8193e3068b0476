#include "platform/Utf8.h"

#include <gtest/gtest.h>

TEST(Utf8, WellFormedTextComesBackAndEachIllFormedByteBecomesAReplacement) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        std::string text;
        std::string expected;
    } cases[] = {
        {"maison", "maison"},
        {"caf\xC3\xA9", "caf\xC3\xA9"},
        {"\xE5\xAE\xB6", "\xE5\xAE\xB6"},         // three bytes
        {"\xF0\x9F\x8F\xA0", "\xF0\x9F\x8F\xA0"}, // four bytes, past the BMP
        {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"}, // U+10FFFF
        {"a\x80"
         "b",
         "a" + r + "b"},                     // stray continuation byte
        {"\xC0\xAF", r + r},                 // overlong
        {"\xE0\x80\xAF", r + r + r},         // overlong
        {"\xED\xA0\x80", r + r + r},         // surrogate
        {"\xF4\x90\x80\x80", r + r + r + r}, // past U+10FFFF
        {"\xFF", r},
        {"ab\xE5\xAE", "ab" + r + r}, // cut off
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Reencode(c.text), c.expected) << c.text;
        EXPECT_EQ(Utf8::Reencode(c.expected), c.expected);
    }
}

// What the renderers lay out: every well-formed letter, one '?' for each byte that starts no
// well-formed sequence (a cut-off letter, an overlong form, a surrogate).
TEST(Utf8, DecodesToCodePointsWithAQuestionMarkForEachBrokenByte) {
    const struct {
        std::string_view text;
        std::u32string letters;
    } cases[] = {
        {"NOW", U"NOW"},
        {"caf\xC3\xA9", U"caf\u00E9"},
        {"\xE4\xB8\xAD\xE6\x96\x87", U"\u4E2D\u6587"},
        {"\xF0\x9F\x98\x80!", U"\U0001F600!"},
        {"a\xE4\xB8", U"a??"},
        {"\xC0\xAF", U"??"},
        {"\xED\xA0\x80", U"???"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Utf8::Decode(c.text), c.letters) << c.text;
    }
}
