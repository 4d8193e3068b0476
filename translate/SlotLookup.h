#pragma once

#include "platform/Control.h"
#include "platform/Event.h"

#include <string>

class BlockWord;

// Taps on the board's answer slots: a press and a release on the same found slot ask for
// its word to be looked up. It sits on the node the slots stand under and takes the presses
// that land on their hit areas (tagged `slotTag`); a press on a slot not yet found goes on to
// the board.
class SlotLookup final : public Control {
public:
    SlotLookup(UIControls& controls, Node* grid, std::string slotTag);

    Event<const std::string&> onLookup;

    bool PointerDown(Vec2 world) override;
    void PointerUp(Vec2 world) override;
    void PointerCancel() override { pressed = nullptr; }

private:
    BlockWord* FoundSlotAt(Vec2 world) const;

    std::string slotTag;
    BlockWord* pressed = nullptr;
};
