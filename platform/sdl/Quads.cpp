#include "platform/sdl/Quads.h"

#include "platform/sdl/HeapBlocks.h"

#include <SDL_opengl.h>
#include <cstring>

namespace {
constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};

std::uint8_t Scaled(std::uint32_t channel, std::uint32_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// Most texels of a picture are clear or solid, which premultiplying leaves as they are.
void Premultiply(std::uint32_t* row, int w) {
    for (int x = 0; x < w; ++x) {
        const std::uint32_t p = row[x];
        const std::uint32_t a = p >> 24;
        if (a == 255) {
            continue;
        }
        if (a == 0) {
            row[x] = 0;
            continue;
        }
        row[x] = a << 24 | std::uint32_t{Scaled(p >> 16 & 0xFF, a)} << 16 |
                 std::uint32_t{Scaled(p >> 8 & 0xFF, a)} << 8 | Scaled(p & 0xFF, a);
    }
}
} // namespace

Quads::Quads(SDL_Renderer* renderer) : renderer(renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0) {
        return;
    }
    triangles = (info.flags & SDL_RENDERER_SOFTWARE) == 0;
    const SDL_BlendMode premultipliedOver = SDL_ComposeCustomBlendMode(
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD,
        SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
    if (triangles && SDL_SetRenderDrawBlendMode(renderer, premultipliedOver) == 0) {
        premultiplied = true;
        blend = premultipliedOver;
    }
    SDL_SetRenderDrawBlendMode(renderer, blend);
    const bool gl = info.name != nullptr && std::strcmp(info.name, "opengl") == 0;
    // OpenGL ES (a browser's WebGL among them) flushes the same way, but takes BGRA bytes
    // only into BGRA storage: SDL's own uploads stay as they are there.
    const bool gles = info.name != nullptr && std::strcmp(info.name, "opengles2") == 0;
    if (gl) {
        texImage2D = reinterpret_cast<TexImage2D>(SDL_GL_GetProcAddress("glTexImage2D"));
        KeepBigBlocksInTheHeap();
    }
    if (gl || gles) {
        glFlush = reinterpret_cast<GlFlush>(SDL_GL_GetProcAddress("glFlush"));
    }
}

SDL_Texture* Quads::CreateTexture(int w, int h) const {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    // SDL asks for GL_RGBA8, which Mesa stores as RGBA and converts SDL's BGRA uploads to.
    // An unsized GL_RGBA given BGRA bytes is stored as they come, and SDL's later uploads
    // (BGRA too) still fit it. Nothing has drawn from the new texture, so nothing waits.
    // SDL's storage is let go first (a texel in its place) for the new one to reuse.
    if (texImage2D != nullptr && SDL_GL_BindTexture(texture, nullptr, nullptr) == 0) {
        texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, nullptr);
        SDL_GL_UnbindTexture(texture);
    }
    return texture;
}

void Quads::Upload(SDL_Texture* texture, const SDL_Rect& rect, std::uint32_t* pixels,
                   int pitch) const {
    if (premultiplied) {
        for (int y = 0; y < rect.h; ++y) {
            Premultiply(reinterpret_cast<std::uint32_t*>(reinterpret_cast<unsigned char*>(pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * pitch),
                        rect.w);
        }
    }
    SDL_UpdateTexture(texture, &rect, pixels, pitch);
}

SDL_Color Quads::VertexColor(SDL_Color color) const {
    if (!premultiplied || color.a == 255) {
        return color;
    }
    return {Scaled(color.r, color.a), Scaled(color.g, color.a), Scaled(color.b, color.a), color.a};
}

void Quads::Flush() const {
    SDL_RenderFlush(renderer);
    if (glFlush != nullptr) {
        glFlush();
    }
}

void Quads::Copy(SDL_Texture* texture, const SDL_Rect* source, const SDL_FRect& dst,
                 SDL_Color color) const {
    if (!triangles) {
        SDL_SetTextureColorMod(texture, color.r, color.g, color.b);
        SDL_SetTextureAlphaMod(texture, color.a);
        SDL_RenderCopyF(renderer, texture, source, &dst);
        return;
    }
    auto [u0, v0, u1, v1] = SpanOf(texture, source);
    if (source != nullptr && dst.w == static_cast<float>(source->w) &&
        dst.h == static_cast<float>(source->h)) {
        // llvmpipe copies a row of texels whole only when the step it derives from texel to
        // texel is exactly one in its 16.16 fixed point, and it rounds down: a step that
        // float arithmetic leaves a hair under one, as it does about half the time, falls
        // to a loop texel by texel. A texel-for-pixel copy's span is stretched by a few
        // millionths to land the step on one; no sample moves by a hundredth of a texel.
        constexpr float kStretch = 1.0f / (1 << 17);
        u1 += (u1 - u0) * kStretch;
        v1 += (v1 - v0) * kStretch;
    }
    color = VertexColor(color);
    const float x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    const SDL_Vertex quad[4] = {{{dst.x, dst.y}, color, {u0, v0}},
                                {{x1, dst.y}, color, {u1, v0}},
                                {{x1, y1}, color, {u1, v1}},
                                {{dst.x, y1}, color, {u0, v1}}};
    SDL_RenderGeometry(renderer, texture, quad, 4, kQuad, 6);
}

Quads::Span Quads::SpanOf(SDL_Texture* texture, const SDL_Rect* source) {
    if (source == nullptr) {
        return {};
    }
    int tw = 1, th = 1;
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    return SpanOf(*source, tw, th);
}

Quads::Span Quads::SpanOf(const SDL_Rect& source, int textureW, int textureH) {
    const float fw = static_cast<float>(textureW), fh = static_cast<float>(textureH);
    return {static_cast<float>(source.x) / fw, static_cast<float>(source.y) / fh,
            static_cast<float>(source.x + source.w) / fw,
            static_cast<float>(source.y + source.h) / fh};
}

void Quads::Fill(const SDL_FRect& dst, SDL_Color color) const {
    if (!triangles) {
        SDL_SetRenderDrawColor(renderer, color.r, color.g, color.b, color.a);
        SDL_RenderFillRectF(renderer, &dst);
        return;
    }
    color = VertexColor(color);
    const float x1 = dst.x + dst.w, y1 = dst.y + dst.h;
    const SDL_Vertex quad[4] = {{{dst.x, dst.y}, color, {0, 0}},
                                {{x1, dst.y}, color, {0, 0}},
                                {{x1, y1}, color, {0, 0}},
                                {{dst.x, y1}, color, {0, 0}}};
    SDL_RenderGeometry(renderer, nullptr, quad, 4, kQuad, 6);
}
