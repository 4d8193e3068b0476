#pragma once

#include "platform/sdl/Quads.h"

#include <SDL.h>
#include <cstdint>
#include <vector>

// Pictures packed onto a few large textures. A renderer draws a run of copies from one
// texture in one call, and on Mesa's llvmpipe every change of texture costs about 40 us, so
// the shapes and glyphs of a frame share pages instead of owning a texture each.
class TextureAtlas {
public:
    // Small enough that a page half used wastes little (llvmpipe keeps every texel in
    // memory), large enough that a frame's pictures share a few pages.
    static constexpr int kPageSize = 1024;
    static constexpr int kOwnTexture = kPageSize / 2; // a side past this
    // A buffer of a picture's texels is kept for the next picture up to this many; a larger
    // one (a panel, a full-width shape) goes back to the heap at once.
    static constexpr std::size_t kScratchKept = 256u << 10;

    explicit TextureAtlas(const Quads& quads) : quads(quads) {}
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Where a picture went: its rectangle on `texture`, which is textureW x textureH.
    struct Region {
        SDL_Texture* texture = nullptr;
        SDL_Rect rect{};
        int textureW = 0, textureH = 0;
    };
    // Copies `w` x `h` ARGB8888 pixels (rows `pitch` bytes apart) to a free place, with a
    // transparent texel around it so a filtered copy never samples a neighbour. A picture
    // past half a page on a side (a panel, the wheel) gets a texture of its own: on pages,
    // two or three of them would push the small pictures drawn between them (glyphs, tiles)
    // onto pages of their own, and every change of page breaks a run of copies. No texture
    // when SDL fails.
    Region Place(int w, int h, const void* pixels, int pitch);
    // The same for a picture already in (w + 2) x (h + 2) rows with the transparent texels
    // around it, uploaded from where it is (and changed there: premultiplied).
    Region PlaceBordered(int w, int h, std::uint32_t* bordered);
    // How the copies that follow sample `texture`: nearest for a copy of its pixels one to
    // one at whole pixels (the same picture as linear there, at a fraction of llvmpipe's cost
    // for a fetch), linear for a scaled or turned one. Copies queued before keep theirs.
    static void Sample(SDL_Renderer* renderer, SDL_Texture* texture, bool smooth);
    // Drops every texture: regions handed out before are gone.
    void Clear();
    std::size_t Bytes() const { return bytes; }
    std::size_t Textures() const { return pages.size() + own.size(); }

private:
    // A row of pictures side by side, as tall as its tallest; the page's last one may grow.
    struct Shelf {
        int y = 0, height = 0, x = 0;
    };
    struct Page {
        SDL_Texture* texture = nullptr;
        std::vector<Shelf> shelves;
    };
    SDL_Texture* Make(int w, int h);
    // The shelf of `page` a `w` x `h` picture (border included) fits best, opened if need be,
    // and where on it; false when the page has no room.
    static bool Fit(Page& page, int w, int h, SDL_Point& at);
    void ForgetLargeScratch();

    const Quads& quads;
    std::vector<Page> pages;
    std::vector<SDL_Texture*> own;
    std::vector<std::uint32_t> scratch;
    std::size_t bytes = 0;
};
