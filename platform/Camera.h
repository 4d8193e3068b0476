#pragma once

#include "platform/Vec.h"

// The orthographic main camera: `orthographicSize` is half the visible height in world
// units; the width follows the screen's aspect. World y points up, screen y down.
class Camera {
public:
    float orthographicSize = 4.8f;
    Vec2 position{};
    Vec2 screenSize{540, 960}; // pixels

    float Aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f; }
    float HalfWidth() const { return orthographicSize * Aspect(); }
    float PixelsPerUnit() const {
        return orthographicSize > 0 ? screenSize.y / (2 * orthographicSize) : 0;
    }

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
};
