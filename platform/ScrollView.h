#pragma once

#include "platform/Control.h"
#include "platform/Event.h"

// A vertical scroll view. `node` is the viewport: a rectangle of `viewportSize` centred on
// the node, which catches drags and clips the pointer for the content. `content` is a child
// whose origin is the top edge of a content rectangle `contentHeight` tall; children of the
// content are placed relative to that edge. The content's scroll offset (`AnchoredY`) is 0
// with its top edge at the viewport's top and grows as the content moves up.
//
// Dragging moves the content with the pointer, beyond the ends with a rubber band; on
// release it keeps its speed and slows down (inertia), and when it lies beyond an end it
// springs back. `onValueChanged` reports the normalized position (1 top, 0 bottom) once in
// each frame in which the content moved or changed its height, however it was moved.
//
// With `reportStep` set, a frame in which the scroll view itself carried the content further
// than that (a fast fling, a jerk of the finger) reports it in several stops, the content
// standing at each stop while listeners look, so a listener that keeps up one item per
// report never falls behind. A move made through SetAnchoredY is a jump: one report.
// Listeners must not move the content from inside a report.
class ScrollView : public Control {
public:
    ScrollView(UIControls& controls, Node* viewport, Node* content, Vec2 viewportSize,
               float contentHeight);

    Node* content;
    Vec2 viewportSize;
    float contentHeight;
    bool vertical = true; // off: drags and inertia leave the content where it is
    bool inertia = true;
    float decelerationRate = 0.135f; // speed kept after one second
    float elasticity = 0.1f;         // seconds to spring back from beyond an end
    float dragThreshold = 0.1f;      // world units before a drag takes over from a child
    float reportStep = 0;            // world units; 0: one report a frame however far it went
    Event<float> onValueChanged;

    float AnchoredY() const;
    void SetAnchoredY(float y);
    float MaxAnchoredY() const;
    float VerticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    // Moves the content by `dy` within its ends as its own travel (a wheel's notch, a page
    // key), reported in stops like a fling, and stops any fling.
    void MoveBy(float dy);
    // A new viewport size; the content keeps its offset from the top edge.
    void SetViewportSize(Vec2 size);
    float Velocity() const { return velocity; }
    bool Dragging() const { return dragging; }

    bool PointerDown(Vec2 world) override;
    void PointerMove(Vec2 world) override;
    void PointerUp(Vec2 world) override;
    void PointerCancel() override;
    bool TakeDrag(Vec2 start, Vec2 now) override;
    void DescendantPressed() override;
    bool ClipsOut(Vec2 world) const override;
    void Step(float seconds) override;

private:
    float Overshoot(float y) const; // how far `y` lies beyond the ends, signed
    void Place(float y);            // the scroll view's own moves, reported in stops
    void Report();

    bool held = false;
    bool dragging = false;
    Vec2 pressStart{};
    float contentStart = 0;
    float velocity = 0; // world units per second, along AnchoredY
    float lastY = 0;
    float reportedY;
    float reportedHeight;
    float travelFrom; // where the content's own travel since the last report began
};
