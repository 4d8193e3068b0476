#pragma once

#include "platform/Color.h"
#include "platform/Vec.h"

#include <cstdint>
#include <span>
#include <vector>

// A shape to rasterise once into a texture: anti-aliased by its distance field, so edges
// are smooth at any size without supersampling.
struct ShapeDesc {
    enum class Form : std::uint8_t { RoundRect, Ring, Polygon };
    Form form = Form::RoundRect;
    float width = 0, height = 0; // the shape, in pixels
    float radius = 0;
    float outline = 0;
    float feather = 1;
    // A mask is white with coverage in alpha, to be tinted; otherwise the colours are baked.
    bool mask = true;
    Color top = Color::White(), bottom = Color::White(), outlineColor = Color::White();
    std::span<const Vec2> points; // a Polygon's corners about the shape's centre
    float shadowDrop = 0, shadowBlur = 0, shadowAlpha = 0; // baked under the shape
};

class ShapeRaster {
public:
    // Pixels of room around the shape for its soft edge.
    static int Pad(const ShapeDesc& desc);
    // Fills `pixels` (ARGB8888, `w` x `h`, rows of `w`) with the shape centred; with a
    // `border`, the picture stands that many transparent texels in from every side of rows
    // of `w + 2 * border`, as the atlas places it.
    static void Rasterise(const ShapeDesc& desc, int w, int h, std::vector<std::uint32_t>& pixels,
                          int border = 0);
    // The cores pictures are rasterised over: half the machine's, 1 to 8 (the others draw
    // the frame); one in the browser, whose page has one thread.
    static unsigned Cores();
};
