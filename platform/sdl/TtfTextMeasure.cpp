/*
 * Measures lines and reports undrawable letters without rendering anything. The constructor opens
 * the main typeface; LineWidth and Missing try it first and turn to other installed fonts for
 * letters it lacks. Missing remembers its answer per letter until ForgetMissingFonts drops the
 * negative ones.
 */
#include "platform/sdl/TtfTextMeasure.h"

#include "platform/Utf8.h"

#include <algorithm>
#include <cmath>

TtfTextMeasure::TtfTextMeasure(const std::string& fontPath) {
    const std::string path = fontPath.empty() ? FontLocator::Find() : fontPath;
    // Returning here leaves no main typeface: LineWidth then answers 0 and Missing reports
    // nothing.
    if (path.empty() || (TTF_WasInit() == 0 && TTF_Init() != 0)) {
        return;
    }
    main = fonts.Open({path, 0, true});
}

TtfTextMeasure::~TtfTextMeasure() = default;

float TtfTextMeasure::LineWidth(std::string_view line, float fontPixels) {
    if (main == nullptr || line.empty()) {
        return 0;
    }
    const int pixels = std::clamp(static_cast<int>(std::lround(fontPixels)), 1, 200);
    const std::u32string letters = Utf8::Decode(line);
    // Only a line the typeface lacks letters for is looked up (and remembered) by its letters.
    FontSet::Font* font = main;
    if (!std::all_of(letters.begin(), letters.end(),
                     [this](char32_t letter) { return fonts.Has(*main, letter); })) {
        font = fonts.Covering(letters);
        if (font == nullptr) {
            font = main; // drawn with question marks in the typeface
        }
    }
    TTF_Font* sized = fonts.Sized(*font, pixels);
    int w = 0, h = 0;
    const std::string text(line);
    if (sized == nullptr || TTF_SizeUTF8(sized, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    // Fonts are measured at whole sizes from 1 to 200 and the width scaled to the size asked for:
    // 12.4 is measured at 12, and a width of 120 becomes 124.
    return static_cast<float>(w) * fontPixels / static_cast<float>(pixels);
}

void TtfTextMeasure::ForgetMissingFonts() {
    fonts.ForgetMisses();
    // Letters found drawable keep their answer; only the failures are worth asking about again.
    std::erase_if(drawable, [](const auto& entry) { return !entry.second; });
}

bool TtfTextMeasure::Missing(std::string_view text) {
    for (char32_t ch : Utf8::Decode(text)) {
        if (ch == U'\n') {
            continue;
        }
        // The `true` is a placeholder, replaced at once when the letter is new.
        auto [it, fresh] = drawable.try_emplace(ch, true);
        if (fresh) {
            it->second = main == nullptr || fonts.Has(*main, ch) ||
                         fonts.Covering(std::u32string(1, ch)) != nullptr;
        }
        if (!it->second) {
            return true;
        }
    }
    return false;
}
