#include "tools/AppIcon.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {
// What a renderer shows of a straight-alpha colour laid over an opaque background.
std::uint32_t Over(int r, int g, int b, int alpha, int background) {
    auto channel = [&](int value) {
        return static_cast<std::uint32_t>(
            std::lround((value * alpha + background * (255 - alpha)) / 255.0));
    };
    return 0xFF000000u | channel(r) << 16 | channel(g) << 8 | channel(b);
}

int Channel(std::uint32_t pixel, int shift) {
    return static_cast<int>(pixel >> shift & 0xFF);
}
} // namespace

// The icon's PNG files come from the picture drawn over black and over white; what differs
// between the two is the background showing through, which gives back coverage and colour.
TEST(AppIcon, UnblendGivesBackTheColourAndAlphaOfPixelsDrawnOverBlackAndWhite) {
    struct Case {
        const char* what;
        int r, g, b, alpha;
    };
    const Case cases[] = {
        {"fully transparent", 0, 0, 0, 0},     {"fully opaque", 20, 130, 143, 255},
        {"opaque white", 255, 255, 255, 255},  {"opaque black", 0, 0, 0, 255},
        {"half orange", 255, 138, 61, 128},    {"a faint shadow", 0, 0, 20, 56},
        {"nearly opaque", 233, 237, 244, 230}, {"a soft edge", 46, 42, 120, 20},
    };
    std::vector<std::uint32_t> onBlack, onWhite;
    for (const Case& c : cases) {
        onBlack.push_back(Over(c.r, c.g, c.b, c.alpha, 0));
        onWhite.push_back(Over(c.r, c.g, c.b, c.alpha, 255));
    }
    const std::vector<std::uint32_t> pixels = AppIcon::Unblend(onBlack, onWhite);
    ASSERT_EQ(pixels.size(), std::size(cases));
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        EXPECT_NEAR(Channel(pixels[i], 24), c.alpha, 1);
        if (c.alpha == 0) {
            EXPECT_EQ(pixels[i] & 0xFFFFFFu, 0u); // no colour where nothing was drawn
            continue;
        }
        // Each shown byte is rounded by half a step, which the division by the alpha
        // magnifies for faint pixels.
        const double slack = 1 + 0.5 * 255.0 / c.alpha;
        EXPECT_NEAR(Channel(pixels[i], 16), c.r, slack);
        EXPECT_NEAR(Channel(pixels[i], 8), c.g, slack);
        EXPECT_NEAR(Channel(pixels[i], 0), c.b, slack);
    }
}
