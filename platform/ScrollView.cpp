#include "platform/ScrollView.h"

#include "platform/Node.h"

#include <algorithm>
#include <cmath>

namespace {
// Pulling beyond an end moves the content less and less, never more than the view's size.
float RubberDelta(float overStretching, float viewSize) {
    return (1 - 1 / (std::abs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           (overStretching < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` that reaches it in about `smoothTime`.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    const float omega = 2 / std::max(0.0001f, smoothTime);
    const float x = omega * dt;
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    if ((target - current > 0) == (output > target)) {
        output = target; // never overshoot the end
        speed = 0;
    }
    return output;
}

constexpr float kRestSpeed = 0.01f; // world units per second counted as still
constexpr float kSettled = 0.001f;  // close enough to an end to be on it (a tenth of a pixel)
} // namespace

ScrollView::ScrollView(UIControls& controls, Node* viewport, Node* content, Vec2 viewportSize,
                       float contentHeight)
    : Control(controls, viewport), content(content), viewportSize(viewportSize),
      contentHeight(contentHeight) {
    if (!viewport->hitArea) {
        viewport->hitArea = HitArea{viewportSize, {0, 0}, true, {}};
    }
    content->position = {0, viewportSize.y / 2, content->position.z};
    lastY = AnchoredY();
    reportedY = content->position.y;
    reportedHeight = contentHeight;
    travelFrom = reportedY;
}

float ScrollView::AnchoredY() const {
    return content->position.y - viewportSize.y / 2;
}

void ScrollView::SetAnchoredY(float y) {
    Place(y);
    travelFrom = content->position.y;
}

void ScrollView::MoveBy(float dy) {
    velocity = 0;
    Place(std::clamp(AnchoredY() + dy, 0.0f, MaxAnchoredY()));
    lastY = AnchoredY();
}

void ScrollView::SetViewportSize(Vec2 size) {
    const float y = AnchoredY();
    viewportSize = size;
    if (node->hitArea) {
        node->hitArea->size = size;
    }
    Place(y);
    reportedY = travelFrom = content->position.y;
}

void ScrollView::Place(float y) {
    content->position.y = viewportSize.y / 2 + y;
}

float ScrollView::MaxAnchoredY() const {
    return std::max(0.0f, contentHeight - viewportSize.y);
}

float ScrollView::VerticalNormalizedPosition() const {
    const float hidden = contentHeight - viewportSize.y;
    if (hidden <= kSettled) {
        return 1; // everything fits: the view is at the top
    }
    return 1 - AnchoredY() / hidden;
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    SetAnchoredY((1 - value) * MaxAnchoredY());
}

float ScrollView::Overshoot(float y) const {
    return y - std::clamp(y, 0.0f, MaxAnchoredY());
}

bool ScrollView::PointerDown(Vec2 world) {
    if (!vertical) {
        return false;
    }
    held = true;
    dragging = false;
    pressStart = world;
    contentStart = AnchoredY();
    velocity = 0; // a touch stops a fling
    return true;
}

void ScrollView::DescendantPressed() {
    velocity = 0; // a touch on a row stops the fling, as one on the list itself does
}

bool ScrollView::TakeDrag(Vec2 start, Vec2 now) {
    if (!vertical || std::abs(now.y - start.y) < dragThreshold) {
        return false;
    }
    PointerDown(start);
    dragging = true;
    return true;
}

void ScrollView::PointerMove(Vec2 world) {
    if (!held || !vertical) {
        return;
    }
    const float delta = world.y - pressStart.y;
    if (!dragging && std::abs(delta) < dragThreshold) {
        return;
    }
    dragging = true;
    // Follow the pointer from the press on, so a drag of d moves the content by d.
    const float wanted = contentStart + delta;
    const float over = Overshoot(wanted);
    Place(wanted - over + RubberDelta(over, viewportSize.y));
}

void ScrollView::PointerUp(Vec2 world) {
    (void)world;
    held = false;
    dragging = false;
}

void ScrollView::PointerCancel() {
    held = false;
    dragging = false;
    velocity = 0;
}

bool ScrollView::ClipsOut(Vec2 world) const {
    const Vec2 centre = node->WorldPosition();
    const Vec2 scale = node->WorldScale();
    return std::abs(world.x - centre.x) > viewportSize.x * std::abs(scale.x) / 2 ||
           std::abs(world.y - centre.y) > viewportSize.y * std::abs(scale.y) / 2;
}

void ScrollView::Step(float seconds) {
    if (!vertical) {
        velocity = 0;
    } else if (dragging) {
        if (seconds > 0) {
            const float frameSpeed = (AnchoredY() - lastY) / seconds;
            velocity += (frameSpeed - velocity) * std::min(1.0f, seconds * 10);
        }
    } else if (!held && seconds > 0) {
        const float y = AnchoredY();
        const float over = Overshoot(y);
        if (std::abs(over) > kSettled) {
            Place(SmoothDamp(y, y - over, velocity, elasticity, seconds));
        } else {
            if (over != 0) {
                Place(y - over); // at the end: whatever speed is left would leave it
                velocity = 0;
            }
            if (inertia && velocity != 0) {
                velocity *= std::pow(decelerationRate, seconds);
                if (std::abs(velocity) < kRestSpeed) {
                    velocity = 0;
                }
                Place(AnchoredY() + velocity * seconds);
            } else {
                velocity = 0;
            }
        }
    }
    lastY = AnchoredY();
    Report();
}

void ScrollView::Report() {
    const float y = content->position.y;
    if (y != reportedY || contentHeight != reportedHeight) {
        const float travel = y - travelFrom;
        // Bounded: a frame's travel is at most a few screens, whatever the content's height.
        const int stops =
            reportStep > 0 ? static_cast<int>(std::clamp(std::ceil(std::abs(travel) / reportStep),
                                                         1.0f, 100000.0f))
                           : 1;
        for (int k = 1; k < stops; ++k) {
            content->position.y =
                travelFrom + travel * static_cast<float>(k) / static_cast<float>(stops);
            onValueChanged.Raise(VerticalNormalizedPosition());
        }
        content->position.y = y;
        reportedY = y;
        reportedHeight = contentHeight;
        onValueChanged.Raise(VerticalNormalizedPosition());
    }
    travelFrom = content->position.y;
}
