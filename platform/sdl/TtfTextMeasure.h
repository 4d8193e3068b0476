#pragma once

#include "platform/ITextMeasure.h"
#include "platform/sdl/FontSet.h"

#include <SDL_ttf.h>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

// Widths of lines as the renderer sets them, through SDL_ttf with no window: the game's
// typeface, and for a line with letters it lacks the installed font that has them all
// (found through fontconfig as the renderer finds it). Headless runs measure with it too.
class TtfTextMeasure : public ITextMeasure {
public:
    // `fontPath` empty: the game's typeface as fontconfig finds it.
    explicit TtfTextMeasure(const std::string& fontPath = {});
    ~TtfTextMeasure() override;
    TtfTextMeasure(const TtfTextMeasure&) = delete;
    TtfTextMeasure& operator=(const TtfTextMeasure&) = delete;

    float LineWidth(std::string_view line, float fontPixels) override;
    bool Missing(std::string_view text) override;
    // Letters no font had are looked for again (see TextRuns::ForgetMisses).
    void ForgetMissingFonts();
    bool Usable() const { return main != nullptr; }

private:
    FontSet fonts;
    FontSet::Font* main = nullptr; // the game's typeface
    std::unordered_map<char32_t, bool> drawable;
};
