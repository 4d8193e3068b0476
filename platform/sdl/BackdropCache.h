#pragma once

#include <SDL.h>
#include <cstdint>

// The software renderer's full-screen gradient, drawn once at the output's size so a frame
// copies it 1:1: stretching a one-pixel strip over every pixel costs several plain copies.
// It is drawn again only when its colours, its rows or the output's size change.
class BackdropCache {
public:
    // What the picture shows: an opaque gradient from `top` to `bottom` over the rows
    // `y` .. `y + h` of an output `outputW` x `outputH` (the rows past either end keep the
    // end's colour). Colours are RGBA bytes, red highest.
    struct Key {
        std::uint32_t top = 0, bottom = 0;
        float y = 0, h = 0;
        int outputW = 0, outputH = 0;
        bool operator==(const Key&) const = default;
    };

    explicit BackdropCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~BackdropCache();
    BackdropCache(const BackdropCache&) = delete;
    BackdropCache& operator=(const BackdropCache&) = delete;

    // The picture for `key`, drawn now unless it is the one held; null when SDL fails.
    SDL_Texture* Get(const Key& key);
    // The picture held when it shows `key`, or null; never draws.
    SDL_Texture* Find(const Key& key) const {
        return texture != nullptr && key == held ? texture : nullptr;
    }
    // How many pictures were drawn so far.
    int Builds() const { return builds; }

private:
    bool Draw(const Key& key);

    SDL_Renderer* renderer;
    SDL_Texture* texture = nullptr;
    Key held;
    int builds = 0;
};
