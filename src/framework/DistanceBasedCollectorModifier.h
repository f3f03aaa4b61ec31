#pragma once
// Destroys the oldest pieces once they are farther than `_distance` from the scene's target.
#include "framework/Collector.h"
#include "framework/GenerationManagerModifier.h"

namespace Hypercasual::Core {

class DistanceBasedCollectorModifier : public GenerationManagerModifier {
public:
    static constexpr float _MAX_REASONABLE_DISTANCE = 10000;
    Collector* _collector = nullptr;  // the one on this object, else the manager's

    float Distance() const { return _distance; }
    void SetDistance(float v);

protected:
    void OnCreate() override;
    void Update() override;

private:
    float _distance = 40;
};

}  // namespace Hypercasual::Core
