#include "platform/sdl/TtfTextMeasure.h"

#include <algorithm>
#include <cmath>

namespace {
std::u32string Letters(std::string_view s) {
    std::u32string letters;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i++]);
        int extra = b < 0x80 ? 0 : b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
        char32_t ch = extra <= 0 ? (extra == 0 ? b : U'?') : b & (0x3F >> extra);
        for (; extra > 0; --extra) {
            if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
                ch = U'?';
                break;
            }
            ch = (ch << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
        }
        letters.push_back(ch);
    }
    return letters;
}
} // namespace

TtfTextMeasure::TtfTextMeasure(const std::string& fontPath) {
    const std::string path = fontPath.empty() ? FontLocator::Find() : fontPath;
    if (path.empty() || (TTF_WasInit() == 0 && TTF_Init() != 0)) {
        return;
    }
    main.data = FontLocator::Read(path);
    main.face = {path, 0, true};
    if (!main.data.empty() && Sized(main, 16) == nullptr) {
        main.data.clear();
    }
}

TtfTextMeasure::~TtfTextMeasure() {
    auto close = [](Font& font) {
        for (auto& [pixels, sized] : font.sizes) {
            if (sized != nullptr) {
                TTF_CloseFont(sized);
            }
        }
    };
    close(main);
    for (auto& font : fallbacks) {
        close(*font);
    }
}

TTF_Font* TtfTextMeasure::Sized(Font& font, int pixels) {
    if (auto it = font.sizes.find(pixels); it != font.sizes.end()) {
        return it->second;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(font.data.data(), static_cast<int>(font.data.size()));
    TTF_Font* sized = TTF_OpenFontIndexRW(rw, 1, pixels, font.face.index);
    if (sized != nullptr && !font.face.bold) {
        TTF_SetFontStyle(sized, TTF_STYLE_BOLD); // as the renderer sets it beside the typeface
    }
    font.sizes[pixels] = sized;
    return sized;
}

bool TtfTextMeasure::Has(Font& font, char32_t ch) {
    TTF_Font* probe = Sized(font, 16);
    return probe != nullptr && (ch == U' ' || TTF_GlyphIsProvided32(probe, ch) != 0);
}

TtfTextMeasure::Font* TtfTextMeasure::FallbackFor(const std::u32string& letters) {
    if (auto known = fallbackOf.find(letters); known != fallbackOf.end()) {
        return known->second;
    }
    Font* found = nullptr;
    const FontLocator::Face face = FontLocator::FindCovering(letters);
    for (auto& font : fallbacks) {
        if (font->face.path == face.path && font->face.index == face.index) {
            found = font.get();
        }
    }
    if (found == nullptr && !face.path.empty()) {
        auto font = std::make_unique<Font>();
        font->data = FontLocator::Read(face.path);
        font->face = face;
        if (!font->data.empty() && Sized(*font, 16) != nullptr) {
            fallbacks.push_back(std::move(font));
            found = fallbacks.back().get();
        }
    }
    fallbackOf[letters] = found;
    return found;
}

float TtfTextMeasure::LineWidth(std::string_view line, float fontPixels) {
    if (main.data.empty() || line.empty()) {
        return 0;
    }
    const int pixels = std::clamp(static_cast<int>(std::lround(fontPixels)), 1, 200);
    const std::u32string letters = Letters(line);
    Font* font = &main;
    if (!std::all_of(letters.begin(), letters.end(),
                     [this](char32_t ch) { return Has(main, ch); })) {
        font = FallbackFor(letters);
        if (font == nullptr) {
            font = &main; // drawn with question marks in the typeface
        }
    }
    TTF_Font* sized = Sized(*font, pixels);
    int w = 0, h = 0;
    const std::string text(line);
    if (sized == nullptr || TTF_SizeUTF8(sized, text.c_str(), &w, &h) != 0) {
        return 0;
    }
    return static_cast<float>(w) * fontPixels / static_cast<float>(pixels);
}

void TtfTextMeasure::ForgetMissingFonts() {
    std::erase_if(fallbackOf, [](const auto& entry) { return entry.second == nullptr; });
    std::erase_if(drawable, [](const auto& entry) { return !entry.second; });
}

bool TtfTextMeasure::Missing(std::string_view text) {
    for (char32_t ch : Letters(text)) {
        if (ch == U'\n') {
            continue;
        }
        auto [it, fresh] = drawable.try_emplace(ch, true);
        if (fresh) {
            it->second =
                main.data.empty() || Has(main, ch) || FallbackFor(std::u32string(1, ch)) != nullptr;
        }
        if (!it->second) {
            return true;
        }
    }
    return false;
}
