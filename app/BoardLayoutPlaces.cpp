// Where the board's parts stand for each orientation, worked out from the screen's shape.
#include "app/BoardLayout.h"
#include "app/LayoutFrame.h"
#include "board/BoardController.h"
#include "platform/Button.h"
#include "platform/Node.h"
#include "ui/UI.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr Vec2 kGridArea{5.0f, 3.0f};   // the grid's own area, whatever it is drawn at
constexpr float kDiscRadius = 1.7f;     // the wheel's disc at scale 1
constexpr float kPreviewHeight = 0.72f; // the preview pill with the gap under it
constexpr float kButtonReach = 0.46f;   // a round button's hit radius and a finger's gap
constexpr float kTipsWidth = 4.8f;

Vec3 At(float x, float y) {
    return {x, y, 0};
}
} // namespace

UIItem& BoardLayout::Item(Node* node) {
    for (UIItem& item : places.UIItems) {
        if (item.tranform == node) {
            return item;
        }
    }
    return places.UIItems.front(); // every part is listed at construction
}

void BoardLayout::Relayout(int code) {
    const Vec2 screen{UI::ScreenWidth, UI::ScreenHeight};
    const LayoutFrame upright = LayoutFrame::For(1, screen);
    const LayoutFrame onSide = LayoutFrame::For(3, screen);
    for (std::size_t entry = 0; entry < 4; ++entry) {
        if (entry < 2) {
            PlaceUpright(upright, entry);
        } else {
            PlaceOnSide(onSide, entry);
        }
    }
    const std::size_t chosen = static_cast<std::size_t>(std::clamp(code, 1, 4) - 1);
    const Scales& s = scales[chosen];
    panel->scale = {s.panel, s.panel, 1};
    board->drawArea->scale = {s.grid, s.grid, 1};
    wheelDisc->scale = {s.wheel, s.wheel, 1};
    board->selectArea->scale = {s.wheel, s.wheel, 1};
    board->tips->sprite->size.x = s.tips;
    // The shuffle and hint buttons go back to their banner places when the board first shows.
    const UIItem& shuffle = Item(shuffleButton->node);
    const UIItem& hint = Item(hintButton->node);
    const Vec3 left = shuffle.OrientationPosition[chosen];
    const Vec3 right = hint.OrientationPosition[chosen];
    const Vec3 jarAt = Item(jar).OrientationPosition[chosen];
    board->BannerOnPosition = {{left.x, left.y}, {right.x, right.y}, {jarAt.x, jarAt.y}};
}

void BoardLayout::PlaceUpright(const LayoutFrame& f, std::size_t entry) {
    // The design view's parts, the top bar pinned to the top corners. A taller screen's
    // room goes mostly between the grid and the wheel: the grid rises by half of what the top
    // bar did, the wheel with its buttons drops a little towards the banner.
    const float barY = f.Top() - 0.451f; // a finger's reach from the edge, rounding aside
    const float extra = std::max(0.0f, f.half.y - 4.8f);
    const float rise = extra * 0.5f;
    const float drop = -extra * 0.2f;
    Item(mapButton->node).OrientationPosition[entry] = At(f.Left() + 0.48f, barY);
    Item(caption).OrientationPosition[entry] = At(f.Left() + 0.92f, barY);
    Item(coins).OrientationPosition[entry] = At(f.Right() - 1.5f, barY);
    Item(freeCoinsButton->node).OrientationPosition[entry] = At(f.Right() - 0.48f, barY);
    Item(board->drawArea).OrientationPosition[entry] = At(0, 2.3f + rise);
    Item(board->tips).OrientationPosition[entry] = At(0, 1.0f + rise);
    Item(board->texttips).OrientationPosition[entry] = At(0, 1.0f + rise);
    // Midway between the grid's foot and the wheel's top, as they move apart.
    Item(praise).OrientationPosition[entry] = At(0, 0.2f + (rise + drop) / 2);
    Item(board->showCharparent).OrientationPosition[entry] = At(0, 0.4f + drop);
    Item(wheelDisc).OrientationPosition[entry] = At(0, -2.1f + drop);
    Item(board->selectArea).OrientationPosition[entry] = At(0, -2.1f + drop);
    Item(shuffleButton->node).OrientationPosition[entry] = At(-2.2f, -3.45f + drop);
    Item(hintButton->node).OrientationPosition[entry] = At(2.2f, -3.45f + drop);
    Item(jar).OrientationPosition[entry] = At(2.2f, -1.3f + drop);
    Item(settingsButton->node).OrientationPosition[entry] = At(f.Left() + 0.48f, -4.3f + drop);
    scales[entry] = {f.scale, 1, 1, kTipsWidth};
}

