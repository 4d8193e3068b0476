#pragma once

// The sound effects by number: the number is the clip's place in the effect list, and the
// one the runner's dump reports.
enum class SoundEffect {
    ChapterOpen = 0,
    Button = 1,
    LetterAdd = 2,
    LetterTakeBack = 3,
    Pop = 4,   // no game code plays it
    Swell = 5, // no game code plays it
    // The chimes of a find, rising with the combo count (0 to 4 and more).
    Combo0 = 6,
    Combo1 = 7,
    Combo2 = 8,
    Combo3 = 9,
    Combo4 = 10,
    // Each letter of a found answer as it comes into view rings the top chime.
    LetterShown = 10,
    Coins = 11,
    Win = 12,
    Wrong = 13,
    ChapterComplete = 14, // the win popup at the end of a chapter
};

constexpr int EffectCount = 15;

constexpr int ToIndex(SoundEffect effect) {
    return static_cast<int>(effect);
}
