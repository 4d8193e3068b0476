#pragma once

class Camera;

// Sizes one camera once, at its start: taller screens than the 480 x 854 reference get a
// larger half-height so that at least the reference's visible width stays in view.
class ScalerCamera {
public:
    explicit ScalerCamera(Camera* camera);

    Camera* _camera;
    float minsize = 4.8f;
    int BaseHeight = 854;
    int BaseWidth = 480;
    int mode = 0; // carried, never read

    void Start();
    void Resize();
};
