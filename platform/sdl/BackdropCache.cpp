/*
 * Keeps one streaming texture of the output's size and fills it on the CPU, one blended colour to
 * a row. Get returns the held picture if the key matches; otherwise Draw remakes the texture if
 * the size differs, locks it, writes the rows and then records the key. A failed Draw leaves no
 * texture, so Find cannot return a half-made picture.
 */
#include "platform/sdl/BackdropCache.h"

#include <algorithm>
#include <cmath>

namespace {
// The output's own format when it has 32-bit pixels, so the copy is a plain one.
Uint32 OutputFormat(SDL_Renderer* renderer) {
    SDL_Window* window = SDL_RenderGetWindow(renderer);
    const Uint32 format = window != nullptr ? SDL_GetWindowPixelFormat(window)
                                            : static_cast<Uint32>(SDL_PIXELFORMAT_UNKNOWN);
    // Draw writes each pixel as one Uint32, so other widths are turned down.
    if (SDL_BITSPERPIXEL(format) == 32 && !SDL_ISPIXELFORMAT_INDEXED(format)) {
        return format;
    }
    return SDL_PIXELFORMAT_ARGB8888;
}

// Shift 16 of 0x336699FF gives 0x66, the green.
Uint8 Channel(std::uint32_t rgba, int shift) {
    return static_cast<Uint8>(rgba >> shift & 0xFF);
}

Uint8 Mix(std::uint32_t a, std::uint32_t b, int shift, float t) {
    const float from = Channel(a, shift), to = Channel(b, shift);
    // With t within 0 to 1 the result stays within a byte: from 10 to 20 at 0.25 is 12.5, rounded
    // to 13.
    return static_cast<Uint8>(std::lround(from + (to - from) * t));
}
} // namespace

BackdropCache::~BackdropCache() {
    if (texture != nullptr) {
        SDL_DestroyTexture(texture);
    }
}

SDL_Texture* BackdropCache::Get(const Key& key) {
    if (SDL_Texture* same = Find(key)) {
        return same;
    }
    return Draw(key) ? texture : nullptr;
}

bool BackdropCache::Draw(const Key& key) {
    int w = 0, h = 0;
    if (texture == nullptr || SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) != 0 ||
        w != key.outputW || h != key.outputH) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        texture = SDL_CreateTexture(renderer, OutputFormat(renderer), SDL_TEXTUREACCESS_STREAMING,
                                    key.outputW, key.outputH);
        if (texture == nullptr) {
            return false;
        }
        // The picture is opaque, so a copy can simply replace what is there.
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    }
    Uint32 format = 0;
    SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_PixelFormat* pixelFormat = SDL_AllocFormat(format);
    void* pixels = nullptr;
    int pitch = 0;
    if (pixelFormat == nullptr || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        SDL_FreeFormat(pixelFormat);
        SDL_DestroyTexture(texture);
        texture = nullptr;
        return false;
    }
    for (int y = 0; y < key.outputH; ++y) {
        // Each row takes the gradient's colour at its middle, as the stretched strip did.
        const float t =
            key.h > 0 ? std::clamp((static_cast<float>(y) + 0.5f - key.y) / key.h, 0.0f, 1.0f) : 0;
        // With y 0 and h 4, row 0 takes t = 0.125 and row 3 takes 0.875. With h at 0 or below, t
        // is 0 and each row has the top colour.
        const Uint32 pixel =
            SDL_MapRGBA(pixelFormat, Mix(key.top, key.bottom, 24, t),
                        Mix(key.top, key.bottom, 16, t), Mix(key.top, key.bottom, 8, t), 255);
        // The pitch counts bytes and may be more than the row's pixels need, so rows are stepped
        // in bytes.
        auto* row = reinterpret_cast<Uint32*>(static_cast<unsigned char*>(pixels) +
                                              static_cast<std::ptrdiff_t>(y) * pitch);
        std::fill_n(row, key.outputW, pixel);
    }
    SDL_UnlockTexture(texture);
    SDL_FreeFormat(pixelFormat);
    held = key;
    ++builds;
    return true;
}
