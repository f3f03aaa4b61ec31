#pragma once
// A convex polygon of 3 to 8 points in the node's frame (a hull is taken of the points).
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace blob {

class PolygonCollider2D : public Collider2D {
public:
    static constexpr int MAX_POINTS = 8;
    const std::vector<Vector2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) override;

private:
    std::vector<Vector2> m_points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
};

}  // namespace blob
