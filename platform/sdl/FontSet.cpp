/*
 * Keeps font files in memory and opens them at pixel sizes on demand. Covering answers from its
 * table first, then from the fonts already open, and only then calls locate and hands the face to
 * Open. Callers get plain pointers to entries of fonts, which stay good because each entry sits
 * behind a unique_ptr and is not removed while the set lives.
 */
#include "platform/sdl/FontSet.h"

#include <algorithm>

namespace {
// The size a font is tried at when it is opened and asked which letters it has.
constexpr int kProbePixels = 16;
} // namespace

FontSet::FontSet(Locate locate) : locate(std::move(locate)) {}

// SDL_ttf streams from each Font's data, so the sizes are closed here, before the members free
// those bytes.
FontSet::~FontSet() {
    for (auto& font : fonts) {
        for (auto& [pixels, sized] : font->sizes) {
            if (sized != nullptr) {
                TTF_CloseFont(sized);
            }
        }
    }
}

FontSet::Font* FontSet::Open(const FontLocator::Face& face) {
    for (auto& font : fonts) {
        if (font->face.path == face.path && font->face.index == face.index) {
            return Sized(*font, kProbePixels) != nullptr ? font.get() : nullptr;
        }
    }
    if (face.path.empty()) {
        return nullptr;
    }
    auto font = std::make_unique<Font>();
    font->data = FontLocator::Read(face.path);
    font->face = face;
    if (font->data.empty()) {
        return nullptr;
    }
    // Kept even if the probe size is refused, so a later Open of this face does not read the file
    // again.
    fonts.push_back(std::move(font));
    Font* opened = fonts.back().get();
    return Sized(*opened, kProbePixels) != nullptr ? opened : nullptr;
}

FontSet::Font* FontSet::Covering(const std::u32string& letters) {
    if (auto known = coveringOf.find(letters); known != coveringOf.end()) {
        return known->second;
    }
    Font* found = nullptr;
    for (auto& font : fonts) {
        if (std::all_of(letters.begin(), letters.end(),
                        [&](char32_t letter) { return Has(*font, letter); })) {
            found = font.get();
            break;
        }
    }
    if (found == nullptr) {
        found = Open(locate(letters));
    }
    // A null is stored as well, so the same letters do not reach locate again until ForgetMisses.
    coveringOf[letters] = found;
    return found;
}

void FontSet::ForgetMisses() {
    std::erase_if(coveringOf, [](const auto& entry) { return entry.second == nullptr; });
}

TTF_Font* FontSet::Sized(Font& font, int pixels) {
    if (auto it = font.sizes.find(pixels); it != font.sizes.end()) {
        return it->second;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(font.data.data(), static_cast<int>(font.data.size()));
    // The 1 has SDL_ttf close the stream itself, on failure too.
    TTF_Font* sized = TTF_OpenFontIndexRW(rw, 1, pixels, font.face.index);
    if (sized != nullptr && !font.face.bold) {
        TTF_SetFontStyle(sized, TTF_STYLE_BOLD);
    }
    font.sizes[pixels] = sized;
    return sized;
}

bool FontSet::Has(Font& font, char32_t letter) {
    TTF_Font* probe = Sized(font, kProbePixels);
    return probe != nullptr && (letter == U' ' || TTF_GlyphIsProvided32(probe, letter) != 0);
}
