// The concrete collider shapes.
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/Box2DBridge.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/EdgeCollider2D.h"
#include "engine/physics2d/PolygonCollider2D.h"
#include "engine/physics2d/Rigidbody2D.h"

namespace blob {

namespace {
// A point of the collider's frame in its body's frame.
b2Vec2 InBody(const Vector2& p, const Vector2& offset, float angle) {
    // Turns first, then shifts: (1, 0) in a frame at (2, 0) turned by 90 degrees becomes (0, 1) +
    // (2, 0) = (2, 1).
    const b2Rot r(angle);
    return b2Mul(r, ToB2(p)) + ToB2(offset);
}
// The library refuses point sets without three points off one line: check first.
bool HasArea(const b2Vec2* pts, int n) {
    // Measuring from pts[0] is enough: if no pair spans an area with it, all points share one
    // line. The cross product is twice the triangle's area, so legs of 0.02 give 0.0004 and pass,
    // while legs of 0.005 give 0.000025 and fail. Fewer than three points leave no pair and return
    // false.
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j < n; ++j)
            if (std::abs(b2Cross(pts[i] - pts[0], pts[j] - pts[0])) > 1e-4f) return true;
    return false;
}

}  // namespace

// ---------------------------------------------------------------- circle

b2Fixture* CircleCollider2D::CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) {
    b2CircleShape shape;
    shape.m_radius = m_radius;
    shape.m_p = InBody(Offset(), frameOffset, frameAngle);
    // CreateFixture clones the shape, so a local will do, but def.shape must not be used after
    // this method returns.
    def.shape = &shape;
    return body->CreateFixture(&def);
}

void CircleCollider2D::SetRadius(float radius) {
    m_radius = radius > 0.001f ? radius : 0.001f;
    // Without a fixture the radius is only stored, and CreateFixture picks it up later.
    b2Fixture* f = Fixture();
    if (!f) return;
    // Changed in place: no contact is lost. The broad phase box follows at the end of the
    // next step for moving bodies; a resting one is nudged so it does at once.
    static_cast<b2CircleShape*>(f->GetShape())->m_radius = m_radius;
    b2Body* body = f->GetBody();
    if (body->GetType() == b2_staticBody || !body->IsAwake()) {
        // Setting the same pose again makes Box2D recompute the fixture's broad phase box.
        if (!body->GetWorld()->IsLocked()) body->SetTransform(body->GetPosition(), body->GetAngle());
    }
    body->SetAwake(true);
    // The new radius changes the inertia but not the set mass, so the springs stay as they are.
    if (Rigidbody2D* rb = AttachedRigidbody()) rb->RecomputeMass(false);
}

// ---------------------------------------------------------------- box

b2Fixture* BoxCollider2D::CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) {
    b2PolygonShape shape;
    // Box2D wants positive half extents: a size of (2, -1) gives 1 and 0.5, and a zero side
    // becomes 0.001.
    const float hx = std::max(0.5f * std::abs(m_size.x), 0.001f), hy = std::max(0.5f * std::abs(m_size.y), 0.001f);
    shape.SetAsBox(hx, hy, InBody(Offset(), frameOffset, frameAngle), frameAngle);
    def.shape = &shape;
    return body->CreateFixture(&def);
}

void BoxCollider2D::SetSize(const Vector2& size) {
    m_size = size;
    Rebuild();
}

// ---------------------------------------------------------------- polygon

b2Fixture* PolygonCollider2D::CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) {
    b2Vec2 pts[b2_maxPolygonVertices];
    // SetPoints trims to MAX_POINTS, but the buffer has the library's own limit; the clamp keeps
    // the loop inside it should the two differ.
    const int n = static_cast<int>(std::min<std::size_t>(m_points.size(), b2_maxPolygonVertices));
    for (int i = 0; i < n; ++i) pts[i] = InBody(m_points[static_cast<std::size_t>(i)] + Offset(), frameOffset, frameAngle);
    b2PolygonShape shape;
    if (!HasArea(pts, n)) {
        Log::Error("PolygonCollider2D on '{}': the points make no convex area; a small box stands in", GetNode().Name());
        shape.SetAsBox(0.05f, 0.05f, InBody(Offset(), frameOffset, frameAngle), frameAngle);
    }
    else shape.Set(pts, n);
    def.shape = &shape;
    return body->CreateFixture(&def);
}

void PolygonCollider2D::SetPoints(std::vector<Vector2> points) {
    if (points.size() > static_cast<std::size_t>(MAX_POINTS)) {
        Log::Warn("PolygonCollider2D on '{}': {} points, only the first {} are used", GetNode().Name(), points.size(), MAX_POINTS);
        points.resize(static_cast<std::size_t>(MAX_POINTS));
    }
    m_points = std::move(points);
    Rebuild();
}

// ---------------------------------------------------------------- edge chain

b2Fixture* EdgeCollider2D::CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) {
    std::vector<b2Vec2> pts;
    pts.reserve(m_points.size());
    for (const Vector2& p : m_points) {
        // Compared with the last point kept, not the last one read. With a slop of 0.005 and
        // points 0.004 apart, the second is dropped and the third, 0.008 from the first, is kept.
        const b2Vec2 q = InBody(p + Offset(), frameOffset, frameAngle);
        // The chain refuses points closer than the library's slop; skip such repeats.
        if (!pts.empty() && b2DistanceSquared(pts.back(), q) <= b2_linearSlop * b2_linearSlop) continue;
        pts.push_back(q);
    }
    // Both shapes are declared outside the branches so that the chosen one is alive when
    // CreateFixture clones it.
    b2ChainShape chain;
    b2EdgeShape edge;
    if (pts.size() < 2) {
        Log::Error("EdgeCollider2D on '{}' needs two distinct points; a short edge stands in", GetNode().Name());
        edge.SetTwoSided(b2Vec2(-0.05f, 0), b2Vec2(0.05f, 0));
        def.shape = &edge;
    } else if (pts.size() == 2) {
        edge.SetTwoSided(pts[0], pts[1]);
        def.shape = &edge;
    } else {
        // Chain segments collide on one side only, unlike the edge above, so the order of the
        // points matters: a floor listed from right to left is solid from above. An open chain has
        // no neighbours beyond its ends, so the end points stand in for them.
        chain.CreateChain(pts.data(), static_cast<int32>(pts.size()), pts.front(), pts.back());
        def.shape = &chain;
    }
    return body->CreateFixture(&def);
}

void EdgeCollider2D::SetPoints(std::vector<Vector2> points) {
    m_points = std::move(points);
    Rebuild();
}

}  // namespace blob
