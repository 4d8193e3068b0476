// Where the map's title and list stand for each orientation, and its scrolling by the mouse
// wheel and the paging keys.
#include "app/LayoutFrame.h"
#include "app/MapLayout.h"
#include "levelmap/ChapterController.h"
#include "levelmap/DailyEntry.h"
#include "platform/InputState.h"
#include "platform/Node.h"
#include "platform/ScrollView.h"
#include "ui/UI.h"

#include <algorithm>

namespace {
constexpr float kListWidth = 5.4f;
constexpr float kRow = 1.2f; // a chapter row in world units
constexpr float kHeaderDrop = 0.55f;
constexpr float kUnderHeader = 1.05f;
// The daily entry stands under the title, the list under it. Together they take at most
// two thirds of a chapter row from the list's view: a window of rows then still reaches far
// enough past both of its edges that no row is recycled while a part of it shows.
constexpr float kUnderTitle = 0.96f;
constexpr float kDailyHeight = 0.68f;
constexpr float kUnderDaily = 0.14f;
constexpr float kOverBanner = 0.05f;
// On its side the list is drawn a little smaller, so a low screen still shows a few rows.
constexpr float kLandscapeScale = 0.9f;

LayoutFrame FrameFor(int code, Vec2 screen) {
    return LayoutFrame::For(code, screen, code >= 3 ? kLandscapeScale : 1.0f);
}

struct ListPlace {
    float headerY;
    float viewY;
    float viewHeight;
    float dailyY;
};

ListPlace PlaceFor(const LayoutFrame& f) {
    const float dailyTop = f.Top() - kUnderTitle;
    const float top = std::min(dailyTop - kDailyHeight - kUnderDaily, f.Top() - kUnderHeader);
    const float bottom = f.BannerTop() + kOverBanner;
    return {f.Top() - kHeaderDrop, (top + bottom) / 2, top - bottom, dailyTop - kDailyHeight / 2};
}
} // namespace

void MapLayout::Relayout(int code) {
    const Vec2 screen{UI::ScreenWidth, UI::ScreenHeight};
    for (std::size_t entry = 0; entry < 4; ++entry) {
        const ListPlace at = PlaceFor(FrameFor(entry < 2 ? 1 : 3, screen));
        places.UIItems[0].OrientationPosition[entry] = {0, at.headerY, 0};
        places.UIItems[1].OrientationPosition[entry] = {0, at.headerY, 0};
        places.UIItems[2].OrientationPosition[entry] = {0, at.viewY, 0};
        places.UIItems[3].OrientationPosition[entry] = {kStatsX, at.headerY, 0};
        places.UIItems[4].OrientationPosition[entry] = {0, at.dailyY, 0};
    }
    const LayoutFrame frame = FrameFor(code, screen);
    const ListPlace at = PlaceFor(frame);
    panel->scale = {frame.scale, frame.scale, 1};
    // The backdrop and the title's strip reach past every edge.
    background->sprite->size = {std::max(20.0f, 2 * frame.half.x + 1), 2 * frame.half.y + 0.2f};
    header->sprite->size.x = std::max(20.0f, 2 * frame.half.x + 1);
    if (scroll->viewportSize.y == at.viewHeight) {
        return;
    }
    const Vec2 view{kListWidth, at.viewHeight};
    scroll->SetViewportSize(view);
    viewport->sprite->size = view;
    limitTop->position.y = view.y / kUnit / 2;
    limitBot->position.y = -view.y / kUnit / 2 - 20;
    chapters->ViewResized();
}

void MapLayout::ScrollBy(float dy) {
    if (!scroll->vertical || !viewport->ActiveInHierarchy()) {
        return; // a chapter opens or closes, or the map is not shown
    }
    scroll->MoveBy(-dy);
}

void MapLayout::Step(const InputState& input) {
    daily->FollowCalendar();
    // Only the map itself: not under a popup, not while the panels switch.
    if (!viewport->ActiveInHierarchy() || !ui.PopupsStack.empty() || ui.ismoving ||
        ui.fade->active) {
        return;
    }
    const float page = std::max(kRow, scroll->viewportSize.y - kRow);
    float dy = input.wheelNotches * kRow;
    if (input.KeyWentDown(KeyCode::PageUp)) {
        dy += page;
    }
    if (input.KeyWentDown(KeyCode::PageDown)) {
        dy -= page;
    }
    if (input.KeyWentDown(KeyCode::Home)) {
        dy = scroll->AnchoredY();
    }
    if (input.KeyWentDown(KeyCode::End)) {
        dy = scroll->AnchoredY() - scroll->MaxAnchoredY();
    }
    if (dy != 0) {
        ScrollBy(dy);
    }
}
