/*
 * Sets text by copying glyph pictures from a shared atlas, with one face per whole pixel size.
 * Draw, Measure and Ready get a face and pass each line to LineWidth, where RunFor asks GlyphOf
 * for the letters and so makes those not made yet. A line with a missing letter becomes one
 * picture from runs, if that has one. Prepare does the slow part without a renderer, and its
 * pictures wait until PlaceWaiting puts them on the atlas. BeginFrame has to advance the frame
 * count, since FaceFor uses it to tell a settled size from a passing one.
 */
#include "platform/sdl/GlyphCache.h"

#include "platform/sdl/FontLocator.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {
constexpr int kMaxFacePixels = 200;
// The face a text of `fontPixels` is set in: text is drawn at whole pixel sizes.
int FacePixels(float fontPixels) {
    // 54.1 gives 54, 0.3 is raised to 1 and 500 is cut to 200.
    return std::clamp(static_cast<int>(std::lround(fontPixels)), 1, kMaxFacePixels);
}
// How far a borrowed face may be from the wanted size, either way: for 30 pixels, faces from 20 to
// 45 will do.
constexpr float kBorrowRatio = 1.5f;

// Decodes one UTF-8 character at `i` and moves past it; a broken sequence reads as '?'.
char32_t NextChar(std::string_view s, std::size_t& i) {
    const auto b = static_cast<unsigned char>(s[i++]);
    if (b < 0x80) {
        return b;
    }
    // The lead byte tells how many bytes follow: 0xC3 one, 0xE2 two, 0xF0 three. A continuation
    // byte with no lead (0x80 to 0xBF) gives -1.
    int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : -1;
    if (extra < 0) {
        return U'?';
    }
    // The shift leaves just the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6
    // | 0x29 makes 0xE9, an e with an acute accent.
    char32_t ch = b & (0x3F >> extra);
    for (; extra > 0; --extra) {
        // The byte that breaks the sequence is not consumed, so the next call reads it as the
        // start of a character and no valid letter is swallowed.
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
            return U'?';
        }
        ch = (ch << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    }
    return ch;
}
// Calls `each` with every line of `text`, the last one with no newline after it.
template <class Each> void ForEachLine(std::string_view text, Each each) {
    std::size_t start = 0;
    // With <=, an empty text still gives one empty line, and "a\n" gives "a" and then "". After
    // the last line start is size + 1, which ends the loop.
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        each(text.substr(start, end - start));
        start = end + 1;
    }
}
} // namespace

std::vector<unsigned char> GlyphCache::ReadFont(const std::string& fontPath) {
    std::vector<unsigned char> fontData = FontLocator::Read(fontPath);
    if (fontData.empty()) {
        throw FontError("cannot read the font '" + fontPath + "'");
    }
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        throw FontError(std::string("cannot start SDL_ttf: ") + TTF_GetError());
    }
    SDL_RWops* rw = SDL_RWFromConstMem(fontData.data(), static_cast<int>(fontData.size()));
    // Opened only to prove the bytes are a font; the faces in use are opened later, each at its
    // own size.
    TTF_Font* probe = TTF_OpenFontRW(rw, 1, 16);
    if (probe == nullptr) {
        throw FontError("'" + fontPath + "' is not a usable font: " + TTF_GetError());
    }
    TTF_CloseFont(probe);
    return fontData;
}

GlyphCache::Prepared GlyphCache::Prepare(const std::string& fontPath, const DrawList& list) {
    Prepared prepared;
    prepared.fontData = ReadFont(fontPath);
    for (const DrawCommand& text : list.Commands()) {
        if (text.kind != DrawKind::Text) {
            continue;
        }
        // The size Draw asks for; no face is borrowed on a first frame.
        const int pixels = FacePixels(text.fontPixels);
        Face& face = Open(prepared.faces, prepared.fontData, pixels);
        if (face.font == nullptr) {
            continue;
        }
        ForEachLine(text.text, [&](std::string_view line) {
            std::u32string letters;
            for (std::size_t i = 0; i < line.size();) {
                letters.push_back(NextChar(line, i));
            }
            if (!std::all_of(letters.begin(), letters.end(), [&face](char32_t ch) {
                    return TTF_GlyphIsProvided32(face.font, ch) != 0;
                })) {
                // Set whole in another font as it is drawn; the letters it lacks stand for
                // the question mark.
                letters.assign(1, U'?');
            }
            for (const char32_t ch : letters) {
                Glyph& glyph = Slot(face, ch);
                // A letter that comes again at the same size is already made and is not queued
                // twice.
                if (!glyph.made) {
                    if (Surface argb = Rasterise(face, ch, glyph)) {
                        // The glyph's address stays good while other faces and letters are added:
                        // a Face lives on the heap, and an unordered_map does not move its
                        // elements when it grows.
                        prepared.pixels.push_back({&glyph, std::move(argb)});
                    }
                }
            }
        });
    }
    return prepared;
}

