/*
 * Checks the conversion between UTF-8 and 16-bit letters, one unit per letter, and the two
 * questions asked of letters: whether a text is fit to convert, and which case a letter has.
 * Conversion does not fail; it puts U+FFFD where it meets something unfit, so a caller that must
 * refuse such text has to ask CheckLetters, which gives the kind of fault and its byte.
 */
#include "content/Letters.h"

#include <gtest/gtest.h>

namespace {

TEST(Letters, RoundTripKeepsOneUnitPerLetter) {
    const struct {
        std::string utf8;
        std::size_t letters;
    } cases[] = {{"CAT", 3},
                 {"\xC3\x89T\xC3\x89", 3},
                 {"\xD0\x9A\xD0\x9E\xD0\xA2", 3},
                 {"\xE6\x97\xA5\xE6\x9C\xAC", 2},
                 {"\xEF\xBF\xBF", 1},
                 {"", 0}};
    for (const auto& c : cases) {
        const std::u16string letters = ToLetters(c.utf8);
        EXPECT_EQ(letters.size(), c.letters) << c.utf8;
        EXPECT_EQ(FromLetters(letters), c.utf8);
    }
}

TEST(Letters, WhatIsNotALetterBecomesTheReplacementCharacter) {
    // The four bytes are one character beyond U+FFFF and become one U+FFFD. The literal is split
    // because a hex escape would otherwise swallow the B after it.
    EXPECT_EQ(ToLetters("A\xF0\x9F\x98\x80"
                        "B"),
              u"A\uFFFDB");
    EXPECT_EQ(ToLetters("A\xC3"), u"A\uFFFD");
    // An overlong pair is replaced byte by byte, hence two replacements before the Z.
    EXPECT_EQ(ToLetters("\xC0\x80Z"), u"\uFFFD\uFFFDZ");
    // A lone surrogate has no UTF-8 form, so it comes out as the three bytes of U+FFFD.
    EXPECT_EQ(FromLetters(std::u16string(1, char16_t(0xD800))), "\xEF\xBF\xBD");
}

TEST(Letters, CheckFindsTheFirstFaultAndItsByte) {
    const struct {
        std::string utf8;
        LetterError error;
        std::size_t offset;
    } cases[] = {
        {"CAT", LetterError::None, 0},
        {"", LetterError::None, 0},
        {"\xEF\xBF\xBF", LetterError::None, 0},            // U+FFFF is still one unit
        {"\xC0\x80", LetterError::InvalidUtf8, 0},         // overlong
        {"A\xED\xA0\x80", LetterError::InvalidUtf8, 1},    // a surrogate
        {"AB\xE2\x82", LetterError::InvalidUtf8, 2},       // cut short
        {"\xF4\x90\x80\x80", LetterError::InvalidUtf8, 0}, // beyond U+10FFFF
        {"\xFF", LetterError::InvalidUtf8, 0},
        {"OK\xF0\x9F\x98\x80", LetterError::BeyondBmp, 2},
    };
    for (const auto& c : cases) {
        // 99 is no row's offset, so a fault reported without setting the offset fails below.
        // Offsets count bytes from 0 and point at the start of the bad sequence: the cut-short one
        // after AB gives 2.
        std::size_t offset = 99;
        EXPECT_EQ(CheckLetters(c.utf8, &offset), c.error) << testing::PrintToString(c.utf8);
        if (c.error != LetterError::None) {
            EXPECT_EQ(offset, c.offset) << testing::PrintToString(c.utf8);
        }
    }
}

TEST(Letters, CaseOfLatinGreekAndCyrillic) {
    // Neighbouring code points follow no single pattern: U+0100 is an even capital, U+0141 an odd
    // one, and the multiplication sign U+00D7 stands among the Latin capitals without having a
    // case.
    const struct {
        char16_t letter;
        LetterCase expected;
    } cases[] = {
        {u'A', LetterCase::Upper},      {u'z', LetterCase::Lower},
        {u'1', LetterCase::None},       {u'\u00C9', LetterCase::Upper},
        {u'\u00E9', LetterCase::Lower}, {u'\u00DF', LetterCase::Lower},
        {u'\u00D7', LetterCase::None},  {u'\u0100', LetterCase::Upper},
        {u'\u0101', LetterCase::Lower}, {u'\u0141', LetterCase::Upper},
        {u'\u0142', LetterCase::Lower}, {u'\u0178', LetterCase::Upper},
        {u'\u0218', LetterCase::Upper}, {u'\u0219', LetterCase::Lower},
        {u'\u03A9', LetterCase::Upper}, {u'\u03C9', LetterCase::Lower},
        {u'\u03C2', LetterCase::Lower}, {u'\u0416', LetterCase::Upper},
        {u'\u0436', LetterCase::Lower}, {u'\u0401', LetterCase::Upper},
        {u'\u0451', LetterCase::Lower}, {u'\u65E5', LetterCase::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CaseOf(c.letter), c.expected) << std::hex << static_cast<int>(c.letter);
    }
}

} // namespace
