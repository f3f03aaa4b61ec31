#pragma once
// Makes the node tree of one stage from its authored description: walls, background,
// obstacles, the finish gate with its two leaves and its locks.
//
//   Stage (LevelBehaviour, ZoningManager)
//     Beginning, Ending            joining points (top, bottom)
//     Background (Background)      a sheet behind the field
//     LeftWall, RightWall          (Wall, WallVisual, BoxCollider2D)
//     Obstacles                    pegs, paddles (Rotate), spinners (RotateByY)
//     Finish (Finish)
//       HingeL/PartL, HingeR/PartR the leaves, closed across the field
//       Locks/Lock i               (DoorLock_SubGoal, Wobble, LockAnimator, LookAtCamera)
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Material.h"

struct StageDef;
struct StageField;
struct ZoningData;

class StageBuilder {
public:
    static blob::Node* Build(blob::Scene& scene, blob::Node* parent, const StageDef& def, const StageField& field,
                             const std::vector<const ZoningData*>& themes);
    // One lock of the gate (public for tests that build a gate of their own).
    static blob::Node* BuildLock(blob::Scene& scene, blob::Node* parent, std::int32_t size, const blob::Vector3& at);

    static blob::MaterialRef SurfaceMaterial(const std::string& name, const blob::Color& color, float gloss);
};
