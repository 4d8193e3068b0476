#pragma once

// The UI manager's settings record: the design view and the popup timing.
struct UISetting {
    float DefaultWidth = 5.4f;
    float DefaultHeight = 9.6f;
    int DefaultOrientation = 1; // 1 portrait, 2 upside down, 3 landscape left, 4 right
    float PopupMoveDuration = 0.4f;
};
