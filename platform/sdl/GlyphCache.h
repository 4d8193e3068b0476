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
    // A frame's glyphs made with no renderer (on any thread: a first frame's, while the
    // window opens): the typeface read, a face opened at each size the frame's texts use and
    // each glyph's pixels. Lines the typeface lacks a letter of are left to the frame.
    class Prepared;
    // Throws FontError when the font cannot be used.
    static Prepared Prepare(const std::string& fontPath, const DrawList& list);

    // Opens the font file; throws FontError when it cannot be used.
    GlyphCache(SDL_Renderer* renderer, const Quads& quads, TextureAtlas& atlas,
               const std::string& fontPath);
    // Takes the prepared typeface, its faces and their glyphs, which go on the atlas with
    // PlaceWaiting or when a text is first drawn: a first frame under a cover draws none.
    GlyphCache(SDL_Renderer* renderer, const Quads& quads, TextureAtlas& atlas, Prepared& prepared);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Draws a Text command (its tint colours the glyphs; rotation turns the run about its
    // anchor).
    void Draw(const DrawCommand& text);
    // Makes the face a Text command is drawn in at its own size, and its lines' glyphs, so
    // that drawing it makes nothing and borrows no other size.
    void Ready(const DrawCommand& text);
    // Whether the face for `fontPixels` at its own size is open.
    bool HasFace(float fontPixels) const;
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
    // Puts the prepared glyphs still waiting on the atlas; a text drawn first puts them there
    // itself.
    void PlaceWaiting();
    std::size_t GlyphsMade() const { return glyphsMade; }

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

    using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;
    using Faces = std::unordered_map<int, std::unique_ptr<Face>>;

public:
    class Prepared {
    public:
        Prepared() = default;
        Prepared(Prepared&&) = default;
        Prepared& operator=(Prepared&&) = delete; // the faces held would be lost unclosed
        ~Prepared();

    private:
        friend GlyphCache;
        std::vector<unsigned char> fontData; // the faces read from it
        Faces faces;
        struct Pixels {
            Glyph* glyph; // in one of `faces`
            Surface argb;
        };
        std::vector<Pixels> pixels;
    };

private:
    // Reads the font and checks SDL_ttf can open it; throws FontError.
    static std::vector<unsigned char> ReadFont(const std::string& fontPath);
    // The face of `pixels` in `faces`, opened when it is not there yet (its font null when
    // SDL_ttf cannot open it).
    static Face& Open(Faces& faces, const std::vector<unsigned char>& fontData, int pixels);
    static Glyph& Slot(Face& face, char32_t ch);
    // The glyph's metrics, and its pixels as ARGB8888 (null when it has none).
    static Surface Rasterise(Face& face, char32_t ch, Glyph& glyph);
    Face* FaceFor(float fontPixels, float& scale);
    const Glyph& GlyphOf(Face& face, char32_t ch);
    float LineWidth(Face& face, std::string_view line);
    // The line set whole in another font, when this one lacks a letter of it.
    const TextRuns::Run* RunFor(Face& face, std::string_view line);

    SDL_Renderer* renderer;
    const Quads& quads;
    TextureAtlas& atlas;
    std::vector<unsigned char> fontData;
    Faces faces;
    std::vector<Prepared::Pixels> waiting; // prepared glyphs not on the atlas yet
    std::unordered_map<int, std::uint64_t> pending;
    std::uint64_t frame = 0;
    std::size_t glyphsMade = 0;
    TextRuns runs;
};
