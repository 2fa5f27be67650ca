// Where an object's local space lies in the world: a 2-D affine map in x/y plus the object's depth.
#pragma once

#include "engine/core/Vector3.h"

#include <cmath>

namespace engine {

// world.xy = linear * local.xy + translation.xy; world.z = translation.z + local.z * scaleZ.
// Meshes are flat, so the renderer sorts by the object's own depth (`translation.z`).
struct WorldTransform {
    float m00 = 1.0f, m01 = 0.0f;
    float m10 = 0.0f, m11 = 1.0f;
    Vector3 translation;
    float scaleZ = 1.0f;

    // Scale first, then a rotation about z (degrees, counter-clockwise), then the position.
    static WorldTransform FromPositionScaleRotation(Vector3 position, Vector3 scale, float rotationZDegrees) {
        if (rotationZDegrees == 0) {
            return {scale.x, 0, 0, scale.y, position, scale.z};
        }
        const double radians = rotationZDegrees * 3.14159265358979323846 / 180.0;
        const float c = static_cast<float>(std::cos(radians)), s = static_cast<float>(std::sin(radians));
        return {c * scale.x, -s * scale.y, s * scale.x, c * scale.y, position, scale.z};
    }

    Vector3 Apply(Vector3 local) const {
        return {m00 * local.x + m01 * local.y + translation.x, m10 * local.x + m11 * local.y + translation.y,
                translation.z + local.z * scaleZ};
    }
};

} // namespace engine
