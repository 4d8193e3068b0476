#pragma once

#include "platform/DrawList.h"
#include "platform/sdl/BackdropCache.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/Quads.h"
#include "platform/sdl/ShapeCache.h"
#include "platform/sdl/TextureAtlas.h"

#include <SDL.h>
#include <chrono>
#include <future>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

// Rasterises a draw list with an SDL renderer. Shapes come from pictures made once per
// shape and pixel size; gradients bake into them; they and the glyphs share the pages of one
// atlas, so runs of them draw in one call. A square-cornered gradient is a quad of vertex
// colours on a GPU and a one-pixel-wide texture stretched on the software renderer, where
// the frame's first one, when it fills the output, is a picture of the output's size copied
// 1:1 instead; turned shapes and lines are textured triangles.
class SdlRenderer {
public:
    // What a first frame needs that takes a while to make, made with no renderer (on any
    // thread, while the window opens): its shapes' pictures, and the typeface with its
    // texts' faces and glyphs.
    struct Prepared {
        std::vector<ShapeCache::Raster> shapes;
        GlyphCache::Prepared glyphs;
    };
    // The shapes' work is spread over `threads`. Throws FontError when the font cannot be used.
    static Prepared Prepare(const DrawList& list, const std::string& fontPath, unsigned threads);

    // Throws FontError when the font cannot be used.
    SdlRenderer(SDL_Renderer* renderer, const std::string& fontPath);
    // Takes what was prepared, which goes on the atlas once a frame needs it (in the turns
    // MakeReady is given, when holding): a first frame under a cover uploads nothing.
    SdlRenderer(SDL_Renderer* renderer, Prepared& first);

    // Clears to `background` and draws every primitive not under one that covers the output;
    // the caller presents. With `holding`, a frame that comes to a shape it lacks makes what
    // it lacks (MakeReady, for that long) and, when some is left, stops and returns false:
    // nothing it drew is to be presented, and the caller asks again next turn, the game held
    // still. Until a frame is drawn whole, such a frame draws one of the ways instead
    // (DrawWay) and returns false too.
    bool Render(const DrawList& list, Color background,
                std::optional<std::chrono::nanoseconds> holding = std::nullopt);
    // Makes, for about `budget` at most, the pictures `list` lacks, so that a screen coming
    // in is made over several turns of the loop instead of in one long frame; true once
    // nothing is left. Without `held` only what has no picture to borrow is made, as Render
    // would make it. `held` says the list went undrawn last turn with the game kept still,
    // so every size in it is the one it will show: each shape and text gets its own.
    bool MakeReady(const DrawList& list, std::chrono::nanoseconds budget, bool held);
    // The output's size changed: every cached pixel size is stale.
    void Resized();
    // A picture an Image primitive may name: `pixels` are ARGB8888 rows of `w`.
    void AddImage(const std::string& name, int w, int h, const std::uint32_t* pixels);

    // Clears the output to `background` and sends it off, so the driver's first touch of the
    // window's buffer is under way before the first frame.
    void Preload(Color background);
    // Puts every picture made ahead on the atlas now, for a caller with no turns to spread
    // them over.
    void PutUpMadeAhead();

