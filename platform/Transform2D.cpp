/*
 * Builds, chains and inverts affine maps held as two columns, (a, b) and (c, d), plus an offset.
 */
#include "platform/Transform2D.h"

#include <cmath>
#include <numbers>

Transform2D Transform2D::FromTRS(Vec2 position, float rotationDegrees, Vec2 scale) {
    Transform2D t;
    if (rotationDegrees == 0) {
        t.a = scale.x;
        t.d = scale.y;
    } else {
        const float radians = rotationDegrees * std::numbers::pi_v<float> / 180.0f;
        const float cs = std::cos(radians);
        const float sn = std::sin(radians);
        t.a = cs * scale.x;
        t.b = sn * scale.x;
        t.c = -sn * scale.y;
        t.d = cs * scale.y;
    }
    t.tx = position.x;
    t.ty = position.y;
    return t;
}

// The product applies `in` first, then this map, so the inner offset passes through the outer
// columns: scale 2 with offset 10 over an inner offset of 3 gives 2 * 3 + 10 = 16.
Transform2D Transform2D::operator*(const Transform2D& in) const {
    Transform2D r;
    r.a = a * in.a + c * in.b;
    r.b = b * in.a + d * in.b;
    r.c = a * in.c + c * in.d;
    r.d = b * in.c + d * in.d;
    r.tx = a * in.tx + c * in.ty + tx;
    r.ty = b * in.tx + d * in.ty + ty;
    return r;
}

Transform2D Transform2D::Inverse() const {
    const float det = Determinant();
    if (det == 0) {
        return {0, 0, 0, 0, 0, 0};
    }
    const float inv = 1.0f / det;
    Transform2D r;
    r.a = d * inv;
    r.b = -b * inv;
    r.c = -c * inv;
    r.d = a * inv;
    // Needs the inverted columns set above: for scale 2 and offset 10, r.a is 0.5 and r.tx is -5,
    // taking 16 back to 3.
    r.tx = -(r.a * tx + r.c * ty);
    r.ty = -(r.b * tx + r.d * ty);
    return r;
}
