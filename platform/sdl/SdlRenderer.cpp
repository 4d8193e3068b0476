#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

namespace {
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

SDL_Color ToSdl(Color c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
}

constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
constexpr int kStripHeight = 256;
// Past this the atlas starts again from nothing: a frame or two rasterise what they show.
constexpr std::size_t kAtlasBudget = 96u << 20;
} // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const std::string& fontPath)
    : renderer(renderer), quads(renderer), atlas(quads), shapes(atlas),
      glyphs(renderer, quads, atlas, fontPath), backdrop(renderer) {
    MakeDot();
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, Prepared& first)
    : renderer(renderer), quads(renderer), atlas(quads), shapes(atlas),
      glyphs(renderer, quads, atlas, first.glyphs), backdrop(renderer),
      madeAhead(std::move(first.shapes)) {
    first.shapes.clear();
    LargestFirst(madeAhead);
    MakeDot();
}

void SdlRenderer::LargestFirst(std::vector<ShapeCache::Raster>& rasters) {
    // Each turn's first upload is then the one that may fill it alone.
    std::sort(rasters.begin(), rasters.end(),
              [](const auto& a, const auto& b) { return a.w * a.h > b.w * b.h; });
}

void SdlRenderer::MakeDot() {
    // One texture for every size.
    ShapeDesc desc;
    desc.width = desc.height = 48;
    desc.radius = 24;
    desc.feather = 20;
    std::vector<std::uint32_t> pixels;
    ShapeRaster::Rasterise(desc, 64, 64, pixels);
    dot = quads.CreateTexture(64, 64);
    quads.Upload(dot, SDL_Rect{0, 0, 64, 64}, pixels.data(), 64 * 4);
}

void SdlRenderer::Resized() {
    // Pictures of the old sizes: any still being rasterised are waited for and dropped.
    rasterising = {};
    madeAhead.clear();
    shapes.Clear();
    glyphs.Clear();
    atlas.Clear();
}

void SdlRenderer::AddImage(const std::string& name, int w, int h, const std::uint32_t* pixels) {
    SDL_Texture* texture = quads.CreateTexture(w, h);
    std::vector<std::uint32_t> copy(pixels, pixels + static_cast<std::size_t>(w) * h);
    quads.Upload(texture, SDL_Rect{0, 0, w, h}, copy.data(), w * 4);
    if (SDL_Texture*& slot = images[name]; slot != nullptr) {
        SDL_DestroyTexture(slot);
        slot = texture;
    } else {
        slot = texture;
    }
}

bool SdlRenderer::Render(const DrawList& list, Color background,
                         std::optional<std::chrono::nanoseconds> holding) {
    if (atlas.Bytes() > kAtlasBudget) {
        Resized();
    }
    shapes.BeginFrame();
    glyphs.BeginFrame();
    madeMissing = false;
    holdingFor = holding;
    abandoned = false;
    // A frame that may wait draws the ways first, alone: drawn with the frame's start, their
    // shaders and the start's would be made in one flush.
    if (holding.has_value() && DrewAWay()) {
        return false;
    }
    SDL_GetRendererOutputSize(renderer, &outputW, &outputH);
    SDL_RenderSetClipRect(renderer, nullptr);
    currentClip = {};
    // What lies under the last primitive that paints every pixel (a fade at its full) is
    // never seen, so it is not drawn, nor made. On llvmpipe a clear costs as much as drawing
    // the screen: there is none under such a primitive, and one of a plain colour is a
    // clear, which needs no shader.
    const std::vector<DrawCommand>& commands = list.Commands();
    std::size_t from = 0;
    std::optional<Color> clear = background;
    for (std::size_t i = commands.size(); i > 0; --i) {
        if (const DrawCommand& cover = commands[i - 1]; CoversOutput(cover)) {
            clear = cover.Gradient() ? std::nullopt : std::optional(cover.color * cover.tint);
            from = clear.has_value() ? i : i - 1;
            break;
        }
    }
    if (clear.has_value()) {
        const SDL_Color bg = ToSdl(*clear);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);
    }
    firstDrawn = commands.data() + from;
    // What was made ahead goes up before the frame draws from the atlas: an upload to a page
    // drawn from in the same frame waits for the driver. A frame that may wait puts its
    // shapes up over turns instead (MakeReady), and only the few glyphs now.
    if (from < commands.size() && holding.has_value()) {
        glyphs.PlaceWaiting();
    } else if (from < commands.size()) {
        PutUpMadeAhead();
    }
    for (const DrawCommand& c : std::span(commands).subspan(from)) {
        if (abandoned) {
            break;
        }
        if (c.clip.on && (c.clip.w <= 0 || c.clip.h <= 0)) {
            continue;
        }
        SetClip(c.clip);
        switch (c.kind) {
        case DrawKind::RoundRect:
        case DrawKind::Circle:
        case DrawKind::Ring:
        case DrawKind::Polygon:
            DrawShape(c, list);
            break;
        case DrawKind::Line:
            DrawLine(c, list);
            break;
        case DrawKind::Text:
            glyphs.Draw(c);
            break;
        case DrawKind::Image:
            DrawImage(c);
            break;
        case DrawKind::Particle:
            DrawParticle(c);
            break;
        }
    }
    SDL_RenderSetClipRect(renderer, nullptr);
    if (!abandoned && firstDrawn != commands.data() + commands.size()) {
        warmed = kWays; // a frame drawn whole made the shaders of the ways it drew
    }
    return !abandoned;
}

