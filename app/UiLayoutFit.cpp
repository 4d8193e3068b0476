// The popups on every screen: a card keeps its shape and shrinks whole where the screen is
// narrower or lower than it, so a landscape window shows the portrait cards at its height.
#include "app/UiLayout.h"
#include "platform/Node.h"

#include <algorithm>

namespace {
constexpr float kMargin = 0.1f;     // from each edge of the screen, world units
constexpr float kRibbonOver = 0.4f; // a title's ribbon above the card's top edge
constexpr float kBanner = 0.5f;     // the banner advert's strip along the bottom edge
} // namespace

void UiLayout::FitPopups() {
    // Between the top edge and the banner, which an advertiser's view draws over everything.
    const float upper = UI::ScreenHeight / 2 - kMargin;
    const float lower = -UI::ScreenHeight / 2 + kBanner + kMargin;
    for (std::size_t k = 0; k < popupFits.size(); ++k) {
        const PopupExtent& e = popupExtents[k];
        const float over = e.titled ? kRibbonOver : 0;
        const float fit = std::min(
            {1.0f, (UI::ScreenWidth - 2 * kMargin) / e.width, (upper - lower) / (e.height + over)});
        const float top = (e.shownY + e.height / 2 + over) * fit;
        const float bottom = (e.shownY - e.height / 2) * fit;
        // Where it rests, if that fits; else the card and its ribbon centred in the room.
        const float y =
            top > upper || bottom < lower ? (upper + lower) / 2 - (top + bottom) / 2 : 0;
        Node* frame = popupFits[k];
        frame->scale = {fit, fit, 1};
        for (UIItem& item : scaler.UIItems) {
            if (item.tranform == frame) {
                item.OrientationPosition.fill({0, y, 0});
            }
        }
    }
}
