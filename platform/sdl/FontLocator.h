#pragma once

#include <string>

// Finds the game's typeface through fontconfig: a bold sans, DejaVu Sans Bold where it is
// installed. Empty when fontconfig knows no usable font file.
class FontLocator {
public:
    static std::string Find(const std::string& pattern = "DejaVu Sans:bold:scalable=true");
};
