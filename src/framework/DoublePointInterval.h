#pragma once
// The two joining points of a piece: where it begins and where it ends, found among the
// direct children of its root ("Beginning"/"beginning"/"start", "Ending"/"ending"/"end").
// A point that is not found is the root itself. Pieces are joined end to start.
#include "engine/core/Component.h"

namespace Hypercasual::Core {

class DoublePointInterval {
public:
    static constexpr const char* DEFAULT_BEGINNING_POINT_NAME = "Beginning";
    static constexpr const char* DEFAULT_BEGINNING_POINT_NAME_LOWERCASE = "beginning";
    static constexpr const char* DEFAULT_BEGINNING_POINT_NAME_LOWERCASE_ALTERNATIVE = "start";
    static constexpr const char* DEFAULT_ENDING_POINT_NAME = "Ending";
    static constexpr const char* DEFAULT_ENDING_POINT_NAME_LOWERCASE = "ending";
    static constexpr const char* DEFAULT_ENDING_POINT_NAME_LOWERCASE_ALTERNATIVE = "end";

    blob::Weak<blob::Node> Pivot;
    blob::Weak<blob::Node> Beginning;
    blob::Weak<blob::Node> Ending;

    DoublePointInterval() = default;
    // On the root of an instance: finds both points.
    explicit DoublePointInterval(blob::Node* pivot);

    // Fills a missing point from the pivot's children, or with the pivot itself.
    void Initialize();
    // False once the instance it belongs to is gone.
    bool IsAlive() const { return static_cast<bool>(Pivot); }

    blob::Vector3 BeginningPosition() const;
    blob::Vector3 EndingPosition() const;
    blob::Vector3 VectorFromBeginningToPivot() const;
    blob::Vector3 VectorFromPivotToEnding() const;
    float Distance() const;
};

}  // namespace Hypercasual::Core
