#pragma once

#include <SDL.h>
#include <cstdint>

// Axis-aligned copies and fills, and the textures they copy from, drawn the way the
// renderer underneath draws fastest. On SDL's OpenGL renderer a quad goes as two triangles
// turned the same way, and a texture is stored as BGRA: SDL's own copies and fills turn
// their two triangles opposite ways and its textures are RGBA, and with either Mesa's
// llvmpipe shades the quad pixel by pixel instead of on its linear path for rectangles,
// several times faster. Elsewhere these are SDL's own copies, fills and textures.
class Quads {
public:
    explicit Quads(SDL_Renderer* renderer);

    // An ARGB8888 texture for pictures put with Upload, blended; null when SDL fails.
    SDL_Texture* CreateTexture(int w, int h) const;
    // Puts the ARGB8888 `pixels` (rows `pitch` bytes apart) on `rect` of `texture`, first
    // premultiplying them in place when this renderer's pictures are.
    void Upload(SDL_Texture* texture, const SDL_Rect& rect, std::uint32_t* pixels, int pitch) const;
    // The blend of translucent copies and fills. On a GPU's renderer pictures and colours
    // are premultiplied by their alpha and blend as such: llvmpipe then blends a channel
    // with one multiply where straight alpha takes two, a tenth of the work of a frame.
    // SDL's software renderer has no such blend and keeps straight alpha.
    SDL_BlendMode Blend() const { return blend; }
    // A straight colour as the copies and fills here take it.
    SDL_Color VertexColor(SDL_Color color) const;
    // Copies the `source` texels of `texture` (all of them when null) to `dst`, multiplied
    // by `color`.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst,
              SDL_Color color) const;
    void Fill(const SDL_FRect& dst, SDL_Color color) const;
    // Sends what is queued to be drawn, without waiting for it: on OpenGL the driver starts
    // on it while this thread goes on.
    void Flush() const;
    // Whether this renderer takes quads as triangles (a GPU's renderer) or as SDL's
    // rectangles (the software one).
    bool Triangles() const { return triangles; }

    // Where `source` (all of it when null) lies on `texture`, in the 0..1 coordinates of a
    // vertex.
    struct Span {
        float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    };
    static Span SpanOf(SDL_Texture* texture, const SDL_Rect* source);
    // The same for a texture known to be `textureW` x `textureH`, with no query.
    static Span SpanOf(const SDL_Rect& source, int textureW, int textureH);

private:
    using TexImage2D = void(SDLCALL*)(unsigned, int, int, int, int, int, unsigned, unsigned,
                                      const void*);
    using GlFlush = void(SDLCALL*)();

    SDL_Renderer* renderer;
    bool triangles = false;
    bool premultiplied = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    TexImage2D texImage2D = nullptr; // these two set on SDL's OpenGL renderer only
    GlFlush glFlush = nullptr;
};