void SdlRenderer::SetClip(const ClipRect& clip) {
    if (clip == currentClip) {
        return;
    }
    currentClip = clip;
    if (!clip.on) {
        SDL_RenderSetClipRect(renderer, nullptr);
        return;
    }
    const int x0 = static_cast<int>(std::floor(clip.x));
    const int y0 = static_cast<int>(std::floor(clip.y));
    const int x1 = static_cast<int>(std::ceil(clip.x + clip.w));
    const int y1 = static_cast<int>(std::ceil(clip.y + clip.h));
    const SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer, &rect);
}

bool SdlRenderer::SpecOf(const DrawCommand& c, const DrawList& list, std::vector<Vec2>& corners,
                         ShapeDesc& desc) {
    desc = ShapeDesc{};
    desc.width = c.size.x;
    desc.height = c.size.y;
    desc.radius = c.kind == DrawKind::RoundRect ? c.radius : std::min(c.size.x, c.size.y) / 2;
    desc.outline = c.outline;
    desc.feather = c.feather;
    desc.top = c.color;
    desc.bottom = c.colorBottom;
    desc.outlineColor = c.outlineColor;
    desc.form = c.kind == DrawKind::Ring      ? ShapeDesc::Form::Ring
                : c.kind == DrawKind::Polygon ? ShapeDesc::Form::Polygon
                                              : ShapeDesc::Form::RoundRect;
    // Colours are baked in, so a steady frame copies untinted textures: the fastest copy
    // every renderer has. Only a fading or tinted node pays for colour modulation.
    desc.mask = false;
    desc.shadowDrop = c.shadowDrop;
    desc.shadowBlur = c.shadowBlur;
    desc.shadowAlpha = c.shadowAlpha;
    if (c.kind == DrawKind::Polygon) {
        corners.clear();
        for (const Vec2 p : list.PointsOf(c)) {
            corners.push_back(p - c.center);
        }
        desc.points = corners;
    }
    return desc.width >= 0.25f && desc.height >= 0.25f;
}

bool SdlRenderer::PlainRect(const DrawCommand& c) {
    return c.kind == DrawKind::RoundRect && c.radius <= 0 && c.outline <= 0 && c.feather <= 1 &&
           c.rotation == 0;
}

bool SdlRenderer::CoversOutput(const DrawCommand& c) const {
    const bool opaque = (c.color * c.tint).a >= 1 && (c.colorBottom * c.tint).a >= 1;
    return PlainRect(c) && opaque && !c.clip.on && c.center.x - c.size.x / 2 <= 0 &&
           c.center.y - c.size.y / 2 <= 0 &&
           c.center.x + c.size.x / 2 >= static_cast<float>(outputW) &&
           c.center.y + c.size.y / 2 >= static_cast<float>(outputH);
}

