// Contact queries shared by Rigidbody2D and Collider2D.
#include <vector>

#include "engine/core/Node.h"
#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace blob {

// Gives radians between -pi and pi. A quarter turn about z carries (1, 0, 0) to (0, 1, 0), and
// atan2(1, 0) yields pi/2.
float ZAngle(const Quaternion& q) {
    // Rotation of the x axis projected on the plane: exact for pure z rotations.
    const Vector3 x = q * Vector3(1, 0, 0);
    return std::atan2(x.y, x.x);
}

namespace {

void AddSensorPoint(const b2Fixture* mine, const b2Fixture* other, std::vector<ContactPoint2D>& out) {
    ContactPoint2D cp;
    const b2Vec2 a = mine->GetBody()->GetPosition(), b = other->GetBody()->GetPosition();
    cp.point = FromB2(0.5f * (a + b));
    b2Vec2 n = a - b;
    // Normalize returns the length and gives 0 for coinciding positions; the normal then stays
    // zero instead of taking an arbitrary direction.
    if (n.Normalize() > 0) cp.normal = FromB2(n);
    cp.collider = ColliderOf(mine);
    cp.otherCollider = ColliderOf(other);
    cp.rigidbody = RigidbodyOf(mine->GetBody());
    cp.otherRigidbody = RigidbodyOf(other->GetBody());
    out.push_back(cp);
}

}  // namespace

// Appends to `out` without clearing it. A null `only` accepts each fixture of the body.
void CollectContacts(const b2Body* body, const b2Fixture* only, const ContactFilter2D& filter,
                     std::vector<ContactPoint2D>& out) {
    for (const b2ContactEdge* e = body->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        // The library lists a contact as soon as two bounding boxes overlap, so touching has to be
        // asked for separately.
        if (!c->IsTouching() || !c->IsEnabled()) continue;
        const bool mineIsA = c->GetFixtureA()->GetBody() == body;
        const b2Fixture* mine = mineIsA ? c->GetFixtureA() : c->GetFixtureB();
        const b2Fixture* other = mineIsA ? c->GetFixtureB() : c->GetFixtureA();
        if (only && mine != only) continue;
        Collider2D* otherCollider = ColliderOf(other);
        if (!otherCollider) continue;
        const bool trigger = mine->IsSensor() || other->IsSensor();
        if (!filter.Accepts(otherCollider->GetNode().Layer(), trigger)) continue;
        if (trigger) {
            AddSensorPoint(mine, other, out);
            continue;
        }
        b2WorldManifold wm;
        c->GetWorldManifold(&wm);
        // The library's normal points from A to B; ours points from the other towards us.
        const b2Vec2 normal = mineIsA ? -wm.normal : wm.normal;
        // The world manifold's arrays have a fixed size; just the first pointCount entries hold
        // values.
        const int points = c->GetManifold()->pointCount;
        for (int i = 0; i < points; ++i) {
            ContactPoint2D cp;
            cp.point = FromB2(wm.points[i]);
            cp.normal = FromB2(normal);
            cp.separation = wm.separations[i];
            cp.collider = ColliderOf(mine);
            cp.otherCollider = otherCollider;
            cp.rigidbody = RigidbodyOf(mine->GetBody());
            cp.otherRigidbody = RigidbodyOf(other->GetBody());
            out.push_back(cp);
        }
    }
}

}  // namespace blob
