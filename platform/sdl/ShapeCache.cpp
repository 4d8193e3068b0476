#include "platform/sdl/ShapeCache.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr std::size_t kBudgetBytes = 96u << 20;
constexpr std::uint64_t kKeepFrames = 600;
// How far a borrowed texture may be scaled before a new one is made.
constexpr float kBorrowRatio = 1.5f;

std::int32_t Quarter(float v) {
    return static_cast<std::int32_t>(std::lround(v * 4));
}

std::uint32_t Packed(Color c) {
    auto byte = [](float v) {
        return static_cast<std::uint32_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

std::uint64_t PointsHash(const ShapeSpec& spec, float unit) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const Vec2 p : spec.points) {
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
        h = (h ^ v) * 0x100000001b3ull;
        h ^= h >> 29;
    }
    return static_cast<std::size_t>(h);
}

ShapeCache::~ShapeCache() {
    Clear();
}

ShapeCache::Key ShapeCache::ExactKey(const ShapeSpec& s) {
    Key k{};
    k.form = static_cast<std::uint8_t>(s.form);
    k.mask = s.mask;
    k.w = Quarter(s.width);
    k.h = Quarter(s.height);
    k.radius = Quarter(s.radius);
    k.outline = Quarter(s.outline);
    k.feather = Quarter(s.feather);
    if (!s.mask) {
        k.top = Packed(s.top);
        k.bottom = Packed(s.bottom);
        k.line = Packed(s.outlineColor);
    }
    if (s.shadowAlpha > 0) {
        k.shadow = (static_cast<std::uint32_t>(Quarter(s.shadowDrop)) & 0xFF) |
                   (static_cast<std::uint32_t>(Quarter(s.shadowBlur)) & 0xFF) << 8 |
                   (Packed(Color{0, 0, 0, s.shadowAlpha}) >> 24) << 16;
    }
    k.points = PointsHash(s, 0.25f);
    return k;
}

ShapeCache::Key ShapeCache::FamilyKey(const ShapeSpec& s) {
    // Everything in proportion to the height, so sizes of one shape share a family.
    Key k = ExactKey(s);
    const float unit = std::max(s.height, 1.0f) / 256;
    k.w = Quarter(s.width / unit / 4);
    k.h = 0;
    k.radius = Quarter(s.radius / unit / 4);
    k.outline = Quarter(s.outline / unit / 4);
    k.feather = 0;
    k.points = PointsHash(s, unit);
    return k;
}

ShapeCache::Found ShapeCache::Get(const ShapeSpec& spec) {
    const Key key = ExactKey(spec);
    if (auto it = entries.find(key); it != entries.end()) {
        it->second.lastUsed = frame;
        return {it->second.texture, static_cast<float>(it->second.w),
                static_cast<float>(it->second.h), true};
    }
    const auto seen = pending.find(key);
    const bool steady = seen != pending.end() && seen->second + 1 == frame;
    if (!steady) {
        const auto family = families.find(FamilyKey(spec));
        if (family != families.end()) {
            const Entry* best = nullptr;
            float bestRatio = 0;
            for (const Key& member : family->second) {
                const Entry& e = entries.at(member);
                const float ratio = spec.height / std::max(e.shapeHeight, 0.25f);
                const float off = std::max(ratio, 1 / ratio);
                if (off <= kBorrowRatio &&
                    (best == nullptr || off < std::max(bestRatio, 1 / bestRatio))) {
                    best = &e;
                    bestRatio = ratio;
                }
            }
            if (best != nullptr) {
                if (pending.size() > 512) {
                    pending.clear();
                }
                pending[key] = frame;
                entries.at(family->second.front()).lastUsed = frame;
                const_cast<Entry*>(best)->lastUsed = frame;
                return {best->texture, static_cast<float>(best->w) * bestRatio,
                        static_cast<float>(best->h) * bestRatio, false};
            }
        }
    }
    if (seen != pending.end()) {
        pending.erase(seen);
    }
    Entry& made = Create(key, spec);
    families[FamilyKey(spec)].push_back(key);
    return {made.texture, static_cast<float>(made.w), static_cast<float>(made.h), true};
}

ShapeCache::Entry& ShapeCache::Create(const Key& key, const ShapeSpec& spec) {
    const int pad = ShapeRaster::Pad(spec);
    const int w = std::max(1, static_cast<int>(std::ceil(spec.width)) + 2 * pad);
    const int h = std::max(1, static_cast<int>(std::ceil(spec.height)) + 2 * pad);
    ShapeRaster::Rasterise(spec, w, h, scratch);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture != nullptr) {
        SDL_UpdateTexture(texture, nullptr, scratch.data(), w * 4);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    }
    ++created;
    bytes += static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4;
    Entry& e = entries[key];
    e.texture = texture;
    e.w = w;
    e.h = h;
    e.shapeHeight = spec.height;
    e.lastUsed = frame;
    return e;
}

void ShapeCache::BeginFrame() {
    ++frame;
    if (bytes > kBudgetBytes && frame % 60 == 0) {
        Evict();
    }
}

void ShapeCache::Evict() {
    for (auto it = entries.begin(); it != entries.end();) {
        if (it->second.lastUsed + kKeepFrames < frame) {
            bytes -=
                static_cast<std::size_t>(it->second.w) * static_cast<std::size_t>(it->second.h) * 4;
            SDL_DestroyTexture(it->second.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = families.begin(); it != families.end();) {
        auto& members = it->second;
        std::erase_if(members, [&](const Key& k) { return !entries.contains(k); });
        it = members.empty() ? families.erase(it) : std::next(it);
    }
}

void ShapeCache::Clear() {
    for (auto& [key, entry] : entries) {
        SDL_DestroyTexture(entry.texture);
    }
    entries.clear();
    families.clear();
    pending.clear();
    bytes = 0;
}
