#pragma once
// Internal to engine/physics2d: the physics library and conversions. Never included by
// a public header, so no other layer sees the library.
#include <box2d/box2d.h>

#include "engine/core/Math.h"

namespace blob {

class Collider2D;
class Rigidbody2D;
class SpringJoint2D;

inline b2Vec2 ToB2(const Vector2& v) { return {v.x, v.y}; }
inline Vector2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

inline Collider2D* ColliderOf(const b2Fixture* f) { return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer); }
inline Rigidbody2D* RigidbodyOf(const b2Body* b) { return reinterpret_cast<Rigidbody2D*>(const_cast<b2Body*>(b)->GetUserData().pointer); }
inline SpringJoint2D* SpringOf(const b2Joint* j) { return reinterpret_cast<SpringJoint2D*>(const_cast<b2Joint*>(j)->GetUserData().pointer); }

// Angle of a node's world rotation about the z axis, in radians.
float ZAngle(const Quaternion& q);

// Appends the touching contact points of `body` (of `only` when not null) that pass the
// filter; used by both rigid bodies and colliders.
void CollectContacts(const b2Body* body, const b2Fixture* only, const struct ContactFilter2D& filter,
                     std::vector<struct ContactPoint2D>& out);

}  // namespace blob
