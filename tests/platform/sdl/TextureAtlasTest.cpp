#include "platform/sdl/TextureAtlas.h"

#include "support/Offscreen.h"

#include <gtest/gtest.h>
#include <set>

namespace {
struct Placed {
    TextureAtlas::Region region;
    std::uint32_t colour;
};
} // namespace

// Pictures of many sizes keep their own pixels: none overwrites another, each keeps a
// transparent texel around it, and one larger than a page still finds a place. A picture
// on a page starts on a multiple of four texels, where a row of it is 16-byte aligned.
TEST(TextureAtlas, PicturesNeverOverlapAndKeepAClearBorder) {
    Offscreen screen(64, 64); // for its renderer
    const Quads quads(screen.window->Renderer());
    TextureAtlas atlas(quads);
    std::vector<Placed> placed;
    std::vector<std::uint32_t> pixels;
    for (int i = 0; i < 400; ++i) {
        const int w = 3 + (i * 37) % 190, h = 3 + (i * 53) % 170;
        const std::uint32_t colour = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
        pixels.assign(static_cast<std::size_t>(w * h), colour);
        placed.push_back({atlas.Place(w, h, pixels.data(), w * 4), colour});
    }
    pixels.assign(static_cast<std::size_t>(2100 * 10), 0xFF123456u);
    placed.push_back({atlas.Place(2100, 10, pixels.data(), 2100 * 4), 0xFF123456u});
    // Past half a page on a side: a texture of its own, no larger than the picture.
    pixels.assign(static_cast<std::size_t>(600 * 40), 0xFF654321u);
    placed.push_back({atlas.Place(600, 40, pixels.data(), 600 * 4), 0xFF654321u});
    EXPECT_EQ(placed.back().region.textureW, 602);
    EXPECT_EQ(placed.back().region.textureH, 42);
    EXPECT_GE(atlas.Textures(), 4u) << "several pages and the large pictures' own";

    std::set<SDL_Texture*> textures;
    for (const Placed& p : placed) {
        textures.insert(p.region.texture);
    }
    // Read each page back through a target texture and check every picture on it.
    SDL_Renderer* renderer = screen.window->Renderer();
    for (SDL_Texture* texture : textures) {
        int tw = 0, th = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
        SDL_Texture* target =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, tw, th);
        SDL_SetRenderTarget(renderer, target);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        SDL_RenderCopy(renderer, texture, nullptr, nullptr);
        std::vector<std::uint32_t> page(static_cast<std::size_t>(tw * th));
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, page.data(), tw * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_DestroyTexture(target);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        auto at = [&](int x, int y) { return page[static_cast<std::size_t>(y * tw + x)]; };
        for (const Placed& p : placed) {
            if (p.region.texture != texture) {
                continue;
            }
            ASSERT_EQ(p.region.textureW, tw);
            ASSERT_EQ(p.region.textureH, th);
            const SDL_Rect& r = p.region.rect;
            if (tw == TextureAtlas::kPageSize) {
                EXPECT_EQ(r.x % 4, 0) << "picture at " << r.x << "," << r.y;
            }
            ASSERT_LE(r.x + r.w, tw);
            ASSERT_LE(r.y + r.h, th);
            for (const SDL_Point q : {SDL_Point{r.x, r.y}, SDL_Point{r.x + r.w - 1, r.y + r.h - 1},
                                      SDL_Point{r.x + r.w / 2, r.y + r.h / 2}}) {
                ASSERT_EQ(at(q.x, q.y), p.colour) << "picture at " << r.x << "," << r.y;
            }
            for (const SDL_Point q : {SDL_Point{r.x - 1, r.y}, SDL_Point{r.x + r.w, r.y + r.h - 1},
                                      SDL_Point{r.x, r.y - 1}, SDL_Point{r.x, r.y + r.h}}) {
                ASSERT_EQ(at(q.x, q.y) >> 24, 0u)
                    << "border of the picture at " << r.x << "," << r.y;
            }
        }
    }
    atlas.Clear();
    EXPECT_EQ(atlas.Textures(), 0u);
    EXPECT_EQ(atlas.Bytes(), 0u);
}

// Pictures of mixed heights, arriving in no order, that cover a little over half a page
// share one page: a flat picture goes on the shelf that suits its height, not on a new
// shelf below a tall one, and a page holds what it holds no matter the order.
TEST(TextureAtlas, MixedHeightsCoveringHalfAPageShareOnePage) {
    Offscreen screen(64, 64);
    const Quads quads(screen.window->Renderer());
    TextureAtlas atlas(quads);
    constexpr int kPage = TextureAtlas::kPageSize;
    const int heights[] = {kPage / 4, kPage / 16, kPage / 8, kPage / 32};
    std::vector<std::uint32_t> pixels;
    long area = 0;
    for (int i = 0; area < static_cast<long>(kPage) * kPage * 55 / 100; ++i) {
        const int h = heights[(i * 7 + i / 3) % 4] - 2;
        const int w = kPage / 16 + (i * 29) % (kPage / 10);
        pixels.assign(static_cast<std::size_t>(w * h), 0xFF808080u);
        atlas.Place(w, h, pixels.data(), w * 4);
        area += static_cast<long>(w + 2) * (h + 2);
    }
    EXPECT_EQ(atlas.Textures(), 1u);
    EXPECT_EQ(atlas.Bytes(), static_cast<std::size_t>(kPage) * kPage * 4);
}

// A page sampled nearest for a one-to-one copy keeps linear sampling for a stretched copy
// queued before it in the same frame: a black and a white texel stretched show greys.
TEST(TextureAtlas, ACopyKeepsTheSamplingItWasQueuedWith) {
    Offscreen screen(200, 40);
    SDL_Renderer* renderer = screen.window->Renderer();
    const Quads quads(renderer);
    TextureAtlas atlas(quads);
    const std::uint32_t pair[2] = {0xFF000000u, 0xFFFFFFFFu};
    const TextureAtlas::Region r = atlas.Place(2, 1, pair, 8);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    TextureAtlas::Sample(renderer, r.texture, true);
    const SDL_FRect stretched{0, 0, 200, 20};
    SDL_RenderCopyF(renderer, r.texture, &r.rect, &stretched);
    TextureAtlas::Sample(renderer, r.texture, false);
    const SDL_FRect exact{0, 30, 2, 1};
    SDL_RenderCopyF(renderer, r.texture, &r.rect, &exact);
    std::vector<std::uint32_t> row(200);
    const SDL_Rect line{0, 10, 200, 1};
    SDL_RenderReadPixels(renderer, &line, SDL_PIXELFORMAT_ARGB8888, row.data(), 200 * 4);
    int greys = 0;
    for (std::uint32_t p : row) {
        const std::uint32_t g = p & 0xFF;
        greys += g > 40 && g < 215 ? 1 : 0;
    }
    EXPECT_GT(greys, 40);
    std::uint32_t white = 0;
    const SDL_Rect one{1, 30, 1, 1};
    SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &white, 4);
    EXPECT_EQ(white & 0xFFFFFF, 0xFFFFFFu);
}
