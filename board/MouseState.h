#pragma once

// The gesture of the primary pointer: ignored, a press still within the click radius, or
// a drag that has gone beyond it since the press.
enum class MouseState { BLOCK = 0, CLICK = 1, MOVE = 2 };
