/*
 * Sets the camera's orthographic size from the screen's height-to-width ratio, with minsize as the
 * floor.
 */
#include "ui/ScalerCamera.h"

#include "platform/Camera.h"

ScalerCamera::ScalerCamera(Camera* camera) : _camera(camera) {}

void ScalerCamera::Start() {
    Resize();
}

void ScalerCamera::Resize() {
    if (_camera == nullptr) {
        return;
    }
    const float pxW = _camera->screenSize.x;
    const float pxH = _camera->screenSize.y;
    const float s =
        (minsize / static_cast<float>(BaseHeight)) * (static_cast<float>(BaseWidth) / pxW * pxH);
    // With the default fields, 480 x 960 gives about 5.4; 960 x 480 gives about 1.35 and is held
    // at 4.8.
    _camera->orthographicSize = s < minsize ? minsize : s;
}
