/*
 * Keeps rendered lines by text and then by pixel size. Get returns a known run at once; otherwise
 * it finds a font covering the line, renders it and places the picture on the atlas. BeginFrame
 * advances the clock that stamps runs and periodically drops stale ones. The textures belong to
 * the atlas, so Clear must accompany clearing it, or the regions kept here would point at
 * destroyed textures.
 */
#include "platform/sdl/TextRuns.h"

#include "platform/Utf8.h"

namespace {
// The ISO 15924 code HarfBuzz needs to shape a line: it reorders and joins letters only
// when told the script. Null: the font's default serves.
const char* ScriptOf(const std::u32string& letters) {
    struct Range {
        char32_t first, last;
        const char* script;
    };
    static constexpr Range kScripts[] = {
        {0x0900, 0x097F, "Deva"}, {0x0980, 0x09FF, "Beng"}, {0x0A00, 0x0A7F, "Guru"},
        {0x0A80, 0x0AFF, "Gujr"}, {0x0B80, 0x0BFF, "Taml"}, {0x0C00, 0x0C7F, "Telu"},
        {0x0C80, 0x0CFF, "Knda"}, {0x0D00, 0x0D7F, "Mlym"}, {0x0E00, 0x0E7F, "Thai"},
        {0x1100, 0x11FF, "Hang"}, {0x3040, 0x309F, "Hira"}, {0x30A0, 0x30FF, "Kana"},
        {0x4E00, 0x9FFF, "Hani"}, {0xAC00, 0xD7AF, "Hang"},
    };
    // The first letter within a listed range decides for the whole line: Latin letters and digits
    // before it are passed over, and a Japanese line that starts with a kanji gets "Hani".
    for (char32_t ch : letters) {
        for (const Range& range : kScripts) {
            if (ch >= range.first && ch <= range.last) {
                return range.script;
            }
        }
    }
    return nullptr;
}
} // namespace

TextRuns::TextRuns(TextureAtlas& atlas, Locate locate) : atlas(atlas), fonts(std::move(locate)) {}

TextRuns::~TextRuns() {
    Clear();
}

void TextRuns::Clear() {
    runs.clear();
}

void TextRuns::ForgetMisses() {
    fonts.ForgetMisses();
}

std::size_t TextRuns::RunCount() const {
    std::size_t count = 0;
    for (const auto& [line, sizes] : runs) {
        count += sizes.size();
    }
    return count;
}

void TextRuns::BeginFrame() {
    ++frame;
    // The sweep runs once every kKeepFrames frames, so a run can outlive its limit: one last used
    // at frame 10 survives the sweep at 600, as 610 is not below 600, and goes at 1200.
    if (frame % kKeepFrames != 0) {
        return;
    }
    for (auto line = runs.begin(); line != runs.end();) {
        RunsBySize& sizes = line->second;
        for (auto it = sizes.begin(); it != sizes.end();) {
            if (it->second.lastUsed + kKeepFrames < frame) {
                it = sizes.erase(it);
            } else {
                ++it;
            }
        }
        // A line whose sizes have all gone is dropped too, so its text does not linger as a key.
        line = sizes.empty() ? runs.erase(line) : std::next(line);
    }
}

// The pointer stays good while other runs are added, as the maps do not move their elements, but
// not past the run's removal by BeginFrame or Clear. Null also covers a failed render or a failed
// placement; neither is stored, so the next call tries again.
const TextRuns::Run* TextRuns::Get(std::string_view line, int pixels) {
    auto known = runs.find(line);
    if (known != runs.end()) {
        if (auto it = known->second.find(pixels); it != known->second.end()) {
            it->second.lastUsed = frame;
            return &it->second;
        }
    }
    const std::u32string letters = Utf8::Decode(line);
    FontSet::Font* font = fonts.Covering(letters);
    TTF_Font* sized = font != nullptr ? fonts.Sized(*font, pixels) : nullptr;
    if (sized == nullptr) {
        return nullptr;
    }
    const char* script = ScriptOf(letters);
    // The script is a setting of the font, which other lines may share, so it is set before every
    // render, with "Zzzz", the code for an unknown script, replacing one left by an earlier line.
    TTF_SetFontScriptName(sized, script != nullptr ? script : "Zzzz");
    // SDL_ttf needs a terminating null, which a string_view does not promise.
    const std::string text(line);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended(sized, text.c_str(), SDL_Color{255, 255, 255, 255});
    SDL_Surface* surface = rendered != nullptr
                               ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0)
                               : nullptr;
    // The converted surface is a separate copy; SDL_FreeSurface ignores null.
    SDL_FreeSurface(rendered);
    if (surface == nullptr) {
        return nullptr;
    }
    // On the atlas, not a texture of its own: on SDL's OpenGL renderer a small texture made
    // for one line drew nothing, and the copies after it lost their pictures.
    Run run;
    run.region = atlas.Place(surface->w, surface->h, surface->pixels, surface->pitch);
    run.width = surface->w;
    run.height = surface->h;
    run.ascent = TTF_FontAscent(sized);
    run.lastUsed = frame;
    SDL_FreeSurface(surface);
    if (run.region.texture == nullptr) {
        return nullptr;
    }
    // The line is entered only once its picture is placed, so a failure leaves no empty entry
    // behind.
    if (known == runs.end()) {
        known = runs.emplace(std::string(line), RunsBySize{}).first;
    }
    return &known->second.emplace(pixels, run).first->second;
}
