/*
 * Fits one screen item to the screen's shape by writing its node's scale, position or active flag.
 * Scaling multiplies the root scale captured at construction by bounded aspect factors.
 * Orientation changes take a separate path that moves the node or switches between replacement
 * nodes, so neither path needs the other to run first.
 */
#include "ui/UIItem.h"

#include "platform/Node.h"

#include <utility>

namespace {
// Lowered to the maximum first, then raised to the minimum, so the minimum wins a clash.
float Bound(float factor, float minScale, float maxScale) {
    if (factor > maxScale) {
        factor = maxScale;
    }
    if (factor < minScale) {
        factor = minScale;
    }
    return factor;
}

bool ValidCode(int s) {
    return s >= 1 && s <= 4;
}
} // namespace

UIItem::UIItem(Node* object)
    : tranform(object), rootScale(object != nullptr ? object->scale : Vec3{1, 1, 1}) {
    // All four orientations start at the node's current position, so an entry left unset keeps the
    // item there.
    const Vec3 at = object != nullptr ? object->position : Vec3{};
    OrientationPosition = {at, at, at, at};
}

void UIItem::ScaleObject(float defaultWidth, float defaultHeight, float screenWitdh,
                         float sceenHeight, int s) {
    // Scale dereferences the node unchecked, so direct callers must make sure it is not null.
    if (tranform != nullptr && scale != ::Scale::NONE) {
        Scale(defaultWidth, defaultHeight, screenWitdh, sceenHeight, s);
    }
}

void UIItem::Scale(float defaultWidth, float defaultHeight, float screenWitdh, float screenHeight,
                   int s) {
    if (s >= 3 && ScaleOrientation) {
        std::swap(screenWitdh, screenHeight);
    }
    // The factors are reciprocal before bounding: with a 5.4 by 9.6 design, a 1080 by 2400 screen
    // gives wf = 1080 / 1350 = 0.8 and hf = 1.25.
    const float wf =
        Bound(screenWitdh / ((defaultWidth / defaultHeight) * screenHeight), MinScale, MaxScale);
    const float hf =
        Bound((screenHeight / screenWitdh) / (defaultHeight / defaultWidth), MinScale, MaxScale);
    switch (scale) {
    case ::Scale::BOTH:
        tranform->scale = {rootScale.x * wf, rootScale.y * hf, rootScale.z};
        break;
    case ::Scale::WIDTHONLY:
        tranform->scale = {rootScale.x * wf, rootScale.y, rootScale.z};
        break;
    case ::Scale::HEIGHTONLY:
        tranform->scale = {rootScale.x, rootScale.y * hf, rootScale.z};
        break;
    case ::Scale::NONE:
        break;
    }
}

void UIItem::UpdateOrientation(int s) {
    if (tranform == nullptr) {
        return;
    }
    switch (orientationChangeStyle) {
    case OrientationChangeStyle::Position:
    case OrientationChangeStyle::PositionAndSpriteId:
        UpdatePosition(s);
        break;
    case OrientationChangeStyle::Replate:
        UpdateReplate(s);
        break;
    case OrientationChangeStyle::SpriteId:
        break;
    }
}

void UIItem::UpdatePosition(int s) {
    // Codes outside 1 to 4 would index past the array, so they leave the item in place.
    if (ValidCode(s)) {
        tranform->position = OrientationPosition[static_cast<std::size_t>(s - 1)];
    }
}

void UIItem::UpdateReplate(int s) {
    // Hidden before the loop, so an entry naming this same node can switch it back on.
    tranform->active = false;
    for (int k = 0; k < 4; ++k) {
        if (Node* other = OrientationReplateObjects[static_cast<std::size_t>(k)]) {
            other->active = s == k + 1;
        }
    }
}

void UIItem::UpdateSprite(int s) {
    (void)s; // pictures per orientation are carried but never swapped
}
