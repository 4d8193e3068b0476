#pragma once

#include <string_view>

// How wide the game's fonts set a line, so the scene can fit a text into its box the same
// way in the window and in headless runs.
class ITextMeasure {
public:
    virtual ~ITextMeasure() = default;
    // Width in pixels of one line (no '\n') at `fontPixels`.
    virtual float LineWidth(std::string_view line, float fontPixels) = 0;
    // Whether some character of `text` is drawn by no font the game can load.
    virtual bool Missing(std::string_view text) = 0;
};