ShapeDesc SdlRenderer::LineDesc(float thickness) {
    ShapeDesc desc;
    desc.width = thickness + kLineMiddle;
    desc.height = thickness;
    desc.radius = thickness / 2;
    return desc;
}

void SdlRenderer::ShapesOf(std::span<const DrawCommand> commands, const DrawList& list,
                           std::vector<std::vector<Vec2>>& points, std::vector<ShapeDesc>& descs) {
    // Each polygon's corners need their own storage while the descs wait.
    points.reserve(points.size() + commands.size());
    for (const DrawCommand& c : commands) {
        if (c.kind == DrawKind::Line && c.size.y >= 0.25f) {
            descs.push_back(LineDesc(c.size.y));
        } else if ((c.kind == DrawKind::RoundRect || c.kind == DrawKind::Circle ||
                    c.kind == DrawKind::Ring || c.kind == DrawKind::Polygon) &&
                   !PlainRect(c)) {
            points.emplace_back();
            ShapeDesc desc;
            if (SpecOf(c, list, points.back(), desc)) {
                descs.push_back(desc);
            }
        }
    }
}

std::vector<ShapeCache::Raster> SdlRenderer::PrepareShapes(const DrawList& list, unsigned threads) {
    std::vector<std::vector<Vec2>> points;
    std::vector<ShapeDesc> descs;
    ShapesOf(list.Commands(), list, points, descs);
    return ShapeCache::Rasterise(descs, threads);
}

void SdlRenderer::MakeMissingShapes(const DrawList& list, const DrawCommand& from) {
    madeMissing = true;
    std::vector<std::vector<Vec2>> points;
    std::vector<ShapeDesc> descs;
    ShapesOf({&from, list.Commands().data() + list.Size()}, list, points, descs);
    for (const ShapeDesc& desc : descs) {
        shapes.Get(desc);
    }
}

bool SdlRenderer::MakeReady(const DrawList& list, std::chrono::nanoseconds budget, bool held) {
    const auto until = std::chrono::steady_clock::now() + budget;
    auto spent = [&until] { return std::chrono::steady_clock::now() >= until; };
    if (DrewAWay()) {
        return false;
    }
    if (rasterising.valid()) {
        if (rasterising.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            return false;
        }
        madeAhead = rasterising.get();
        LargestFirst(madeAhead);
    }
    // Pictures rasterised on an earlier turn go up first: they are what the frame waited for.
    // The uploads are what is spread over turns: only this thread can make them.
    shapes.Adopt(madeAhead, [&spent] { return !spent(); });
    if (!madeAhead.empty()) {
        return false;
    }
    auto points = std::make_shared<std::vector<std::vector<Vec2>>>();
    std::vector<ShapeDesc> descs, missing;
    ShapesOf(list.Commands(), list, *points, descs);
    std::size_t area = 0;
    for (const ShapeDesc& desc : descs) {
        if (!shapes.Has(desc, !held)) {
            missing.push_back(desc);
            area += static_cast<std::size_t>(desc.width * desc.height);
        }
    }
    if (area > kMadeAside) {
        // Rasterised over the cores beside this thread while the frame waits; the descs'
        // corners go with them.
        rasterising = std::async(std::launch::async, [missing = std::move(missing), points] {
            return ShapeCache::Rasterise(missing, ShapeRaster::Cores());
        });
        return false;
    }
    if (!missing.empty()) {
        madeAhead = ShapeCache::Rasterise(missing, 1);
        shapes.Adopt(madeAhead);
    }
    if (!held) {
        return true;
    }
    bool opened = false; // a face each turn at least, however short the budget
    for (const DrawCommand& c : list.Commands()) {
        if (c.kind == DrawKind::Text) {
            // A face is the costly part; the odd new letter of an open one is not.
            if (!glyphs.HasFace(c.fontPixels)) {
                if (opened && spent()) {
                    return false;
                }
                opened = true;
            }
            glyphs.Ready(c);
        }
    }
    return true;
}

