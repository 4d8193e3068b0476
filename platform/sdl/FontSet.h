#pragma once

#include "platform/sdl/FontLocator.h"

#include <SDL_ttf.h>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Fonts read into memory and opened by SDL_ttf at the sizes asked for, and the installed
// font that draws a line whose letters the game's typeface lacks. The renderer's text runs
// and the headless measure both choose through it, so a line is measured in the font it is
// drawn in.
class FontSet {
public:
    using Locate = std::function<FontLocator::Face(const std::u32string&)>;

    struct Font {
        std::vector<unsigned char> data;
        FontLocator::Face face;
        std::unordered_map<int, TTF_Font*> sizes; // null: SDL_ttf refused the size
    };

    explicit FontSet(Locate locate = &FontLocator::FindCovering);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    // The face read and opened, or the one already open; null when it cannot be.
    Font* Open(const FontLocator::Face& face);
    // A font that has every letter: one already open if it does (asking fontconfig costs
    // far more), else the installed one fontconfig names. Null when none has them all.
    Font* Covering(const std::u32string& letters);
    // Lines no font had are looked for again: a font may have been installed since (the
    // browser fetches the other scripts' fonts when a text first needs them).
    void ForgetMisses();
    // Bold unless the face is bold already, as the game's text is set.
    TTF_Font* Sized(Font& font, int pixels);
    bool Has(Font& font, char32_t letter);

private:
    Locate locate;
    std::vector<std::unique_ptr<Font>> fonts;
    std::map<std::u32string, Font*> coveringOf;
};
