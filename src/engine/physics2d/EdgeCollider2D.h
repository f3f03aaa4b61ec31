#pragma once
// An open chain of line segments in the node's frame (walls, floors). Two points or more.
#include <vector>

#include "engine/physics2d/Collider2D.h"

namespace blob {

class EdgeCollider2D : public Collider2D {
public:
    const std::vector<Vector2>& Points() const { return m_points; }
    void SetPoints(std::vector<Vector2> points);

protected:
    b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) override;

private:
    std::vector<Vector2> m_points{{-0.5f, 0}, {0.5f, 0}};
};

}  // namespace blob
