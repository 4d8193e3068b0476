#include "platform/sdl/ShapeRaster.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {
// The largest difference of any channel of any pixel.
int LargestDifference(const std::vector<std::uint32_t>& a, const std::vector<std::uint32_t>& b) {
    int largest = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        for (int shift = 0; shift < 32; shift += 8) {
            const int d = std::abs(static_cast<int>(a[i] >> shift & 0xFF) -
                                   static_cast<int>(b[i] >> shift & 0xFF));
            largest = std::max(largest, d);
        }
    }
    return largest;
}
} // namespace

// A square-cornered rectangle drawn as a round rectangle takes the short cuts (the rows well
// inside its sides worked out once, its right half mirrored, a large picture's rows shared
// out among cores); drawn as a polygon of its corners every pixel is worked out alone. The
// two pictures are the same, to a step of a channel's rounding; an outline keeps its width
// along the top and bottom.
TEST(ShapeRaster, ShortCutsDrawWhatEveryPixelWorkedOutAloneDraws) {
    struct Case {
        const char* name;
        float width, height;
        bool mask;
        float outline;
        float shadowDrop, shadowBlur, shadowAlpha;
    };
    const Case cases[] = {
        {"a large panel with a shadow", 701, 933, false, 0, 2, 3, 0.22f},
        {"a panel with an outline", 300, 120, false, 3, 0, 0, 0},
        {"a mask, odd sizes", 97, 61, true, 0, 0, 0, 0},
        {"a large shadow far below", 420, 400, false, 0, 24, 10, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShapeDesc rect;
        rect.width = c.width;
        rect.height = c.height;
        rect.mask = c.mask;
        rect.outline = c.outline;
        rect.top = Color::Hex(0x6a5acd);
        rect.bottom = Color::Hex(0x2e2a6b);
        rect.outlineColor = Color::Hex(0xffd54f);
        rect.shadowDrop = c.shadowDrop;
        rect.shadowBlur = c.shadowBlur;
        rect.shadowAlpha = c.shadowAlpha;
        const std::vector<Vec2> corners{{-c.width / 2, -c.height / 2},
                                        {c.width / 2, -c.height / 2},
                                        {c.width / 2, c.height / 2},
                                        {-c.width / 2, c.height / 2}};
        ShapeDesc polygon = rect;
        polygon.form = ShapeDesc::Form::Polygon;
        polygon.points = corners;
        const int pad = ShapeRaster::Pad(rect);
        const int w = static_cast<int>(c.width) + 1 + 2 * pad;
        const int h = static_cast<int>(c.height) + 1 + 2 * pad;
        std::vector<std::uint32_t> fast, alone;
        ShapeRaster::Rasterise(rect, w, h, fast);
        ShapeRaster::Rasterise(polygon, w, h, alone);
        ASSERT_EQ(fast.size(), alone.size());
        EXPECT_LE(LargestDifference(fast, alone), 1);
    }
}