bool SdlRenderer::DrewAWay() {
    // The software renderer has no shaders to make.
    if (!quads.Triangles() || warmed >= kWays) {
        return false;
    }
    DrawWay(warmed++);
    return true;
}

void SdlRenderer::DrawWay(int way) {
    // At the corner pixel of a frame that is not presented: the next one paints it over.
    const SDL_FRect pixel{0, 0, 1, 1};
    const SDL_Color translucent{255, 255, 255, 128};
    SDL_RenderSetClipRect(renderer, nullptr);
    currentClip = {};
    switch (way) {
    case 0: // shapes and glyphs, copied whole
        TextureAtlas::Sample(renderer, dot, false);
        quads.Copy(dot, nullptr, pixel, translucent);
        break;
    case 1: // shapes scaled or turned, lines, particles
        TextureAtlas::Sample(renderer, dot, true);
        quads.Copy(dot, nullptr, pixel, translucent);
        break;
    case 2: { // fills, and opaque gradients (the background), which are written
        quads.Fill(pixel, translucent);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        quads.Fill(pixel, SDL_Color{0, 0, 0, 255});
        SDL_SetRenderDrawBlendMode(renderer, quads.Blend());
        break;
    }
    default:
        break;
    }
    quads.Flush();
}

ShapeCache::Found SdlRenderer::ShapeFor(const ShapeDesc& desc, const DrawList& list,
                                        const DrawCommand& c) {
    if (!madeMissing) {
        if (const ShapeCache::Found found = shapes.Get(desc, false); found.texture != nullptr) {
            return found;
        }
        if (holdingFor.has_value()) {
            madeMissing = true;
            if (!MakeReady(list, *holdingFor, false)) {
                abandoned = true;
                return {};
            }
        } else {
            MakeMissingShapes(list, c);
        }
    }
    return shapes.Get(desc);
}

SdlRenderer::Prepared SdlRenderer::Prepare(const DrawList& list, const std::string& fontPath,
                                           unsigned threads) {
    return {PrepareShapes(list, threads), GlyphCache::Prepare(fontPath, list)};
}

void SdlRenderer::Preload(Color background) {
    // The window's buffer is cleared and sent off first: on llvmpipe its first touch is
    // page faults, which the driver's threads then take while this one goes on.
    const SDL_Color bg = ToSdl(background);
    SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
    SDL_RenderClear(renderer);
    quads.Flush();
}

void SdlRenderer::PutUpMadeAhead() {
    shapes.Adopt(madeAhead);
    glyphs.PlaceWaiting();
}

SDL_Texture* SdlRenderer::GradientStrip(Color top, Color bottom) {
    const SDL_Color a = ToSdl(top), b = ToSdl(bottom);
    const std::uint64_t key = static_cast<std::uint64_t>(a.r) | std::uint64_t{a.g} << 8 |
                              std::uint64_t{a.b} << 16 | std::uint64_t{a.a} << 24 |
                              std::uint64_t{b.r} << 32 | std::uint64_t{b.g} << 40 |
                              std::uint64_t{b.b} << 48 | std::uint64_t{b.a} << 56;
    SDL_Texture*& strip = strips[key];
    if (strip == nullptr) {
        std::uint32_t pixels[kStripHeight];
        for (int y = 0; y < kStripHeight; ++y) {
            const float t = (static_cast<float>(y) + 0.5f) / kStripHeight;
            const Color c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                          top.b + (bottom.b - top.b) * t, top.a + (bottom.a - top.a) * t};
            pixels[y] = std::uint32_t{Byte(c.a)} << 24 | std::uint32_t{Byte(c.r)} << 16 |
                        std::uint32_t{Byte(c.g)} << 8 | Byte(c.b);
        }
        strip = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1,
                                  kStripHeight);
        SDL_UpdateTexture(strip, nullptr, pixels, 4);
        SDL_SetTextureBlendMode(strip, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(strip, SDL_ScaleModeLinear);
    }
    return strip;
}

