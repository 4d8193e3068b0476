#pragma once

#include <string>
#include <string_view>

// The board works with letters as UTF-16 code units; level words are UTF-8. A word of a
// valid level holds only code points up to U+FFFF, so one letter is one char16_t.

enum class LetterError { None, InvalidUtf8, BeyondBmp };
enum class LetterCase { None, Lower, Upper };

// The length of the well-formed UTF-8 sequence at utf8[i] (no overlong forms, surrogates
// or code points past U+10FFFF), 0 when it is ill-formed or cut off.
std::size_t Utf8SequenceLength(std::string_view utf8, std::size_t i);
// Anything that is not a letter (invalid UTF-8, a code point above U+FFFF) becomes U+FFFD.
std::u16string ToLetters(std::string_view utf8);
// Decodes into `letters`, reusing its storage, and stops at the first fault (see
// CheckLetters), leaving the letters before it.
LetterError DecodeLetters(std::string_view utf8, std::u16string& letters,
                          std::size_t* offset = nullptr);
// A lone surrogate becomes U+FFFD.
std::string FromLetters(std::u16string_view letters);

// The first reason `utf8` is not a string of letters; `offset` gets the byte where it starts.
LetterError CheckLetters(std::string_view utf8, std::size_t* offset = nullptr);

// Case of Latin, Greek and Cyrillic letters; every other letter is caseless.
LetterCase CaseOf(char16_t letter);
