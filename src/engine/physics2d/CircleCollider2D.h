#pragma once
// A circle of `Radius` around the collider's offset. The radius may change at run time.
#include "engine/physics2d/Collider2D.h"

namespace blob {

class CircleCollider2D : public Collider2D {
public:
    float Radius() const { return m_radius; }
    void SetRadius(float radius);

protected:
    b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) override;

private:
    float m_radius = 0.5f;
};

}  // namespace blob