bool SdlRenderer::CopyBackdrop(const DrawCommand& c, bool first) {
    if (!CoversOutput(c)) {
        return false;
    }
    auto rgba = [](Color color) {
        const SDL_Color b = ToSdl(color);
        return std::uint32_t{b.r} << 24 | std::uint32_t{b.g} << 16 | std::uint32_t{b.b} << 8 | b.a;
    };
    // Only the frame's first primitive draws the picture: a later full-screen gradient of
    // other colours (a panel sliding over it) would otherwise redraw it twice a frame.
    const BackdropCache::Key key{rgba(c.color * c.tint),
                                 rgba(c.colorBottom * c.tint),
                                 c.center.y - c.size.y / 2,
                                 c.size.y,
                                 outputW,
                                 outputH};
    SDL_Texture* picture = first ? backdrop.Get(key) : backdrop.Find(key);
    if (picture == nullptr) {
        return false;
    }
    const SDL_Rect whole{0, 0, outputW, outputH};
    SDL_RenderCopy(renderer, picture, nullptr, &whole);
    return true;
}

void SdlRenderer::DrawShape(const DrawCommand& c, const DrawList& list) {
    if (PlainRect(c)) {
        // Square-cornered fills need no anti-aliasing: a filled rectangle, or for a gradient
        // a one-pixel-wide strip stretched over the box.
        const SDL_FRect dst{c.center.x - c.size.x / 2, c.center.y - c.size.y / 2, c.size.x,
                            c.size.y};
        // A GPU interpolates vertex colours for free, where sampling a stretched strip
        // costs a texture fetch a pixel; the software renderer is the other way round.
        if (c.Gradient() && quads.Triangles()) {
            const SDL_Color top = quads.VertexColor(ToSdl(c.color * c.tint));
            const SDL_Color bottom = quads.VertexColor(ToSdl(c.colorBottom * c.tint));
            const SDL_Vertex quad[4] = {{{dst.x, dst.y}, top, {0, 0}},
                                        {{dst.x + dst.w, dst.y}, top, {0, 0}},
                                        {{dst.x + dst.w, dst.y + dst.h}, bottom, {0, 0}},
                                        {{dst.x, dst.y + dst.h}, bottom, {0, 0}}};
            // An opaque gradient (the background) is written, not blended.
            const bool opaque = top.a == 255 && bottom.a == 255;
            SDL_SetRenderDrawBlendMode(renderer, opaque ? SDL_BLENDMODE_NONE : quads.Blend());
            SDL_RenderGeometry(renderer, nullptr, quad, 4, kQuad, 6);
            SDL_SetRenderDrawBlendMode(renderer, quads.Blend());
        } else if (c.Gradient() && CopyBackdrop(c, &c == firstDrawn)) {
            return;
        } else if (c.Gradient()) {
            SDL_Texture* strip = GradientStrip(c.color, c.colorBottom);
            Tint(strip, c.tint);
            // An opaque gradient (the background) is copied, not blended.
            const bool opaque = c.color.a >= 1 && c.colorBottom.a >= 1 && c.tint.a >= 1;
            SDL_SetTextureBlendMode(strip, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyF(renderer, strip, nullptr, &dst);
        } else {
            quads.Fill(dst, ToSdl(c.color * c.tint));
        }
        return;
    }
    ShapeDesc desc;
    if (!SpecOf(c, list, corners, desc)) {
        return;
    }
    const ShapeCache::Found found = ShapeFor(desc, list, c);
    if (found.texture == nullptr) {
        return;
    }
    const Color color = c.kind == DrawKind::Ring ? c.outlineColor : c.color;
    const Color tint = desc.mask ? color * c.tint : c.tint;
    Copy(found.texture, &found.source, c.center, {found.width, found.height}, c.rotation, tint,
         found.exact);
}

void SdlRenderer::Copy(SDL_Texture* texture, const SDL_Rect* source, Vec2 center, Vec2 size,
                       float rotation, Color tint, bool snap) {
    if (rotation == 0) {
        SDL_FRect dst{center.x - size.x / 2, center.y - size.y / 2, size.x, size.y};
        if (snap) {
            dst.x = std::round(dst.x);
            dst.y = std::round(dst.y);
        }
        TextureAtlas::Sample(renderer, texture, !snap);
        quads.Copy(texture, source, dst, ToSdl(tint));
        return;
    }
    const auto [u0, v0, u1, v1] = Quads::SpanOf(texture, source);
    const float radians = rotation * std::numbers::pi_v<float> / 180.0f;
    const float cs = std::cos(radians), sn = std::sin(radians);
    const SDL_Color color = quads.VertexColor(ToSdl(tint));
    auto at = [&](float ox, float oy, float u, float v) {
        return SDL_Vertex{
            {center.x + ox * cs - oy * sn, center.y + ox * sn + oy * cs}, color, {u, v}};
    };
    const float hx = size.x / 2, hy = size.y / 2;
    const SDL_Vertex quad[4] = {at(-hx, -hy, u0, v0), at(hx, -hy, u1, v0), at(hx, hy, u1, v1),
                                at(-hx, hy, u0, v1)};
    TextureAtlas::Sample(renderer, texture, true);
    SDL_RenderGeometry(renderer, texture, quad, 4, kQuad, 6);
}

void SdlRenderer::DrawLine(const DrawCommand& c, const DrawList& list) {
    const float thickness = c.size.y;
    if (thickness < 0.25f) {
        return;
    }
    // One picture for every line of this thickness: a short capsule whose two round ends
    // become the caps and whose straight middle is stretched along the line.
    constexpr float kMiddle = kLineMiddle;
    const ShapeDesc desc = LineDesc(thickness);
    const ShapeCache::Found found = ShapeFor(desc, list, c);
    if (found.texture == nullptr) {
        return;
    }
    const float scale = found.height / (thickness + 2 * static_cast<float>(ShapeRaster::Pad(desc)));
    const float end =
        (found.width - kMiddle * scale) / 2; // texture pixels from an edge to the middle
    // The capsule's columns as fractions of its texture: its left edge, the middle's two
    // ends and its right edge; rows from its top to its bottom.
    const auto [ua, va, ub, vb] = Quads::SpanOf(found.source, found.textureW, found.textureH);
    const float u0 = ua + (ub - ua) * (end / found.width);
    const float u1 = ub - (ub - ua) * (end / found.width);
    const float half = found.height / 2;
    Vec2 d = c.to - c.from;
    const float length = d.Length();
    d = length > 0 ? d * (1 / length) : Vec2{1, 0};
    const Vec2 n{-d.y, d.x};
    const SDL_Color color = quads.VertexColor(ToSdl(c.color * c.tint));
    auto at = [&](Vec2 p, float along, float across, float u, float v) {
        const Vec2 q = p + d * along + n * across;
        return SDL_Vertex{{q.x, q.y}, color, {u, v}};
    };
    const SDL_Vertex v[8] = {
        at(c.from, -end, -half, ua, va), at(c.from, -end, half, ua, vb),
        at(c.from, 0, -half, u0, va),    at(c.from, 0, half, u0, vb),
        at(c.to, 0, -half, u1, va),      at(c.to, 0, half, u1, vb),
        at(c.to, end, -half, ub, va),    at(c.to, end, half, ub, vb),
    };
    static constexpr int strip[18] = {0, 2, 3, 0, 3, 1, 2, 4, 5, 2, 5, 3, 4, 6, 7, 4, 7, 5};
    TextureAtlas::Sample(renderer, found.texture, true);
    SDL_RenderGeometry(renderer, found.texture, v, 8, strip, 18);
}

void SdlRenderer::DrawParticle(const DrawCommand& c) {
    Copy(dot, nullptr, c.center, c.size * (64.0f / 48.0f), 0, c.color * c.tint, false);
}

void SdlRenderer::DrawImage(const DrawCommand& c) {
    const auto it = images.find(c.image);
    if (it == images.end()) {
        return;
    }
    Copy(it->second, nullptr, c.center, c.size, c.rotation, c.tint, false);
}