// Closes the faces no GlyphCache has taken over. It runs before the members go, so fontData is
// still there while SDL_ttf may read from it.
GlyphCache::Prepared::~Prepared() {
    for (auto& [pixels, face] : faces) {
        TTF_CloseFont(face->font);
    }
}

GlyphCache::GlyphCache(SDL_Renderer* renderer, const Quads& quads, TextureAtlas& atlas,
                       const std::string& fontPath)
    : renderer(renderer), quads(quads), atlas(atlas), fontData(ReadFont(fontPath)), runs(atlas) {}

GlyphCache::GlyphCache(SDL_Renderer* renderer, const Quads& quads, TextureAtlas& atlas,
                       Prepared& prepared)
    : renderer(renderer), quads(quads), atlas(atlas), fontData(std::move(prepared.fontData)),
      faces(std::move(prepared.faces)), waiting(std::move(prepared.pixels)), runs(atlas) {
    // A moved-from map has no promised contents; clearing it makes sure ~Prepared does not close
    // faces that now belong to this cache.
    prepared.faces.clear();
    prepared.pixels.clear();
}

void GlyphCache::PlaceWaiting() {
    for (Prepared::Pixels& p : waiting) {
        SDL_Surface* argb = p.argb.get();
        p.glyph->region = atlas.Place(argb->w, argb->h, argb->pixels, argb->pitch);
    }
    waiting.clear();
}

GlyphCache::~GlyphCache() {
    Clear();
}

void GlyphCache::Clear() {
    waiting.clear(); // their glyphs go with the faces
    for (auto& [pixels, face] : faces) {
        TTF_CloseFont(face->font);
    }
    faces.clear();
    pending.clear();
    runs.Clear();
}

GlyphCache::Face& GlyphCache::Open(Faces& faces, const std::vector<unsigned char>& fontData,
                                   int pixels) {
    if (const auto open = faces.find(pixels); open != faces.end()) {
        return *open->second;
    }
    auto face = std::make_unique<Face>();
    SDL_RWops* rw = SDL_RWFromConstMem(fontData.data(), static_cast<int>(fontData.size()));
    face->font = TTF_OpenFontRW(rw, 1, pixels);
    face->pixels = pixels;
    if (face->font != nullptr) {
        face->ascent = TTF_FontAscent(face->font);
        face->lineSkip = TTF_FontLineSkip(face->font);
    }
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    if (face->font != nullptr) {
        TTF_GlyphMetrics32(face->font, 'H', &minx, &maxx, &miny, &maxy, &advance);
    }
    // Without a usable 'H' the capitals are taken as 0.73 of the size, 14.6 for 20 pixels, so Draw
    // can still centre the line.
    face->capHeight = static_cast<float>(maxy > 0 ? maxy : pixels * 0.73f);
    Face& made = *face;
    faces[pixels] = std::move(face);
    return made;
}

// Returns the face at the wanted size, or a near one with the scale that makes up the difference.
// Say only 20 is open and 24 is asked for in frame 5: the 20 face is lent at scale 1.2 and
// pending[24] becomes 5. Asked again in frame 6, 24 has held for two frames and is opened.
GlyphCache::Face* GlyphCache::FaceFor(float fontPixels, float& scale) {
    const int wanted = FacePixels(fontPixels);
    // Text is drawn at whole pixel sizes and copied one to one: sharper than a face filtered
    // to 54.1 px, and on llvmpipe every switch between one-to-one and filtered copies costs
    // a flush. Only a face borrowed while its own is made next frame is scaled.
    scale = 1;
    if (auto it = faces.find(wanted); it != faces.end()) {
        return it->second.get();
    }
    const auto seen = pending.find(wanted);
    // A second request within the same frame still borrows, so measuring and drawing a text agree.
    // A gap of a frame or more starts the wait again.
    if (seen == pending.end() || seen->second + 1 != frame) {
        Face* best = nullptr;
        for (auto& [pixels, face] : faces) {
            const float ratio = static_cast<float>(wanted) / static_cast<float>(pixels);
            const float off = std::max(ratio, 1 / ratio);
            // With no face near enough to lend, the wanted one is opened at once.
            if (off <= kBorrowRatio &&
                (best == nullptr || std::abs(pixels - wanted) < std::abs(best->pixels - wanted))) {
                best = face.get();
            }
        }
        if (best != nullptr) {
            pending[wanted] = frame;
            scale = fontPixels / static_cast<float>(best->pixels);
            return best;
        }
    }
    pending.erase(wanted);
    Face& face = Open(faces, fontData, wanted);
    return face.font != nullptr ? &face : nullptr;
}

