#include "app/LayoutFrame.h"

#include <algorithm>

LayoutFrame LayoutFrame::For(int code, Vec2 screen, float largest) {
    LayoutFrame frame;
    frame.landscape = code >= 3;
    const Vec2 design = frame.landscape ? kLandscape : kPortrait;
    // Larger screens keep the design's size in world units: the camera already gives them
    // more pixels for each unit.
    frame.scale = std::min({largest, screen.x / design.x, screen.y / design.y});
    frame.half = {screen.x / 2 / frame.scale, screen.y / 2 / frame.scale};
    frame.bannerHalf = {kBanner.x / 2 / frame.scale, kBanner.y / 2 / frame.scale};
    return frame;
}
