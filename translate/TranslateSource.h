#pragma once

#include <string>

// Where the translation popup reads the word and the two language codes: the player's
// settings. The composition root hands the popup the settings object it keeps.
class TranslateSource {
public:
    virtual ~TranslateSource() = default;

    virtual const std::string& wordsource() const = 0;
    virtual const std::string& transFrom() const = 0;
    virtual const std::string& transTo() const = 0;
};
