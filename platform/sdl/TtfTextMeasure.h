#pragma once

#include "platform/ITextMeasure.h"
#include "platform/sdl/FontLocator.h"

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
    bool Usable() const { return !main.data.empty(); }

private:
    struct Font {
        std::vector<unsigned char> data;
        FontLocator::Face face;
        std::unordered_map<int, TTF_Font*> sizes;
    };
    TTF_Font* Sized(Font& font, int pixels);
    bool Has(Font& font, char32_t ch);
    Font* FallbackFor(const std::u32string& letters);

    Font main;
    std::vector<std::unique_ptr<Font>> fallbacks;
    std::map<std::u32string, Font*> fallbackOf;
    std::unordered_map<char32_t, bool> drawable;
};