GlyphCache::Glyph& GlyphCache::Slot(Face& face, char32_t ch) {
    return ch < 128 ? face.ascii[ch] : face.other[ch];
}

GlyphCache::Surface GlyphCache::Rasterise(Face& face, char32_t ch, Glyph& glyph) {
    // Set before rendering, so a glyph that yields no picture is not tried again each time it is
    // used.
    glyph.made = true;
    int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
    TTF_GlyphMetrics32(face.font, ch, &minx, &maxx, &miny, &maxy, &advance);
    glyph.advance = advance;
    // A glyph reaching left of the pen, with minx -2, has its picture placed 2 pixels back; a
    // positive minx gives 0.
    glyph.offsetX = std::min(0, minx);
    // Rendered white, so the colour given with each copy decides the tint and one picture serves
    // them all.
    Surface surface(TTF_RenderGlyph32_Blended(face.font, ch, SDL_Color{255, 255, 255, 255}),
                    SDL_FreeSurface);
    if (surface == nullptr || surface->format->format == SDL_PIXELFORMAT_ARGB8888) {
        return surface;
    }
    return Surface(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0),
                   SDL_FreeSurface);
}

const GlyphCache::Glyph& GlyphCache::GlyphOf(Face& face, char32_t ch) {
    Glyph& glyph = Slot(face, ch);
    if (glyph.made) {
        return glyph;
    }
    // A lacking letter's slot gets a copy of the '?' glyph, marked missing; the copy counts as
    // made, so later calls return it straight away. '?' itself is exempt, which ends the recursion
    // when the font lacks that too.
    if (ch != U'?' && TTF_GlyphIsProvided32(face.font, ch) == 0) {
        glyph = GlyphOf(face, U'?');
        glyph.missing = true;
        return glyph;
    }
    ++glyphsMade;
    if (const Surface argb = Rasterise(face, ch, glyph)) {
        glyph.region = atlas.Place(argb->w, argb->h, argb->pixels, argb->pitch);
    }
    return glyph;
}

// Null means the line is set letter by letter: either the face has every letter, or runs has no
// picture for the line and '?' stands in. The walk has a side effect Ready relies on: it makes the
// glyphs.
const TextRuns::Run* GlyphCache::RunFor(Face& face, std::string_view line) {
    for (std::size_t i = 0; i < line.size();) {
        if (GlyphOf(face, NextChar(line, i)).missing) {
            return runs.Get(line, face.pixels);
        }
    }
    return nullptr;
}

float GlyphCache::LineWidth(Face& face, std::string_view line) {
    if (const TextRuns::Run* run = RunFor(face, line)) {
        return static_cast<float>(run->width);
    }
    int width = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < line.size();) {
        const char32_t ch = NextChar(line, i);
        if (previous != 0) {
            // Kerning counts here just as in Draw, or centred and right-aligned lines would sit
            // off: advances of 10 and 9 with kerning -1 give 18.
            width += TTF_GetFontKerningSizeGlyphs32(face.font, previous, ch);
        }
        width += GlyphOf(face, ch).advance;
        previous = ch;
    }
    return static_cast<float>(width);
}

float GlyphCache::Measure(std::string_view text, float fontPixels) {
    float scale = 1;
    Face* face = FaceFor(fontPixels, scale);
    if (face == nullptr) {
        return 0;
    }
    float widest = 0;
    ForEachLine(text,
                [&](std::string_view line) { widest = std::max(widest, LineWidth(*face, line)); });
    // The width was taken in the face's own pixels: 100 in a borrowed 20 face is 120 for text
    // asked at 24.
    return widest * scale;
}

void GlyphCache::Ready(const DrawCommand& text) {
    const int wanted = FacePixels(text.fontPixels);
    pending.erase(wanted);
    Face& face = Open(faces, fontData, wanted);
    if (face.font != nullptr) {
        // The widths are dropped; LineWidth is called for the glyphs and runs it makes.
        ForEachLine(text.text, [&](std::string_view line) { LineWidth(face, line); });
    }
}

