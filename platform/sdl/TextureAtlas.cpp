#include "platform/sdl/TextureAtlas.h"

#include <algorithm>
#include <cstdlib>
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

bool TextureAtlas::Fit(Page& page, int w, int h, SDL_Point& at) {
    // The shelf that leaves the least height unused above the picture; the last shelf may
    // grow into the free rows below it.
    Shelf* best = nullptr;
    int bestWaste = 0;
    for (Shelf& shelf : page.shelves) {
        const bool last = &shelf == &page.shelves.back();
        if (AlignedLeft(shelf.x) + w > kPageSize ||
            (h > shelf.height && !(last && shelf.y + h <= kPageSize))) {
            continue;
        }
        const int waste = std::abs(shelf.height - h);
        if (best == nullptr || waste < bestWaste) {
            best = &shelf;
            bestWaste = waste;
        }
    }
    // A new shelf beats a tall one with much room above a flat picture.
    const int below = page.shelves.empty() ? 0 : page.shelves.back().y + page.shelves.back().height;
    if ((best == nullptr || bestWaste > h) && below + h <= kPageSize &&
        AlignedLeft(0) + w <= kPageSize) {
        page.shelves.push_back(Shelf{below, h, 0});
        best = &page.shelves.back();
    }
    if (best == nullptr) {
        return false;
    }
    at = {AlignedLeft(best->x), best->y};
    best->x = at.x + w;
    best->height = std::max(best->height, h);
    return true;
}

void TextureAtlas::ForgetLargeScratch() {
    if (scratch.capacity() > kScratchKept) {
        std::vector<std::uint32_t>().swap(scratch);
    }
}

TextureAtlas::Region TextureAtlas::Place(int w, int h, const void* pixels, int pitch) {
    // The picture with a transparent texel on every side.
    const int bw = w + 2;
    scratch.assign(static_cast<std::size_t>(bw) * static_cast<std::size_t>(h + 2), 0);
    for (int y = 0; y < h; ++y) {
        std::memcpy(&scratch[static_cast<std::size_t>(y + 1) * static_cast<std::size_t>(bw) + 1],
                    static_cast<const unsigned char*>(pixels) +
                        static_cast<std::ptrdiff_t>(y) * pitch,
                    static_cast<std::size_t>(w) * 4);
    }
    const Region region = PlaceBordered(w, h, scratch.data());
    ForgetLargeScratch();
    return region;
}

TextureAtlas::Region TextureAtlas::PlaceBordered(int w, int h, std::uint32_t* bordered) {
    const int bw = w + 2, bh = h + 2;
    Region region;
    if (std::max(w, h) > kOwnTexture) {
        region.texture = Make(bw, bh);
        if (region.texture != nullptr) {
            own.push_back(region.texture);
            quads.Upload(region.texture, SDL_Rect{0, 0, bw, bh}, bordered, bw * 4);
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
        SDL_Texture* texture = Make(kPageSize, kPageSize);
        if (texture == nullptr) {
            return region;
        }
        pages.push_back(Page{texture, {}});
        chosen = &pages.back();
        Fit(*chosen, bw, bh, at); // room on a fresh page: its pictures are half its side at most
    }
    quads.Upload(chosen->texture, SDL_Rect{at.x, at.y, bw, bh}, bordered, bw * 4);
    region.texture = chosen->texture;
    region.rect = {at.x + 1, at.y + 1, w, h};
    region.textureW = kPageSize;
    region.textureH = kPageSize;
    return region;
}
