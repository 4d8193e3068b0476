#pragma once

#include "translate/TranslateSource.h"

#include <string>

// The word and the languages the popup works on, kept by the composition root until the
// player's settings keep them.
struct TranslateChoice final : TranslateSource {
    std::string word;
    std::string from = "en";
    std::string to = "en";

    const std::string& wordsource() const override { return word; }
    const std::string& transFrom() const override { return from; }
    const std::string& transTo() const override { return to; }
};