bool GlyphCache::HasFace(float fontPixels) const {
    return faces.contains(FacePixels(fontPixels));
}

void GlyphCache::Draw(const DrawCommand& text) {
    // Prepared glyphs are marked made but have no region yet, so drawing before they are placed
    // would skip them.
    if (!waiting.empty()) {
        PlaceWaiting();
    }
    float scale = 1;
    Face* face = FaceFor(text.fontPixels, scale);
    if (face == nullptr) {
        return;
    }
    auto byte = [](float v) {
        return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    const Color tint = text.color * text.tint;
    const SDL_Color color{byte(tint.r), byte(tint.g), byte(tint.b), byte(tint.a)};
    const SDL_Color vertexColor = quads.VertexColor(color); // for the turned copies' vertices
    const bool exact = scale == 1 && text.rotation == 0;
    const float radians = text.rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);

    // Copies `source` of `texture` to (x, y) from the pen, w x h, turned about the anchor.
    auto blit = [&](SDL_Texture* texture, const SDL_Rect& source, int textureWidth,
                    int textureHeight, float x, float y, float w, float h) {
        if (exact) {
            // Rounding puts the copy on whole pixels, so each texel falls on one pixel.
            const SDL_FRect dst{std::round(text.center.x + x), std::round(text.center.y + y), w, h};
            TextureAtlas::Sample(renderer, texture, false);
            quads.Copy(texture, &source, dst, color);
            return;
        }
        const auto [u0, v0, u1, v1] = Quads::SpanOf(source, textureWidth, textureHeight);
        auto at = [&](float ox, float oy, float u, float v) {
            return SDL_Vertex{
                {text.center.x + ox * cs - oy * sn, text.center.y + ox * sn + oy * cs},
                vertexColor,
                {u, v}};
        };
        const SDL_Vertex quad[4] = {at(x, y, u0, v0), at(x + w, y, u1, v0),
                                    at(x + w, y + h, u1, v1), at(x, y + h, u0, v1)};
        static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
        TextureAtlas::Sample(renderer, texture, true);
        SDL_RenderGeometry(renderer, texture, quad, 4, order, 6);
    };

    int lines = 1;
    for (char c : text.text) {
        lines += c == '\n' ? 1 : 0;
    }
    const float skip = static_cast<float>(face->lineSkip) * scale;
    // Offsets from the anchor before rotation; y of the first line's capitals' middle.
    float lineY = -skip * static_cast<float>(lines - 1) / 2;
    ForEachLine(text.text, [&](std::string_view line) {
        const float width = LineWidth(*face, line) * scale;
        float penX = text.align == TextAlign::Left    ? 0
                     : text.align == TextAlign::Right ? -width
                                                      : -width / 2;
        // Puts the middle of the capitals on lineY. With capitals 14 high and an ascent of 18,
        // lineY 0 gives a baseline at 7 and a top at -11.
        const float top =
            lineY + face->capHeight * scale / 2 - static_cast<float>(face->ascent) * scale;
        if (const TextRuns::Run* run = RunFor(*face, line)) {
            // On the typeface's baseline, so a run sits level with the lines around it.
            const float baseline = top + static_cast<float>(face->ascent) * scale;
            const TextureAtlas::Region& at = run->region;
            blit(at.texture, at.rect, at.textureW, at.textureH, penX,
                 baseline - static_cast<float>(run->ascent) * scale,
                 static_cast<float>(run->width) * scale, static_cast<float>(run->height) * scale);
            lineY += skip;
            return;
        }
        char32_t previous = 0;
        for (std::size_t i = 0; i < line.size();) {
            const char32_t ch = NextChar(line, i);
            if (previous != 0) {
                penX +=
                    static_cast<float>(TTF_GetFontKerningSizeGlyphs32(face->font, previous, ch)) *
                    scale;
            }
            previous = ch;
            const Glyph& g = GlyphOf(*face, ch);
            const SDL_Rect& source = g.region.rect;
            // Spaces and glyphs with no picture copy nothing, but still move the pen below.
            if (g.region.texture != nullptr && source.w > 0 && ch != U' ') {
                blit(g.region.texture, source, g.region.textureW, g.region.textureH,
                     penX + static_cast<float>(g.offsetX) * scale, top,
                     static_cast<float>(source.w) * scale, static_cast<float>(source.h) * scale);
            }
            penX += static_cast<float>(g.advance) * scale;
        }
        lineY += skip;
    });
}
