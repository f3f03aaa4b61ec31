#pragma once
// Plain value types of the 2D physics: force modes, body types, contact records and the
// filter that contact queries go through. No physics library header is needed to use them.
#include <cstdint>

#include "engine/core/Math.h"

namespace blob {

class Collider2D;
class Rigidbody2D;

enum class ForceMode2D : std::uint8_t { Force, Impulse };
enum class RigidbodyType2D : std::uint8_t { Dynamic, Kinematic, Static };

// One touching point between two colliders. `normal` points from the other collider
// towards the queried one (the direction the queried body is pushed).
struct ContactPoint2D {
    Vector2 point{0};
    Vector2 normal{0};
    float separation = 0;
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Rigidbody2D* rigidbody = nullptr;       // null for a collider without a rigid body
    Rigidbody2D* otherRigidbody = nullptr;
};

// Which contacts a query reports. Layers are node layers (see PhysicsLayers2D).
struct ContactFilter2D {
    bool useLayerMask = false;
    std::uint32_t layerMask = 0xffffffffu;
    bool useTriggers = false;  // false: trigger contacts are left out

    static ContactFilter2D NoFilter() {
        ContactFilter2D f;
        f.useTriggers = true;
        return f;
    }
    void SetLayerMask(std::uint32_t mask) {
        useLayerMask = true;
        layerMask = mask;
    }
    bool Accepts(int layer, bool isTrigger) const {
        if (isTrigger && !useTriggers) return false;
        if (useLayerMask && (layerMask & (1u << (layer & 31))) == 0) return false;
        return true;
    }
};

}  // namespace blob
