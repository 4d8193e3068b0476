/*
 * Paints a shape into ARGB texels by turning signed distances, negative inside, into coverage and
 * mixing colours with it. Rasterise clears the buffer, splits the rows into bands and runs
 * RasteriseRows on them, on worker threads when the picture is large. The bands share the
 * descriptor, which they only read, and the pixel buffer, where they write separate rows, so they
 * need no lock. Colours stay in straight alpha throughout.
 */
#include "platform/sdl/ShapeRaster.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <thread>
#include <vector>

namespace {
// The edge is a linear ramp `feather` wide, centred on distance 0. With a feather of 1, distance
// -0.5 gives 1, 0 gives 0.5 and 0.25 gives 0.25. `feather` must be above zero; RasteriseRows
// raises its values to at least 0.5 first.
float Coverage(float distance, float feather) {
    return std::clamp(0.5f - distance / feather, 0.0f, 1.0f);
}

// Folds the point into one quadrant and measures from the corner circle's centre. For hw 10, hh 5,
// r 2 and the point (12, 0), qx is 4 and qy is -3, so the distance is 4 - 2 = 2. The min term
// supplies the negative depth when the point is inside the inner box, where both ox and oy are 0.
float RoundRectDistance(float px, float py, float hw, float hh, float r) {
    const float qx = std::abs(px) - (hw - r);
    const float qy = std::abs(py) - (hh - r);
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

// Signed distance to a polygon: negative inside (non-zero winding).
float PolygonDistance(float px, float py, std::span<const Vec2> points) {
    // Squared distances are compared, with one square root at the end. With no points the loop is
    // skipped and this huge value stands, so the pixel counts as far outside.
    float best = 1e30f;
    int winding = 0;
    const std::size_t n = points.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const Vec2 a = points[j];
        const Vec2 b = points[i];
        const float ex = b.x - a.x, ey = b.y - a.y;
        const float wx = px - a.x, wy = py - a.y;
        const float len = ex * ex + ey * ey;
        // The nearest point is held between the edge's ends; a zero-length edge, from a repeated
        // corner, is measured as a point instead of dividing by zero.
        const float t = len > 0 ? std::clamp((wx * ex + wy * ey) / len, 0.0f, 1.0f) : 0.0f;
        const float dx = wx - ex * t, dy = wy - ey * t;
        best = std::min(best, dx * dx + dy * dy);
        const float cross = ex * wy - ey * wx;
        // An edge includes its lower-y end and excludes the other, so a corner shared by two edges
        // is not counted twice when the pixel's row passes through it.
        if (a.y <= py) {
            if (b.y > py && cross > 0) {
                ++winding;
            }
        } else if (b.y <= py && cross < 0) {
            --winding;
        }
    }
    const float d = std::sqrt(best);
    return winding != 0 ? -d : d;
}

std::uint8_t Byte(float v) {
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

std::uint32_t Pack(float r, float g, float b, float a) {
    return static_cast<std::uint32_t>(Byte(a)) << 24 | static_cast<std::uint32_t>(Byte(r)) << 16 |
           static_cast<std::uint32_t>(Byte(g)) << 8 | Byte(b);
}

Color Mix(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// The outline drawn over the fill, straight alpha.
std::uint32_t Compose(Color fill, float fillCover, Color line, float lineCover) {
    const float fa = fill.a * fillCover;
    const float la = line.a * lineCover;
    const float a = la + fa * (1 - la);
    // Nothing covers the texel: it keeps the fill's colour at alpha 0, and the division by `a`
    // below is avoided.
    if (a <= 0) {
        return Pack(fill.r, fill.g, fill.b, 0);
    }
    const float k = fa * (1 - la);
    return Pack((line.r * la + fill.r * k) / a, (line.g * la + fill.g * k) / a,
                (line.b * la + fill.b * k) / a, a);
}
float Distance(const ShapeDesc& desc, float px, float py, float hw, float hh, float radius) {
    return desc.form == ShapeDesc::Form::Polygon ? PolygonDistance(px, py, desc.points)
                                                 : RoundRectDistance(px, py, hw, hh, radius);
}

// A colour of straight alpha `alpha` laid over a soft dark shadow of alpha `below`.
std::uint32_t Under(std::uint32_t over, float alpha, float below) {
    // With alpha 0.5 over a shadow of 0.4, the result is 0.5 + 0.4 * 0.5 = 0.7, and the colour's
    // share k is 0.5 / 0.7, about 0.71.
    const float a = alpha + below * (1 - alpha);
    if (a <= 0) {
        return over & 0x00FFFFFFu;
    }
    const float k = alpha / a;
    auto channel = [&](int shift, float shade) {
        const float c = static_cast<float>((over >> shift) & 0xFF) / 255.0f;
        return c * k + shade * (1 - k);
    };
    return Pack(channel(16, 0), channel(8, 0), channel(0, 0.08f), a);
}
} // namespace

int ShapeRaster::Pad(const ShapeDesc& desc) {
    // The drop is added to the blur because the shadow shifts down by it. A feather of 1, blur of
    // 6 and drop of 2 give max(1, 8) + 1 = 9 on every side.
    const float shadow = desc.shadowAlpha > 0 ? desc.shadowBlur + desc.shadowDrop : 0;
    return static_cast<int>(std::ceil(std::max(desc.feather, shadow))) + 1;
}

namespace {
// Pictures of this many pixels and more are shared out among the cores by bands of rows.
constexpr std::size_t kSharedArea = 256 * 256;

// Rows `y0` .. `y1` of the picture, whose first texel is at `origin` in rows of `pitch`.
void RasteriseRows(const ShapeDesc& desc, int w, int h, int y0, int y1, std::uint32_t* origin,
                   int pitch) {
    const float hw = desc.width / 2;
    const float hh = desc.height / 2;
    // A radius past half the shorter side would turn the straight sides negative; 50 on a 40 x 20
    // shape becomes 10, a pill.
    const float radius = std::clamp(desc.radius, 0.0f, std::min(hw, hh));
    const float feather = std::max(desc.feather, 0.5f);
    const float cx = static_cast<float>(w) / 2;
    const float cy = static_cast<float>(h) / 2;
    const bool ring = desc.form == ShapeDesc::Form::Ring;
    const float outline = ring ? std::max(desc.outline, 0.5f) : desc.outline;
    const bool shadow = desc.shadowAlpha > 0 && !desc.mask;
    const float blur = std::max(desc.shadowBlur, 0.5f);
    const bool polygon = desc.form == ShapeDesc::Form::Polygon;
    // Rows well inside the straight sides, of the shape, its outline and its shadow, have one
    // coverage profile: worked out once, the distance being the one to the nearer side.
    const float bandHalf = hh - radius - outline - feather - 1;
    // For a height of 100, radius 10 and blur 8 this is 50 - 10 - 8 - 1 = 31. A small shape can
    // make it negative, and then no row takes the shortcut.
    const float shadowBandHalf = hh - radius - blur - 1;
    // A round rectangle or ring is the same either side of its middle column: the right half
    // is the left one mirrored (a polygon need not be).
    const int columns = polygon ? w : (w + 1) / 2;

    // Filled at the first row that needs it, and local to the call, so each thread has its own.
    std::vector<float> band;
    for (int y = y0; y < y1; ++y) {
        const float py = static_cast<float>(y) + 0.5f - cy;
        // The gradient runs over the shape's height, not the picture's: padding rows above and
        // below clamp to the end colours.
        const float t = desc.height > 0 ? std::clamp((py + hh) / desc.height, 0.0f, 1.0f) : 0.0f;
        const Color fill = desc.mask ? Color::White() : Mix(desc.top, desc.bottom, t);
        const bool inBand = !polygon && std::abs(py) < bandHalf &&
                            (!shadow || std::abs(py - desc.shadowDrop) < shadowBandHalf);
        if (inBand && band.empty()) {
            // Three values a column: coverage of the shape, of the area inside its outline, and of
            // its shadow. The top and bottom edges can be nearer than the side used here, but in
            // these rows they are far enough away for coverage to have reached 1 already.
            band.resize(static_cast<std::size_t>(w) * 3);
            for (int x = 0; x < w; ++x) {
                const float d = std::abs(static_cast<float>(x) + 0.5f - cx) - hw;
                band[static_cast<std::size_t>(x) * 3] = Coverage(d, feather);
                band[static_cast<std::size_t>(x) * 3 + 1] = Coverage(d + outline, feather);
                band[static_cast<std::size_t>(x) * 3 + 2] = Coverage(d, blur);
            }
        }
        std::uint32_t* row = origin + static_cast<std::ptrdiff_t>(y) * pitch;
        for (int x = 0; x < columns; ++x) {
            const float px = static_cast<float>(x) + 0.5f - cx;
            float outer, inner;
            if (inBand) {
                outer = band[static_cast<std::size_t>(x) * 3];
                inner = band[static_cast<std::size_t>(x) * 3 + 1];
            } else {
                const float d = Distance(desc, px, py, hw, hh, radius);
                outer = Coverage(d, feather);
                inner = outline > 0 ? Coverage(d + outline, feather) : outer;
            }
            std::uint32_t color;
            float alpha;
            if (ring) {
                const Color line = desc.mask ? Color::White() : desc.outlineColor;
                alpha = line.a * (outer - inner);
                // The outline's own coverage is the whole shape's less the part inside it, which
                // is never the larger since `outline` is positive here.
                color = Pack(line.r, line.g, line.b, alpha);
            } else if (outline <= 0 || desc.mask) {
                alpha = fill.a * outer;
                color = Pack(fill.r, fill.g, fill.b, alpha);
            } else {
                color = Compose(fill, inner, desc.outlineColor, outer - inner);
                alpha = static_cast<float>(color >> 24) / 255.0f;
            }
            if (shadow) {
                const float below =
                    inBand
                        ? band[static_cast<std::size_t>(x) * 3 + 2]
                        : Coverage(Distance(desc, px, py - desc.shadowDrop, hw, hh, radius), blur);
                color = Under(color, alpha, desc.shadowAlpha * below);
            }
            row[x] = color;
        }
        // The middle column of an odd width is not copied: with w 5, columns is 3 and texels 1, 0
        // land at 3, 4. For a polygon the range is empty.
        std::reverse_copy(row, row + w - columns, row + columns);
    }
}
} // namespace

void ShapeRaster::Rasterise(const ShapeDesc& desc, int w, int h, std::vector<std::uint32_t>& pixels,
                            int border) {
    const int pitch = w + 2 * border;
    // The zeros are what keeps the border transparent, since RasteriseRows writes only inside it.
    pixels.assign(static_cast<std::size_t>(pitch) * static_cast<std::size_t>(h + 2 * border), 0);
    std::uint32_t* origin = pixels.data() + static_cast<std::ptrdiff_t>(border) * pitch + border;
    const unsigned shares = pixels.size() >= kSharedArea ? Cores() : 1;
    // Rounded up so the bands cover every row: 100 rows in 8 shares give steps of 13, the last
    // band taking the 9 left over.
    const int step = (h + static_cast<int>(shares) - 1) / static_cast<int>(shares);
    std::vector<std::future<void>> bands;
    for (int y = step; y < h; y += step) {
        // `desc` goes by reference and `origin` points into `pixels`, so both must stay put until
        // the bands are joined below.
        bands.push_back(std::async(std::launch::async, RasteriseRows, std::cref(desc), w, h, y,
                                   std::min(h, y + step), origin, pitch));
    }
    // The calling thread does the first band itself instead of waiting idle.
    RasteriseRows(desc, w, h, 0, std::min(h, step), origin, pitch);
    for (auto& band : bands) {
        // Waits for the band and rethrows an exception thrown in it.
        band.get();
    }
}

unsigned ShapeRaster::Cores() {
#ifdef __EMSCRIPTEN__
    return 1;
#else
    // hardware_concurrency may report 0 when it cannot tell, which the clamp turns into 1; 6 gives
    // 3 and 32 gives 8.
    return std::clamp(std::thread::hardware_concurrency() / 2, 1u, 8u);
#endif
}
