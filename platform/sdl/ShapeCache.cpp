/*
 * Keeps one atlas picture per shape and size, found by an exact key, and groups the pictures in
 * families of equal proportions. While a shape's size is changing, Get lends a scaled picture of
 * its family; a size asked for in two frames running gets its own. Pictures come in either through
 * Create, on the spot, or through Rasterise, which draws on several threads without touching the
 * cache, followed by Adopt, which uploads them. Both end in File, which keeps the entries and
 * families in step.
 */
#include "platform/sdl/ShapeCache.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <numeric>

namespace {
// How far a borrowed texture may be scaled before a new one is made.
constexpr float kBorrowRatio = 1.5f;

// Sizes are compared in quarter pixels, so 10.1 and 10 both give 40 and share a picture.
std::int32_t Quarter(float v) {
    return static_cast<std::int32_t>(std::lround(v * 4));
}

// Packs as ARGB, clamping each channel first: red 1, green 0.5, blue 0, alpha 1 give 0xFFFF8000.
std::uint32_t Packed(Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// Rounds each coordinate to a multiple of `unit` before mixing it in, so the unit decides how
// close two outlines must be to count as one. The order of the points matters.
std::uint64_t PointsHash(const ShapeDesc& desc, float unit) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const Vec2 p : desc.points) {
        for (float v : {p.x, p.y}) {
            hash ^= static_cast<std::uint64_t>(static_cast<std::uint32_t>(std::lround(v / unit)));
            hash *= 1099511628211ull;
        }
    }
    return hash;
}
} // namespace

