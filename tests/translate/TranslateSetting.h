#pragma once

#include "translate/TranslateSource.h"

// The settings the popup reads, set by hand.
struct TranslateSetting final : TranslateSource {
    std::string word = "house";
    std::string from = "en";
    std::string to = "fr";

    const std::string& wordsource() const override { return word; }
    const std::string& transFrom() const override { return from; }
    const std::string& transTo() const override { return to; }
};
