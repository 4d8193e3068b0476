#include "platform/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstring>

TextureAtlas::~TextureAtlas() {
    Clear();
}

void TextureAtlas::Clear() {
    for (const Page& page : pages) {
        SDL_DestroyTexture(page.texture);
    }
    for (SDL_Texture* texture : own) {
        SDL_DestroyTexture(texture);
    }
    pages.clear();
    own.clear();
    bytes = 0;
}

void TextureAtlas::Sample(SDL_Renderer* renderer, SDL_Texture* texture, bool smooth) {
    const SDL_ScaleMode wanted = smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == wanted) {
        return;
    }
    // The mode is the texture's, not the copy's: copies still queued must be drawn first.
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, wanted);
}

SDL_Texture* TextureAtlas::Make(int w, int h) {
    SDL_Texture* texture = quads.CreateTexture(w, h);
    if (texture != nullptr) {
        bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    }
    return texture;
}

namespace {
// The first place at or after `x` for a bordered picture whose own texels then start on a
// multiple of four: llvmpipe reads a row of texels that starts 16-byte aligned straight from
// the texture, and copies it first otherwise.
int AlignedLeft(int x) {
    return (x + 1 + 3) / 4 * 4 - 1;
}
} // namespace

bool TextureAtlas::Fit(Page& page, int w, int h, SDL_Point& at) const {
    // Shelves: pictures side by side in rows as tall as the tallest of them.
    const int x = AlignedLeft(page.shelfX);
    if (x + w <= kPageSize && page.shelfY + h <= page.height) {
        at = {x, page.shelfY};
        return true;
    }
    const int below = page.shelfY + page.shelfHeight;
    if (AlignedLeft(0) + w <= kPageSize && below + h <= page.height) {
        page.shelfX = 0;
        page.shelfY = below;
        page.shelfHeight = 0;
        at = {AlignedLeft(0), below};
        return true;
    }
    return false;
}

TextureAtlas::Region TextureAtlas::Place(int w, int h, const void* pixels, int pitch) {
    // The picture with a transparent texel on every side.
    const int bw = w + 2, bh = h + 2;
    scratch.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(bh), 0);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&scratch[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(bw) + 1],
                    static_cast<const unsigned char*>(pixels) +
                        static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(w) * 4);
    }
    Region region;
    if (bw > kPageSize || bh > kPageSize) {
        region.texture = Make(bw, bh);
        if (region.texture != nullptr) {
            own.push_back(region.texture);
            quads.Upload(region.texture, SDL_Rect{0, 0, bw, bh}, scratch.data(), bw * 4);
        }
        region.rect = {1, 1, w, h};
        region.textureW = bw;
        region.textureH = bh;
        return region;
    }
    SDL_Point at{};
    Page* chosen = nullptr;
    // The newest page first: older ones are mostly full.
    for (auto it = pages.rbegin(); it != pages.rend() && chosen == nullptr; ++it) {
        if (Fit(*it, bw, bh, at)) {
            chosen = &*it;
        }
    }
    if (chosen == nullptr) {
        // The first page is half as tall: a first frame fills a quarter of a page, and a
        // texture is zeroed as it is made, which takes a good part of the way to that frame.
        const int height = pages.empty() && bh <= kPageSize / 2 ? kPageSize / 2 : kPageSize;
        SDL_Texture* texture = Make(kPageSize, height);
        if (texture == nullptr) {
            return region;
        }
        pages.push_back(Page{texture, height});
        chosen = &pages.back();
        if (!Fit(*chosen, bw, bh, at)) {
            at = {0, 0}; // within three texels of a page's width: it fits only unaligned
        }
    }
    const SDL_Rect bordered{at.x, at.y, bw, bh};
    quads.Upload(chosen->texture, bordered, scratch.data(), bw * 4);
    chosen->shelfX = at.x + bw;
    chosen->shelfHeight = std::max(chosen->shelfHeight, bh);
    region.texture = chosen->texture;
    region.rect = {at.x + 1, at.y + 1, w, h};
    region.textureW = kPageSize;
    region.textureH = chosen->height;
    return region;
}
