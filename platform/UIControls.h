#pragma once

#include "platform/PointerClaimant.h"
#include "platform/Vec.h"

#include <unordered_map>
#include <vector>

class Control;
class Node;

// The controls' layer of the pointer's stack. A press goes to the topmost hit area under
// it that no enclosing viewport clips away; that node and then its ancestors, nearest
// first, are offered the press, and the first control that takes it gets the moves and
// the release. Any hit area shields the controls beneath it, so a full-screen area behind
// a popup keeps the pointer from every control under the popup; a press no control takes
// goes on to the layer beneath.
class UIControls final : public PointerClaimant {
public:
    explicit UIControls(const Node& root);

    bool PointerDown(Vec2 world) override;
    void PointerMove(Vec2 world, float seconds) override;
    void PointerUp(Vec2 world) override;
    void PointerCancel() override;

    // Once a frame, after the pointer has been handed out: every control's own step.
    void Step(float seconds);

    Control* ControlOf(const Node* node) const;
    Control* Claimer() const { return claimer; }

    // Called by Control itself.
    void Register(Control* control);
    void Unregister(Control* control);

private:
    bool Clipped(const Node& hit, Vec2 world) const;

    const Node& root;
    std::vector<Control*> controls; // null where one went away during a step
    std::unordered_map<const Node*, Control*> byNode;
    std::vector<Node*> hits;
    Control* claimer = nullptr;
    Vec2 pressStart{};
    int stepping = 0;
    bool removedWhileStepping = false;
};
