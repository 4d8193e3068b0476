#pragma once

#include "platform/DrawList.h"
#include "platform/sdl/TextRuns.h"
#include "platform/sdl/TextureAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

// The font could not be read; the message says which file and why.
struct FontError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Text through SDL_ttf with every glyph rendered once per pixel size onto the atlas the
// shapes use too, then copied and tinted. Like the shape cache, a size that is only passing
// through (text scaling in) borrows the nearest size until it holds still. A line with a
// letter the font lacks is set whole in a font that has it (TextRuns).
class GlyphCache {
public:
    // Opens the font file; throws FontError when it cannot be used.
    GlyphCache(SDL_Renderer* renderer, const Quads& quads, TextureAtlas& atlas,
               const std::string& fontPath);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Draws a Text command (its tint colours the glyphs; rotation turns the run about its
    // anchor).
    void Draw(const DrawCommand& text);
    // Width in pixels of the widest line of `text` at `fontPixels`.
    float Measure(std::string_view text, float fontPixels);

    void BeginFrame() {
        ++frame;
        runs.BeginFrame();
    }
    // Forgets every glyph; the owner clears the atlas with it.
    void Clear();
    // See TextRuns::ForgetMisses.
    void ForgetMissingFonts() { runs.ForgetMisses(); }

private:
    struct Glyph {
        bool made = false;
        TextureAtlas::Region region; // no texture: nothing to draw
        int offsetX = 0;             // where the glyph's picture starts from the pen
        int advance = 0;
        bool missing = false; // the font lacks it; drawn as '?' when no other font has it
    };
    struct Face {
        TTF_Font* font = nullptr;
        int pixels = 0;
        int ascent = 0, lineSkip = 0;
        float capHeight = 0;
        std::array<Glyph, 128> ascii{};
        std::unordered_map<char32_t, Glyph> other;
    };

    Face* FaceFor(float fontPixels, float& scale);
    Face& Open(int pixels);
    const Glyph& GlyphOf(Face& face, char32_t ch);
    float LineWidth(Face& face, std::string_view line);
    // The line set whole in another font, when this one lacks a letter of it.
    const TextRuns::Run* RunFor(Face& face, std::string_view line);

    SDL_Renderer* renderer;
    const Quads& quads;
    TextureAtlas& atlas;
    std::vector<unsigned char> fontData;
    std::unordered_map<int, std::unique_ptr<Face>> faces;
    std::unordered_map<int, std::uint64_t> pending;
    std::uint64_t frame = 0;
    TextRuns runs;
};
