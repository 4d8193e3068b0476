#pragma once

#include "platform/Vec.h"

// The visible screen as a panel laid out for one orientation sees it. The orientation's
// design box (5.4 x 9.6 upright, 9.6 x 5.4 on its side) is fitted inside the screen
// uniformly, never enlarged; `scale` turns the panel's units into world units, and the
// screen's edges and the banner advert's strip along the bottom are given in panel units.
struct LayoutFrame {
    static constexpr Vec2 kPortrait{5.4f, 9.6f};
    static constexpr Vec2 kLandscape{9.6f, 5.4f};
    // The banner advert: 320 x 50 density-independent pixels, 540 of them to the design width.
    static constexpr Vec2 kBanner{3.2f, 0.5f};

    bool landscape = false;
    float scale = 1;
    Vec2 half{2.7f, 4.8f};        // half the visible screen
    Vec2 bannerHalf{1.6f, 0.25f}; // half the banner's strip, centred on the bottom edge

    // Codes 3 and 4 are landscape; `screen` is the visible size in world units. A panel may
    // keep its parts smaller than the design's, down to `largest`.
    static LayoutFrame For(int code, Vec2 screen, float largest = 1);

    float Top() const { return half.y; }
    float Bottom() const { return -half.y; }
    float Left() const { return -half.x; }
    float Right() const { return half.x; }
    float BannerTop() const { return -half.y + 2 * bannerHalf.y; }
};
