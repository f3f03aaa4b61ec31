#pragma once
// A sticky wall: every third frame, particles touching any of its colliders stick to it,
// a few per blob at a time (see BlobComputer::CanConnect).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics2d/Physics2DTypes.h"

namespace blob { class Collider2D; }

class Wall : public blob::Component {
public:
    static constexpr std::int32_t updatePeriod = 3;

    const std::vector<blob::Collider2D*>& Colliders() const { return colliders; }
    void CheckContacts();  // the periodic check (public for tests and benchmarks)

protected:
    void OnCreate() override;
    void Update() override;

private:
    std::vector<blob::ContactPoint2D> contacts;
    std::vector<blob::Collider2D*> colliders;
};
