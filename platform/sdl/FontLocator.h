#pragma once

#include <string>
#include <vector>

// Finds the game's typeface through fontconfig: a bold sans, DejaVu Sans Bold where it is
// installed. Empty when fontconfig knows no usable font file.
class FontLocator {
public:
    static std::string Find(const std::string& pattern = "DejaVu Sans:bold:scalable=true");

    // One face of a font file; `bold` says the face is bold already, so nothing needs to
    // thicken it to sit beside the game's typeface.
    struct Face {
        std::string path; // empty: none found
        int index = 0;    // the face within a collection file
        bool bold = false;
    };
    // The sans face, bold where there is one, that has every one of `letters`.
    static Face FindCovering(const std::u32string& letters);
    // The bytes of a font file in one read; empty when it cannot be read.
    static std::vector<unsigned char> Read(const std::string& path);
#ifdef __EMSCRIPTEN__
    // The page ships the Latin typeface only; FindCovering asks the page for the font of
    // another script the first time one is needed (and finds none this time). This counts
    // the fonts that have come since the start: when it changes, letters found missing may
    // be drawn now.
    static int FontsArrived();
#endif
};
