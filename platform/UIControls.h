#pragma once

#include "platform/Vec.h"

#include <unordered_map>
#include <vector>

class Camera;
class Control;
class Node;
struct InputState;

// Routes this frame's pointer to the controls. A press goes to the topmost hit area under
// it that no enclosing viewport clips away; that node and then its ancestors, nearest
// first, are offered the press, and the first control that takes it gets the moves and
// the release. Any hit area shields what lies beneath it, so a full-screen area behind a
// popup keeps the pointer from every control under the popup.
class UIControls {
public:
    UIControls(const Node& root, const Camera& camera);
    UIControls(const UIControls&) = delete;
    UIControls& operator=(const UIControls&) = delete;

    void Step(const InputState& input, float seconds);

    Control* ControlOf(const Node* node) const;
    Control* Claimer() const { return claimer; }

    // Called by Control itself.
    void Register(Control* control);
    void Unregister(Control* control);

private:
    void Press(Vec2 world);
    void Move(Vec2 world);
    void Release(Vec2 world);
    bool Clipped(const Node& hit, Vec2 world) const;

    const Node& root;
    const Camera& camera;
    std::vector<Control*> controls; // null where one went away during a step
    std::unordered_map<const Node*, Control*> byNode;
    std::vector<Node*> hits;
    Control* claimer = nullptr;
    Vec2 pressStart{};
    int stepping = 0;
    bool removedWhileStepping = false;
};