    SDL_Renderer* Renderer() const { return renderer; }
    GlyphCache& Glyphs() { return glyphs; }
    const ShapeCache& Shapes() const { return shapes; }
    const TextureAtlas& Atlas() const { return atlas; }
    const BackdropCache& Backdrop() const { return backdrop; }

private:
    static constexpr float kLineMiddle = 4; // pixels of a line's capsule between its caps
    static bool PlainRect(const DrawCommand& c);
    // The shape a command draws; false when it is too small to draw.
    static bool SpecOf(const DrawCommand& c, const DrawList& list, std::vector<Vec2>& corners,
                       ShapeDesc& desc);
    static ShapeDesc LineDesc(float thickness);
    // The shapes `list` needs, rasterised with no renderer.
    static std::vector<ShapeCache::Raster> PrepareShapes(const DrawList& list, unsigned threads);
    // What `commands` (of `list`) draw from the atlas; polygons' corners are kept in `points`.
    static void ShapesOf(std::span<const DrawCommand> commands, const DrawList& list,
                         std::vector<std::vector<Vec2>>& points, std::vector<ShapeDesc>& descs);
    // The picture for `desc`, drawn by `c`. A frame that comes to a shape the cache lacks (a
    // screen coming in) makes the rest it lacks at once, before drawing on: made between the
    // frame's copies, each one's upload would wait for the driver to finish drawing from the
    // page it goes to.
    ShapeCache::Found ShapeFor(const ShapeDesc& desc, const DrawList& list, const DrawCommand& c);
    void MakeMissingShapes(const DrawList& list, const DrawCommand& from);
    static void LargestFirst(std::vector<ShapeCache::Raster>& rasters);
    // Draws one of the ways a frame draws (`kWays` of them) at a pixel and sends it off. A
    // driver makes the shader of a way the first time it draws it (on llvmpipe up to ten
    // milliseconds), which would otherwise fall in the frame that first shows a screen:
    // MakeReady, and Render when it may hold, draw each once, a turn apiece, until a frame
    // is drawn whole. DrewAWay draws the next one, if any is left.
    void DrawWay(int way);
    bool DrewAWay();
    static constexpr int kWays = 3;
    // The particles' soft dot.
    void MakeDot();
    // An opaque fill of the whole output: the frame needs no clear under it.
    bool CoversOutput(const DrawCommand& c) const;
    void SetClip(const ClipRect& clip);
    void DrawShape(const DrawCommand& c, const DrawList& list);
    void DrawLine(const DrawCommand& c, const DrawList& list);
    void DrawParticle(const DrawCommand& c);
    void DrawImage(const DrawCommand& c);
    // Copies `source` of `texture` (all of it when null) to the box of `size` about `center`,
    // turned by `rotation`; a turned copy is drawn as two textured triangles.
    void Copy(SDL_Texture* texture, const SDL_Rect* source, Vec2 center, Vec2 size, float rotation,
              Color tint, bool snap);
    SDL_Texture* GradientStrip(Color top, Color bottom);
    // Copies the cached full-output picture of the gradient `c`, which the frame's first
    // primitive may draw anew; false when there is none for it.
    bool CopyBackdrop(const DrawCommand& c, bool first);

    SDL_Renderer* renderer;
    Quads quads;
    TextureAtlas atlas; // before the caches that hand out its regions
    ShapeCache shapes;
    GlyphCache glyphs;
    std::unordered_map<std::uint64_t, SDL_Texture*> strips;
    BackdropCache backdrop;
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const {
            return std::hash<std::string_view>{}(name);
        }
    };
    std::unordered_map<std::string, SDL_Texture*, NameHash, std::equal_to<>> images;
    std::vector<Vec2> corners;
    SDL_Texture* dot = nullptr;
    ClipRect currentClip;
    const DrawCommand* firstDrawn = nullptr; // this frame's first drawn: those before, covered
    int outputW = 0, outputH = 0;
    bool madeMissing = false;                           // this frame made the shapes it lacked
    std::optional<std::chrono::nanoseconds> holdingFor; // this frame's, from Render
    bool abandoned = false; // this frame stopped to make what it lacked over turns
    int warmed = 0;         // the ways drawn so far (DrawWay)
    // Pixels of missing shapes above which MakeReady rasterises them aside (about a
    // millisecond's work): a popup's few new pictures are made at once, a screen's are not.
    static constexpr std::size_t kMadeAside = 256 * 256;
    std::future<std::vector<ShapeCache::Raster>> rasterising; // by MakeReady, aside
    std::vector<ShapeCache::Raster> madeAhead;                // waiting for their uploads
};
