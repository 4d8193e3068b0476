#pragma once

#include "platform/sdl/FontSet.h"
#include "platform/sdl/Quads.h"
#include "platform/sdl/TextureAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// Lines the game's typeface has no letters for (Chinese, Japanese, Korean, Hindi, ...),
// set whole in an installed font that has them all. A whole line goes through SDL_ttf's
// HarfBuzz shaping, so scripts whose letters join or reorder (Devanagari) come out as a
// reader expects; each line and pixel size becomes one picture on the atlas the glyphs use.
// Runs not drawn for a while are let go, so changing texts do not pile up (their atlas room
// comes back when the atlas starts again).
class TextRuns {
public:
    using Locate = FontSet::Locate;

    struct Run {
        TextureAtlas::Region region;
        int width = 0;
        int height = 0;
        int ascent = 0; // from the top of the texture to the baseline
        std::uint64_t lastUsed = 0;
    };

    TextRuns(TextureAtlas& atlas, Locate locate = &FontLocator::FindCovering);
    ~TextRuns();
    TextRuns(const TextRuns&) = delete;
    TextRuns& operator=(const TextRuns&) = delete;

    // The line set at `pixels`; null when no installed font has every letter of it.
    const Run* Get(std::string_view line, int pixels);

    void BeginFrame();
    void Clear();
    // Lines no font could set are asked about again: a font may have come since (the
    // browser fetches the other scripts' fonts when they are first needed).
    void ForgetMisses();
    std::size_t RunCount() const;

    static constexpr std::uint64_t kKeepFrames = 600;

private:
    TextureAtlas& atlas;
    FontSet fonts;
    // Looked up by a view of the line, so a frame that draws known runs allocates nothing.
    struct LineHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view line) const {
            return std::hash<std::string_view>{}(line);
        }
    };
    using RunsBySize = std::unordered_map<int, Run>;

    std::unordered_map<std::string, RunsBySize, LineHash, std::equal_to<>> runs;
    std::uint64_t frame = 0;
};
