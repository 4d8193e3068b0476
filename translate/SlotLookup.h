#pragma once

#include "platform/Control.h"
#include "platform/Event.h"

#include <string>

class BlockWord;

// Taps on the board's answer slots: a press and a release on the same found slot ask for
// its word to be looked up. It sits on the node the slots stand under and takes the presses
// that land on their hit areas (tag "hint"); a slot not yet found keeps its word hidden.
class SlotLookup final : public Control {
public:
    SlotLookup(UIControls& controls, Node* grid);

    Event<const std::string&> onLookup;

    bool PointerDown(Vec2 world) override;
    void PointerUp(Vec2 world) override;
    void PointerCancel() override { pressed = nullptr; }

private:
    BlockWord* FoundSlotAt(Vec2 world) const;

    BlockWord* pressed = nullptr;
};
