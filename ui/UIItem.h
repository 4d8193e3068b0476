#pragma once

#include "platform/Vec.h"

#include <array>

class Node;

// Which axes of an item follow the screen's aspect.
enum class Scale { NONE = 0, BOTH = 1, WIDTHONLY = 2, HEIGHTONLY = 3 };

enum class OrientationChangeStyle {
    Position = 0,
    SpriteId = 1,
    PositionAndSpriteId = 2,
    Replate = 3
};

// One screen item that is stretched or squeezed by the ratio between the screen's aspect
// and the design aspect. The scale is always worked out from `rootScale`, so repeated
// updates never compound.
class UIItem {
public:
    // Defaults for `object`: its current scale and position, no axis scaled.
    explicit UIItem(Node* object);

    Node* tranform;
    Vec3 rootScale;
    ::Scale scale = ::Scale::NONE;
    bool ScaleOrientation = true; // landscape swaps the screen's sides before scaling
    float MaxScale = 3;
    float MinScale = 0;
    OrientationChangeStyle orientationChangeStyle = OrientationChangeStyle::Position;
    std::array<Vec3, 4> OrientationPosition; // per orientation code 1 to 4
    std::array<int, 4> OrientationSpriteIds{-1, -1, -1, -1};
    std::array<Node*, 4> OrientationReplateObjects{};

    void ScaleObject(float defaultWidth, float defaultHeight, float screenWitdh, float sceenHeight,
                     int s);
    void Scale(float defaultWidth, float defaultHeight, float screenWitdh, float screenHeight,
               int s);
    void UpdateOrientation(int s);
    void UpdatePosition(int s);
    void UpdateReplate(int s);
    void UpdateSprite(int s);
};
