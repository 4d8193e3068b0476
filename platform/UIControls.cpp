/*
 * Routes one pointer's press, drag and release to the controls attached to a node tree, and steps
 * those controls. A press is hit-tested, then offered up the parent chain until a control accepts
 * it and becomes the claimer. Later events go to the claimer, though an ancestor may take over the
 * drag.
 */
#include "platform/UIControls.h"

#include "platform/Control.h"
#include "platform/HitTest.h"
#include "platform/Node.h"

#include <algorithm>
#include <utility>

UIControls::UIControls(const Node& root) : root(root) {}

void UIControls::Register(Control* control) {
    controls.push_back(control);
    byNode[control->node] = control;
}

void UIControls::Unregister(Control* control) {
    if (claimer == control) {
        claimer = nullptr;
    }
    auto found = byNode.find(control->node);
    // Register overwrites a node's entry, so the entry may by now belong to a newer control and
    // must then stay.
    if (found != byNode.end() && found->second == control) {
        byNode.erase(found);
    }
    auto it = std::find(controls.begin(), controls.end(), control);
    if (it == controls.end()) {
        return;
    }
    // Erasing now would shift later controls under Step's index loop, skipping one and running
    // past its fixed count.
    if (stepping > 0) {
        *it = nullptr;
        removedWhileStepping = true;
    } else {
        controls.erase(it);
    }
}

Control* UIControls::ControlOf(const Node* node) const {
    auto found = byNode.find(node);
    return found == byNode.end() ? nullptr : found->second;
}

void UIControls::Step(float seconds) {
    // Controls made by a step wait for the next frame; removed ones are dropped afterwards.
    ++stepping;
    const std::size_t count = controls.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (controls[k] != nullptr) {
            controls[k]->Step(seconds);
        }
    }
    // Only the outermost of nested steps sweeps the nulls, since an outer loop still relies on its
    // indices.
    if (--stepping == 0 && removedWhileStepping) {
        std::erase(controls, nullptr);
        removedWhileStepping = false;
    }
}

bool UIControls::Clipped(const Node& hit, Vec2 world) const {
    for (const Node* n = hit.Parent(); n != nullptr; n = n->Parent()) {
        if (const Control* c = ControlOf(n); c != nullptr && c->ClipsOut(world)) {
            return true;
        }
    }
    return false;
}

bool UIControls::PointerDown(Vec2 world) {
    PointerCancel(); // a press the arbiter did not end, should one be left
    HitTest::All(root, world, hits);
    const auto top = std::find_if(hits.begin(), hits.end(),
                                  [&](const Node* hit) { return !Clipped(*hit, world); });
    if (top == hits.end()) {
        return false;
    }
    // Only the first unclipped hit's chain is tried; if it refuses, nodes beneath it get no offer.
    for (const Node* n = *top; n != nullptr; n = n->Parent()) {
        if (Control* c = ControlOf(n); c != nullptr && c->PointerDown(world)) {
            claimer = c;
            pressStart = world;
            for (const Node* a = n->Parent(); a != nullptr; a = a->Parent()) {
                if (Control* ancestor = ControlOf(a)) {
                    ancestor->DescendantPressed();
                }
            }
            return true;
        }
    }
    return false;
}

void UIControls::PointerMove(Vec2 world, float) {
    if (claimer == nullptr) {
        return;
    }
    // The nearest willing ancestor wins; the old claimer is cancelled and the new one receives
    // this same move.
    for (const Node* n = claimer->node->Parent(); n != nullptr; n = n->Parent()) {
        if (Control* c = ControlOf(n); c != nullptr && c->TakeDrag(pressStart, world)) {
            Control* old = std::exchange(claimer, c);
            old->PointerCancel();
            break;
        }
    }
    // Checked again because Unregister, if reached from the calls above, clears the claim.
    if (claimer != nullptr) {
        claimer->PointerMove(world);
    }
}

void UIControls::PointerUp(Vec2 world) {
    // Clearing the claim before the call keeps a new press begun inside the handler from being
    // wiped afterwards.
    if (Control* c = std::exchange(claimer, nullptr); c != nullptr) {
        c->PointerUp(world);
    }
}

void UIControls::PointerCancel() {
    if (Control* c = std::exchange(claimer, nullptr); c != nullptr) {
        c->PointerCancel();
    }
}
