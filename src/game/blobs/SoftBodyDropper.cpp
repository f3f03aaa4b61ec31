#include "game/blobs/SoftBodyDropper.h"

#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"

namespace {
// Like a player, the dropper waits until the blob would not appear inside another one.
bool SpaceIsFree(const blob::Vector2& at, float radius) {
    const BlobManager* manager = BlobManager::Instance();
    if (!manager) return true;
    for (const BlobComputer* b : manager->Blobs()) {
        const float reach = radius + b->Radius() + 0.6f;
        const blob::Vector2 d = b->AveragePosition() - at;
        if (glm::dot(d, d) < reach * reach) return false;
    }
    return true;
}
}  // namespace

void SoftBodyDropper::Update() {
    if (next >= static_cast<std::int32_t>(options.drops.size())) {
        SetUpdateEnabled(false);
        return;
    }
    if (++frames < options.dropEveryFrames) return;
    const std::int32_t size = options.drops[static_cast<std::size_t>(next)];
    const blob::Vector2 at = SoftBodyScene::DropPoint(options, next);
    // Rest radius of the step (perimeter 10 at step 1, x sqrt(1.2) per step).
    const float radius = 10.0f / (2.0f * blob::PI) * std::pow(std::sqrt(1.2f), static_cast<float>(size - 1));
    if (!SpaceIsFree(at, radius)) return;
    SoftBodyScene::SpawnBlob(size, at);
    ++next;
    frames = 0;
}
