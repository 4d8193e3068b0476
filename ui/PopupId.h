#pragma once

// The popups by number: the number is a popup's place in the UI manager's list, the one
// scripts, the test key and the dump use.
enum class PopupId {
    MapBack = 0,
    Settings = 1,
    Win = 2,
    FreeOffer = 3,
    Guide = 4,
    Translate = 5,
    Loading = 6,
    Rate = 7,
    BonusJar = 8,
    Stats = 9,
};

constexpr int PopupCount = 10;

constexpr int ToIndex(PopupId id) {
    return static_cast<int>(id);
}
