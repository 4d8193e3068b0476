/*
 * Maps points between pixels and world units through their offset from the screen's centre,
 * flipping y.
 */
#include "platform/Camera.h"

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float ppu = PixelsPerUnit();
    // With no scale to divide by, every pixel maps to the camera's position.
    if (ppu == 0) {
        return position;
    }
    return {position.x + (screen.x - screenSize.x / 2) / ppu,
            position.y - (screen.y - screenSize.y / 2) / ppu};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    const float ppu = PixelsPerUnit();
    return {screenSize.x / 2 + (world.x - position.x) * ppu,
            screenSize.y / 2 - (world.y - position.y) * ppu};
}
