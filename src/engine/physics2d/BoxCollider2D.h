#pragma once
// An axis-aligned box (in the node's frame) of full size `Size` around the offset.
#include "engine/physics2d/Collider2D.h"

namespace blob {

class BoxCollider2D : public Collider2D {
public:
    Vector2 Size() const { return m_size; }
    void SetSize(const Vector2& size);

protected:
    b2Fixture* CreateFixture(b2Body* body, b2FixtureDef& def, const Vector2& frameOffset, float frameAngle) override;

private:
    Vector2 m_size{1, 1};
};

}  // namespace blob