void BoardLayout::PlaceOnSide(const LayoutFrame& f, std::size_t entry) {
    // The top bar across, settings at its right end.
    const float barY = f.Top() - 0.45f;
    Item(mapButton->node).OrientationPosition[entry] = At(f.Left() + 0.45f, barY);
    Item(caption).OrientationPosition[entry] = At(f.Left() + 0.9f, barY);
    Item(settingsButton->node).OrientationPosition[entry] = At(f.Right() - 0.45f, barY);
    Item(freeCoinsButton->node).OrientationPosition[entry] = At(f.Right() - 1.3f, barY);
    Item(coins).OrientationPosition[entry] = At(f.Right() - 2.45f, barY);

    // Below the bar and above the banner's strip: the grid on the left half, the wheel on
    // the right.
    const float top = f.Top() - 0.85f;
    const float bottom = f.BannerTop() + 0.08f;
    const float height = top - bottom;

    const float gridLeft = f.Left() + 0.2f;
    const float gridRight = -0.35f;
    const float grid = std::min({1.0f, (gridRight - gridLeft) / kGridArea.x, height / kGridArea.y});
    const float gridX = (gridLeft + gridRight) / 2;
    const float gridY = (top + bottom) / 2;
    Item(board->drawArea).OrientationPosition[entry] = At(gridX, gridY);
    // The tip comes over the grid's foot, clear of the banner.
    const float tipsWidth = std::min(kTipsWidth, gridRight - gridLeft);
    Item(board->tips).OrientationPosition[entry] = At(gridX, bottom + 0.3f);
    Item(board->texttips).OrientationPosition[entry] = At(gridX, bottom + 0.3f);

    // The wheel as large as the height allows under its preview, and narrow enough that
    // shuffle and hint fit beside its lower half.
    const float wheelLeft = 0.1f;
    const float wheelRight = f.Right() - 0.1f;
    const float room = (wheelRight - wheelLeft) / 2;
    float wheel = std::min(1.0f, (height - kPreviewHeight) / (2 * kDiscRadius));
    auto sideReach = [](float w) {
        const float drop = 1.2f * w;
        const float clear = kDiscRadius * w + kButtonReach;
        return std::sqrt(clear * clear - drop * drop) + 0.05f + kButtonReach;
    };
    while (wheel > 0.5f && sideReach(wheel) > room) {
        wheel -= 0.01f;
    }
    const float wheelX = (wheelLeft + wheelRight) / 2;
    const float slack = height - kPreviewHeight - 2 * kDiscRadius * wheel;
    const float wheelY = top - kPreviewHeight - kDiscRadius * wheel - slack / 2;
    Item(board->showCharparent).OrientationPosition[entry] =
        At(wheelX, wheelY + kDiscRadius * wheel + kPreviewHeight / 2);
    Item(wheelDisc).OrientationPosition[entry] = At(wheelX, wheelY);
    Item(board->selectArea).OrientationPosition[entry] = At(wheelX, wheelY);
    const float side = sideReach(wheel) - kButtonReach;
    Item(shuffleButton->node).OrientationPosition[entry] = At(wheelX - side, wheelY - 1.2f * wheel);
    Item(hintButton->node).OrientationPosition[entry] = At(wheelX + side, wheelY - 1.2f * wheel);
    // The jar mirrors the hint button above the wheel's middle; the praise stands where the
    // preview does, over the wheel rather than over the grid being revealed.
    Item(jar).OrientationPosition[entry] = At(wheelX + side, wheelY + 1.2f * wheel);
    Item(praise).OrientationPosition[entry] =
        At(wheelX, wheelY + kDiscRadius * wheel + kPreviewHeight / 2);
    scales[entry] = {f.scale, grid, wheel, tipsWidth};
}
