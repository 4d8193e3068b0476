#pragma once

#include "platform/Vec.h"

// A 2-D affine map: x' = a x + c y + tx, y' = b x + d y + ty.
struct Transform2D {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Transform2D FromTRS(Vec2 position, float rotationDegrees, Vec2 scale);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Transform2D operator*(const Transform2D& inner) const;
    // A degenerate map (a zero scale) has no inverse; the result then maps everything to 0.
    Transform2D Inverse() const;
    float Determinant() const { return a * d - b * c; }
};
