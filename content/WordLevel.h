#pragma once

#include <string>
#include <vector>

// One level's content. Words are UTF-8; every letter is one code point of the Basic
// Multilingual Plane, so the board can hold it as one char16_t (see Letters.h).
// The board plays on a copy: copying makes new lists holding the same words.
struct WordLevel {
    std::vector<std::string> stringData;      // answer words, slot k shows entry k
    std::vector<std::string> otherstringData; // carried with the level, read by no board logic
    std::vector<std::string> stringBonus;     // accepted as bonus words when not answers

    bool operator==(const WordLevel&) const = default;
};
