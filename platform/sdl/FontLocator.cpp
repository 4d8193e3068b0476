#include "platform/sdl/FontLocator.h"

#include <filesystem>
#include <fstream>

#ifdef __EMSCRIPTEN__
#include <SDL_ttf.h>
#include <algorithm>
#include <emscripten.h>

// The page has no fontconfig: the fonts it has lie in one folder of its file system, the
// game's typeface first among them; the other scripts' come from the page's fonts/ folder.
namespace {
constexpr const char* kFontFolder = "/fonts";
constexpr const char* kTypeface = "/fonts/DejaVuSans-Bold.ttf";
int arrived = 0;

// Once per file; outside a page (the Node.js runner) there is nothing to fetch from.
EM_JS(void, lw_fetch_font, (const char* file), {
    var name = UTF8ToString(file);
    var asked = Module.lwFontsAsked || (Module.lwFontsAsked = {});
    if (asked[name] || typeof window == 'undefined' || typeof fetch != 'function') {
        return;
    }
    asked[name] = true;
    fetch('fonts/' + name)
        .then(function(response) {
            if (!response.ok) {
                throw new Error('status ' + response.status);
            }
            return response.arrayBuffer();
        })
        .then(function(bytes) {
            FS.writeFile('/fonts/' + name, new Uint8Array(bytes));
            Module._lw_font_arrived();
        })
        .catch(function(error) { console.warn('letterwheel: no font ' + name, error); });
});

// The file of the script `letters` need, by the first letter past the Latin typeface's
// reach; null for scripts the page has no font for.
const char* FontFileFor(const std::u32string& letters) {
    for (const char32_t c : letters) {
        if (c >= 0x0900 && c <= 0x097F) {
            return "Lohit-Devanagari.ttf";
        }
        if (c >= 0x1100) {
            return "wqy-microhei.ttc"; // Han, kana and Hangul
        }
    }
    return nullptr;
}
} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void lw_font_arrived() {
    ++arrived;
}

int FontLocator::FontsArrived() {
    return arrived;
}

std::string FontLocator::Find(const std::string&) {
    std::error_code error;
    return std::filesystem::is_regular_file(kTypeface, error) ? kTypeface : "";
}

FontLocator::Face FontLocator::FindCovering(const std::u32string& letters) {
    std::vector<std::string> paths;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(kFontFolder, error)) {
        paths.push_back(entry.path().string());
    }
    std::sort(paths.begin(), paths.end());
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        return {};
    }
    for (const std::string& path : paths) {
        TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
        if (font == nullptr) {
            continue;
        }
        const bool covers = std::all_of(letters.begin(), letters.end(), [font](char32_t c) {
            return TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)) != 0;
        });
        const bool bold = (TTF_GetFontStyle(font) & TTF_STYLE_BOLD) != 0 ||
                          path.find("Bold") != std::string::npos;
        TTF_CloseFont(font);
        if (covers) {
            return {path, 0, bold};
        }
    }
    if (const char* file = FontFileFor(letters)) {
        lw_fetch_font(file);
    }
    return {};
}
#else
#include <fontconfig/fontconfig.h>

std::string FontLocator::Find(const std::string& pattern) {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (config == nullptr) {
        return {};
    }
    std::string path;
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (wanted != nullptr) {
        FcConfigSubstitute(config, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, wanted, &result);
        FcChar8* file = nullptr;
        if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
            path = reinterpret_cast<const char*>(file);
        }
        if (match != nullptr) {
            FcPatternDestroy(match);
        }
        FcPatternDestroy(wanted);
    }
    FcConfigDestroy(config);
    std::error_code error;
    if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    return path;
}

FontLocator::Face FontLocator::FindCovering(const std::u32string& letters) {
    // The library's own configuration, loaded once: a query per line must stay cheap.
    if (FcInit() == FcFalse) {
        return {};
    }
    FcCharSet* needed = FcCharSetCreate();
    for (char32_t ch : letters) {
        FcCharSetAddChar(needed, ch);
    }
    FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>("sans:bold:scalable=true"));
    FcPatternAddCharSet(wanted, FC_CHARSET, needed);
    FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
    FcDefaultSubstitute(wanted);
    FcResult result = FcResultNoMatch;
    // The sorted list, since the best match by name and weight may still lack a letter.
    FcFontSet* fonts = FcFontSort(nullptr, wanted, FcFalse, nullptr, &result);
    Face face;
    for (int k = 0; fonts != nullptr && k < fonts->nfont && face.path.empty(); ++k) {
        FcPattern* font = fonts->fonts[k];
        FcCharSet* has = nullptr;
        FcChar8* file = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &has) != FcResultMatch ||
            FcCharSetIsSubset(needed, has) == FcFalse ||
            FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch) {
            continue;
        }
        std::error_code error;
        if (!std::filesystem::is_regular_file(reinterpret_cast<const char*>(file), error)) {
            continue;
        }
        face.path = reinterpret_cast<const char*>(file);
        FcPatternGetInteger(font, FC_INDEX, 0, &face.index);
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        face.bold = weight >= FC_WEIGHT_BOLD;
    }
    if (fonts != nullptr) {
        FcFontSetDestroy(fonts);
    }
    FcPatternDestroy(wanted);
    FcCharSetDestroy(needed);
    return face;
}

#endif

std::vector<unsigned char> FontLocator::Read(const std::string& path) {
    // A byte at a time through a stream buffer costs milliseconds on the way to the first
    // frame; the size first, then one read.
    // A directory opens as a stream too, and its "size" is -1.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {};
    }
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0) {
        return {};
    }
    std::vector<unsigned char> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()))) {
        return {};
    }
    return bytes;
}
