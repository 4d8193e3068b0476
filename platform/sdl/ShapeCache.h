#pragma once

#include "platform/sdl/ShapeRaster.h"
#include "platform/sdl/TextureAtlas.h"

#include <SDL.h>
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

// Shapes rasterised once onto the atlas, per shape and pixel size, then only tinted and
// copied. A size seen for the first time while the shape is animating (scaling in, a panel
// growing) borrows the nearest texture of the same shape, scaled, and gets its own texture
// once it holds still for a second frame; so an animation does not rasterise every frame.
class ShapeCache {
public:
    explicit ShapeCache(TextureAtlas& atlas) : atlas(atlas) {}
    ShapeCache(const ShapeCache&) = delete;
    ShapeCache& operator=(const ShapeCache&) = delete;

    struct Found {
        SDL_Texture* texture = nullptr;
        SDL_Rect source{}; // the shape's pixels on `texture`
        int textureW = 0, textureH = 0;
        // The shape's pixels as they are to be drawn (scaled when borrowed).
        float width = 0, height = 0;
        bool exact = false;
    };
    // Without `make`, a shape with neither its picture nor one to borrow comes back with no
    // texture, and nothing is rasterised.
    Found Get(const ShapeDesc& desc, bool make = true);
    // Whether the shape has its own picture, or (`borrowing`) one Get could borrow.
    bool Has(const ShapeDesc& desc, bool borrowing) const;

    // Shapes rasterised ahead, with no renderer (on any thread): what a first frame will
    // need, made while the window opens. Adopt puts them on the atlas.
    struct Raster;
    // Each distinct desc once, the work spread over `threads`.
    static std::vector<Raster> Rasterise(const std::vector<ShapeDesc>& descs, unsigned threads);
    // Puts the rasters on the atlas in order, asking `more` after each whether to go on;
    // those put are taken out of `rasters`.
    void Adopt(std::vector<Raster>& rasters, const std::function<bool()>& more = nullptr);

    void BeginFrame() { ++frame; }
    // Forgets every shape; the owner clears the atlas with it (the window's size changed, so
    // every pixel size did, or the atlas grew past its budget).
    void Clear();
    std::size_t TextureCount() const { return entries.size(); }
    std::size_t Created() const { return created; }

private:
    struct Key {
        std::uint8_t form;
        bool mask;
        std::int32_t w, h, radius, outline, feather; // quarter pixels; ratios in a family
        std::uint32_t top, bottom, line;
        std::uint32_t shadow;
        std::uint64_t points;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

public:
    struct Raster {
        int w = 0, h = 0;
        float shapeHeight = 0;
        std::vector<std::uint32_t> pixels; // with the atlas's border: (w + 2) x (h + 2)
        Key exact{}, family{};
    };

private:
    struct Entry {
        TextureAtlas::Region region;
        float shapeHeight = 0;
    };

    static Key ExactKey(const ShapeDesc& desc);
    static Key FamilyKey(const ShapeDesc& desc);
    // Rasterises the shape onto the atlas and files it with its family.
    Entry& Create(const Key& key, const ShapeDesc& desc);
    // Puts a bordered picture on the atlas as the shape `key` of `family`.
    Entry& File(const Key& key, const Key& family, int w, int h, std::uint32_t* bordered,
                float shapeHeight);
    // The nearest size of the shape to scale for `desc`, and by how much; null when none is
    // near enough.
    const Entry* Borrowable(const ShapeDesc& desc, float& ratio) const;
    static Found Of(const Entry& e, float scale, bool exact);

    TextureAtlas& atlas;
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::unordered_map<Key, std::vector<Key>, KeyHash> families;
    std::unordered_map<Key, std::uint64_t, KeyHash> pending; // exact keys borrowed, by frame
    std::vector<std::uint32_t> scratch;
    std::uint64_t frame = 0;
    std::size_t created = 0;
};