std::size_t ShapeCache::KeyHash::operator()(const Key& k) const {
    std::uint64_t h = k.points ^ (static_cast<std::uint64_t>(k.form) << 56) ^
                      (static_cast<std::uint64_t>(k.mask) << 60);
    for (std::uint64_t v :
         {static_cast<std::uint64_t>(k.w), static_cast<std::uint64_t>(k.h),
          static_cast<std::uint64_t>(k.radius), static_cast<std::uint64_t>(k.outline),
          static_cast<std::uint64_t>(k.feather), std::uint64_t{k.top}, std::uint64_t{k.bottom},
          std::uint64_t{k.line}}) {
        // Multiplying carries bits only upwards; the shift brings high ones back down, so they
        // reach the low bits too.
        h = (h ^ v) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

ShapeCache::Key ShapeCache::ExactKey(const ShapeDesc& s) {
    Key k{};
    k.form = static_cast<std::uint8_t>(s.form);
    k.mask = s.mask;
    k.w = Quarter(s.width);
    k.h = Quarter(s.height);
    k.radius = Quarter(s.radius);
    k.outline = Quarter(s.outline);
    k.feather = Quarter(s.feather);
    // A mask's colours stay zero in the key, so requests that differ only in colour share one
    // picture.
    if (!s.mask) {
        k.top = Packed(s.top);
        k.bottom = Packed(s.bottom);
        k.line = Packed(s.outlineColor);
    }
    // Drop in the low byte, then blur, then alpha: a drop of 2, a blur of 6 and an alpha of 0.5
    // give 0x801808. Without alpha the field stays zero, so drop and blur then don't split the
    // key.
    if (s.shadowAlpha > 0) {
        k.shadow = (static_cast<std::uint32_t>(Quarter(s.shadowDrop)) & 0xFF) |
                   (static_cast<std::uint32_t>(Quarter(s.shadowBlur)) & 0xFF) << 8 |
                   (Packed(Color{0, 0, 0, s.shadowAlpha}) >> 24) << 16;
    }
    k.points = PointsHash(s, 0.25f);
    return k;
}

ShapeCache::Key ShapeCache::FamilyKey(const ShapeDesc& s) {
    // Everything in proportion to the height, so sizes of one shape share a family.
    Key k = ExactKey(s);
    // Lengths are counted in 256ths of the height; the division by 4 cancels Quarter's factor.
    // Shapes of 200 by 100 and 300 by 150 both get a width of 512. Form, colours and shadow stay
    // as in the exact key.
    const float unit = std::max(s.height, 1.0f) / 256;
    k.w = Quarter(s.width / unit / 4);
    k.h = 0;
    k.radius = Quarter(s.radius / unit / 4);
    k.outline = Quarter(s.outline / unit / 4);
    k.feather = 0;
    k.points = PointsHash(s, unit);
    return k;
}

ShapeCache::Found ShapeCache::Get(const ShapeDesc& desc, bool make) {
    const Key key = ExactKey(desc);
    if (auto it = entries.find(key); it != entries.end()) {
        return Of(it->second, 1, true);
    }
    const auto seen = pending.find(key);
    // Asked for last frame too, so the size has settled. First asked for in frame 10, it borrows;
    // again in 11, it gets its own picture; if next asked for in 12 instead, it borrows once more.
    // A size that changes every frame brings a new key each time and goes on borrowing.
    const bool steady = seen != pending.end() && seen->second + 1 == frame;
    if (!steady) {
        float ratio = 1;
        if (const Entry* best = Borrowable(desc, ratio)) {
            // Sizes that never settled would pile up here. Clearing costs a settling shape one
            // more frame of borrowing; it also invalidates `seen`, which this branch doesn't use
            // again before returning.
            if (pending.size() > 512) {
                pending.clear();
            }
            pending[key] = frame;
            return Of(*best, ratio, false);
        }
    }
    // A settled size comes here even when it could borrow, so without `make` it gets an empty
    // result.
    if (!make) {
        return {};
    }
    if (seen != pending.end()) {
        pending.erase(seen);
    }
    return Of(Create(key, desc), 1, true);
}

// Leaves `pending` alone, so asking here doesn't count towards a size having settled.
bool ShapeCache::Has(const ShapeDesc& desc, bool borrowing) const {
    float ratio = 1;
    return entries.contains(ExactKey(desc)) || (borrowing && Borrowable(desc, ratio) != nullptr);
}

const ShapeCache::Entry* ShapeCache::Borrowable(const ShapeDesc& desc, float& ratio) const {
    const auto family = families.find(FamilyKey(desc));
    if (family == families.end()) {
        return nullptr;
    }
    const Entry* best = nullptr;
    for (const Key& member : family->second) {
        const Entry& e = entries.at(member);
        const float r = desc.height / std::max(e.shapeHeight, 0.25f);
        // Makes enlarging and shrinking comparable: for a height of 120, a picture of 100 is off
        // by 1.2 and one of 90 by 1.33, so the first wins. At 160 the one of 100 is off by 1.6 and
        // is refused.
        const float off = std::max(r, 1 / r);
        if (off <= kBorrowRatio && (best == nullptr || off < std::max(ratio, 1 / ratio))) {
            best = &e;
            ratio = r;
        }
    }
    return best;
}

// The source rectangle stays as it is; only the size to draw at is scaled, padding included.
ShapeCache::Found ShapeCache::Of(const Entry& e, float scale, bool exact) {
    const SDL_Rect& r = e.region.rect;
    return {e.region.texture,
            r,
            e.region.textureW,
            e.region.textureH,
            static_cast<float>(r.w) * scale,
            static_cast<float>(r.h) * scale,
            exact};
}

ShapeCache::Entry& ShapeCache::Create(const Key& key, const ShapeDesc& desc) {
    // Padding goes on both sides: a width of 100.3 with a pad of 2 makes 105 pixels. Rasterise
    // must size its pictures the same way, since they are filed under the same keys.
    const int pad = ShapeRaster::Pad(desc);
    const int w = std::max(1, static_cast<int>(std::ceil(desc.width)) + 2 * pad);
    const int h = std::max(1, static_cast<int>(std::ceil(desc.height)) + 2 * pad);
    ShapeRaster::Rasterise(desc, w, h, scratch, 1);
    Entry& e = File(key, FamilyKey(desc), w, h, scratch.data(), desc.height);
    // A panel's picture is megabytes: not kept for the next shape, which is mostly small.
    if (scratch.capacity() > TextureAtlas::kScratchKept) {
        // clear() would keep the capacity; the swap gives the memory back.
        std::vector<std::uint32_t>().swap(scratch);
    }
    return e;
}

// The key must not be filed yet, or its family would list it twice; Get and Adopt both check
// first.
ShapeCache::Entry& ShapeCache::File(const Key& key, const Key& family, int w, int h,
                                    std::uint32_t* bordered, float shapeHeight) {
    Entry& e = entries[key];
    e.region = atlas.PlaceBordered(w, h, bordered);
    e.shapeHeight = shapeHeight;
    families[family].push_back(key);
    ++created;
    return e;
}

// Entries and families must go together: Borrowable looks up each family member with at(), which
// throws for a missing entry.
void ShapeCache::Clear() {
    entries.clear();
    families.clear();
    pending.clear();
}

std::vector<ShapeCache::Raster> ShapeCache::Rasterise(const std::vector<ShapeDesc>& descs,
                                                      unsigned threads) {
    std::vector<Raster> rasters;
    std::vector<const ShapeDesc*> chosen;
    std::unordered_map<Key, bool, KeyHash> seen;
    for (const ShapeDesc& desc : descs) {
        const Key key = ExactKey(desc);
        // Too small to draw, or the same to a quarter pixel as one already chosen.
        if (desc.width < 0.25f || desc.height < 0.25f || !seen.emplace(key, true).second) {
            continue;
        }
        Raster r;
        const int pad = ShapeRaster::Pad(desc);
        r.w = std::max(1, static_cast<int>(std::ceil(desc.width)) + 2 * pad);
        r.h = std::max(1, static_cast<int>(std::ceil(desc.height)) + 2 * pad);
        r.shapeHeight = desc.height;
        r.exact = key;
        r.family = FamilyKey(desc);
        rasters.push_back(std::move(r));
        // Points into `descs`, at the same index as its raster; the tasks are all joined before
        // the function returns.
        chosen.push_back(&desc);
    }
    // The largest first, each to the thread with the least work so far.
    std::vector<std::size_t> order(rasters.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rasters[a].w * rasters[a].h > rasters[b].w * rasters[b].h;
    });
    // At least one share, and no more than there are shapes: 8 threads for 3 shapes make 3, and 0
    // threads make 1.
    const unsigned n =
        std::max(1u, std::min<unsigned>(threads, static_cast<unsigned>(order.size())));
    std::vector<std::vector<std::size_t>> shares(n);
    std::vector<long> load(n, 0);
    // Areas of 9, 7, 6 and 5 on two threads end as 9 + 5 and 7 + 6.
    for (std::size_t i : order) {
        const auto least =
            static_cast<std::size_t>(std::min_element(load.begin(), load.end()) - load.begin());
        shares[least].push_back(i);
        load[least] += static_cast<long>(rasters[i].w) * rasters[i].h;
    }
    // Each index is in one share only and `rasters` no longer grows, so the threads write to
    // separate elements and need no lock.
    auto work = [&](const std::vector<std::size_t>& share) {
        for (std::size_t i : share) {
            ShapeRaster::Rasterise(*chosen[i], rasters[i].w, rasters[i].h, rasters[i].pixels, 1);
        }
    };
    std::vector<std::future<void>> running;
    // Starts at 1 because the calling thread does share 0 itself.
    for (unsigned t = 1; t < n; ++t) {
        running.push_back(std::async(std::launch::async, work, std::cref(shares[t])));
    }
    if (n > 0 && !shares.empty()) {
        work(shares[0]);
    }
    for (auto& task : running) {
        // Waits, and rethrows here what a task threw.
        task.get();
    }
    return rasters;
}

// Files pictures from the front until `more` says stop, and removes those dealt with, so the next
// call carries on from there. `more` is asked after each picture, so every call gets through at
// least one; a null `more` means all of them.
void ShapeCache::Adopt(std::vector<Raster>& rasters, const std::function<bool()>& more) {
    std::size_t put = 0;
    while (put < rasters.size()) {
        Raster& r = rasters[put++];
        // Get may have made the same shape since this was rasterised; the spare is dropped.
        if (!r.pixels.empty() && !entries.contains(r.exact)) {
            File(r.exact, r.family, r.w, r.h, r.pixels.data(), r.shapeHeight);
            pending.erase(r.exact);
        }
        if (more != nullptr && !more()) {
            break;
        }
    }
    rasters.erase(rasters.begin(), rasters.begin() + static_cast<std::ptrdiff_t>(put));
}
