#pragma once

#include "platform/DrawList.h"

#include <string>

// The last frame drawn, kept whole, so that a frame drawing the same again need not be
// drawn: the window still shows it. A still board then costs the machine next to nothing,
// where drawing it again would keep the renderer busy at the display's rate. Texts are
// copied, since the scene's own strings may change or go once the frame is built.
class KeptFrame {
public:
    // True when `list` draws exactly what the kept frame drew; otherwise `list` is kept and
    // the caller draws it. Allocates only when a frame outgrows every one before it.
    bool Unchanged(const DrawList& list);
    // The window lost what it showed (uncovered, resized): the next frame is drawn whatever
    // it holds.
    void Forget() { valid = false; }

private:
    void Keep(const DrawList& list);

    std::vector<DrawCommand> commands;
    std::vector<Vec2> points;
    std::string texts; // the characters commands' texts and picture names point into
    bool valid = false;
};
