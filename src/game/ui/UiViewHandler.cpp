/*
 * Listens to the field's blob events and keeps one pair of equal blobs in blobA and blobB, which
 * the highlight, the button and the pull all read. A change in the blob count re-chooses the pair;
 * the button's reward event calls Reward, which freezes the rest of the field and switches
 * FixedUpdate on. From then on each tick either pulls the pair together or, once PullGoesOn fails,
 * calls EndPull to undo what Reward set. While isMerging is true the pair is not re-chosen.
 */
#include "game/ui/UiViewHandler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/physics2d/Collider2D.h"
#include "engine/physics2d/PhysicsLayers2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobRenderer.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/RVBTN_MergeBigBlob.h"
#include "game/level/GameStateManager.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

namespace {

// The static empty list lets callers hold a reference and loop over it even when there is no field
// manager.
const std::vector<BlobComputer*>& FieldBlobs() {
    static const std::vector<BlobComputer*> none;
    const BlobManager* field = BlobManager::Instance();
    return field ? field->Blobs() : none;
}

// Degrees from a to b, counter-clockwise positive.
float SignedAngle(Vector2 a, Vector2 b) { return std::atan2(a.x * b.y - a.y * b.x, glm::dot(a, b)) * RAD2DEG; }

Vector2 Centre(const BlobComputer* b) {
    const Vector3 p = b->GetNode().Position();
    return {p.x, p.y};
}

void SetRVInProgress(bool on) {
    if (GameStateManager* state = GameStateManager::Instance()) state->SetIsRVInProgress(on);
}

}  // namespace

void UiViewHandler::Start() {
    // On the first frame: the field manager and the button exist by then, whatever the
    // build order.
    if (BlobManager* field = BlobManager::Instance()) {
        amountToken = field->OnBlobsAmountChanged().Add([this] { OnBlobsAmountChanged(); });
        // A blob absorbed into another goes back to the pool and may come out again as a
        // new blob: the pair it belonged to is over.
        mergeToken = field->OnBlobsMerged().Add([this](BlobComputer*, BlobComputer* absorbed) {
            if (absorbed == blobA) blobA = nullptr;
            if (absorbed == blobB) blobB = nullptr;
        });
    }
    if (m_RvMergeButton) rewardToken = m_RvMergeButton->Reward.Add([this] { Reward(); });
    blobSpawner = BlobSpawner::Instance();
    physics = GetScene().FindObjectOfType<Physics2DController>();
    layerMask = PhysicsLayers2D::GetMask("BlobParticle");
    sorted.reserve(64);
    // FixedUpdate has work only during a pull: Reward switches it on and EndPull off again.
    SetFixedUpdateEnabled(false);
}

void UiViewHandler::OnDestroy() {
    // The manager is looked up again rather than remembered, because it may already be gone when
    // the scene is torn down.
    if (BlobManager* field = BlobManager::Instance()) {
        field->OnBlobsAmountChanged().Remove(amountToken);
        field->OnBlobsMerged().Remove(mergeToken);
    }
    if (m_RvMergeButton && rewardToken) m_RvMergeButton->Reward.Remove(rewardToken);
}

// True only for a blob that is enabled and still in the field's list, so a stored blob that has
// left the field no longer counts. The pointer must still refer to an existing object, since its
// enabled state is read before the list is searched.
bool UiViewHandler::Live(const BlobComputer* b) const {
    if (!b || !b->IsActiveAndEnabled()) return false;
    const auto& blobs = FieldBlobs();
    return std::find(blobs.begin(), blobs.end(), b) != blobs.end();
}

// ---------------------------------------------------------------- choosing the pair

void UiViewHandler::OnBlobsAmountChanged() {
    const auto& blobs = FieldBlobs();
    if (blobs.size() < 2 || isMerging) return;
    // A copy, so the field keeps its own order; stable, so equal sizes keep theirs.
    sorted.assign(blobs.begin(), blobs.end());
    // An insertion sort: stable like std::stable_sort, without its scratch buffer on the
    // heap at every drop and merge (a field holds a few dozen blobs).
    for (std::size_t i = 1; i < sorted.size(); ++i) {
        BlobComputer* b = sorted[i];
        std::size_t j = i;
        for (; j > 0 && sorted[j - 1]->Size() < b->Size(); --j) sorted[j] = sorted[j - 1];
        sorted[j] = b;
    }

    // Finds the smallest size among the N biggest distinct sizes. With sizes 64, 32, 32, 16, 16
    // and N = 2 the loop stops at 32, so the 16s cannot be offered. With fewer distinct sizes than
    // N, the threshold ends at the smallest one.
    const AdConditionConfig& ad = RemoteConfigLoader::AdConditionConfig();
    std::int32_t distinct = 1, threshold = sorted[0]->Size();
    for (std::size_t i = 1; i < sorted.size() && distinct < ad.AmountOfBiggestBlobsToHighlight; ++i) {
        if (sorted[i]->Size() == threshold) continue;
        ++distinct;
        threshold = sorted[i]->Size();
    }

    BlobComputer *a = nullptr, *b = nullptr;
    // Equal sizes are neighbours after the sort, so comparing each blob with the next finds every
    // pair, and the first hit is the biggest. Sizes 64, 32, 32 with threshold 32 give the two 32s,
    // provided the configured minimum is not above 32.
    for (std::size_t i = 0; i + 1 < sorted.size(); ++i) {
        const std::int32_t s = sorted[i]->Size();
        if (s >= threshold && sorted[i + 1]->Size() == s && s >= ad.MinPlopFuseSizeForRV) {
            a = sorted[i];
            b = sorted[i + 1];
            break;
        }
    }
    // The same two blobs in either order count as the current pair, so their highlight is not
    // restarted.
    const bool isCurrent = (a == blobA && b == blobB) || (a == blobB && b == blobA);
    if (a && !isCurrent) {
        // The old pair must be switched off first, because highlighting the new one overwrites
        // blobA and blobB.
        HighlightMergeableBlobs(blobA, blobB, false);
        const GameStateManager* state = GameStateManager::Instance();
        if (!(state && state->IsRVInProgress())) HighlightMergeableBlobs(a, b, true);
    }
    // An earlier pair stays on offer while both blobs live and are equal, even if no pair
    // qualifies this time. Otherwise its twinkle and the button go off.
    const bool pairHolds = Live(blobA) && Live(blobB) && blobA->Size() == blobB->Size();
    if (!pairHolds) HighlightMergeableBlobs(blobA, blobB, false);
}

void UiViewHandler::HighlightMergeableBlobs(BlobComputer* _A, BlobComputer* _B, bool _IsActive) {
    // Stored before the call below, since the one-argument overload works on blobA and blobB.
    blobA = _A;
    blobB = _B;
    HighlightMergeableBlobs(_IsActive);
    if (m_RvMergeButton) m_RvMergeButton->GetNode().SetActive(_IsActive);
}

void UiViewHandler::HighlightMergeableBlobs(bool _IsActive) {
    for (BlobComputer* b : {blobA, blobB})
        if (Live(b))
            if (auto* renderer = b->GetComponent<BlobRenderer>()) renderer->SetToTwinkle(_IsActive);
}

// ---------------------------------------------------------------- the pull

void UiViewHandler::Reward() {
    // A blob can leave the field between the offer and the reward, and a second reward during a
    // pull must not restart it.
    if (!Live(blobA) || !Live(blobB) || isMerging) return;
    SetRVInProgress(true);
    m_ParticleAttractionForce = m_ParticleAttractionForceRange.Max;
    blobA->DisconnectWithoutCooldown();
    blobB->DisconnectWithoutCooldown();
    // Keeps the other blobs from merging during the pull; EndPull allows it again.
    for (BlobComputer* b : FieldBlobs())
        if (b != blobA && b != blobB) b->SetCanMerge(false);
    if (blobSpawner) blobSpawner->SetCanSpawn(false);
    isMerging = true;
    rewardStartTime = Time::GameTime();
    SetFixedUpdateEnabled(true);
}

// A merge clears the absorbed blob's pointer, so Live fails and the pull ends. Failing that, time
// ends it: started at 100 s with the default delay of 8, it stops on the first tick at 108 s or
// later.
bool UiViewHandler::PullGoesOn() const {
    return Live(blobA) && Live(blobB) && Time::GameTime() - rewardStartTime < cancelDelay;
}

void UiViewHandler::FixedUpdate() {
    if (!isMerging) return;
    // Checked before the step gate, so a pull can end on a tick without a physics step.
    if (!PullGoesOn()) {
        EndPull();
        return;
    }
    if (!stepGate.Stepped(physics)) return;
    Pull();
}

void UiViewHandler::Pull() {
    const RangeFloat& r = m_ParticleAttractionForceRange;
    const float rate = m_DurationToMax > 0 ? (r.Max - r.Min) / m_DurationToMax : r.Max;
    const float step = Time::FixedDeltaTime() * rate;
    // The absolute values keep the lower bound of clamp at or below the upper one, even if Max is
    // set below Min.
    m_ParticleAttractionForce += std::clamp(r.Max - m_ParticleAttractionForce, -std::abs(step), std::abs(step));

    blobA->SetCanMerge(true);
    blobB->SetCanMerge(true);
    for (auto [from, to] : {std::pair{blobA, blobB}, std::pair{blobB, blobA}}) {
        const Vector2 target = Centre(to);
        for (BlobParticle* p : from->BlobParticles()) {
            // Dividing by the length makes the force equally strong at any distance: an offset of
            // (3, 4) and a force of 12 give (7.2, 9.6). A particle practically on the target is
            // skipped, as it has no usable direction.
            const Vector2 d = target - p->Position();
            const float len = glm::length(d);
            if (len > 1e-5f && p->Rigidbody())
                p->Rigidbody()->AddForce(d / len * m_ParticleAttractionForce, ForceMode2D::Force);
        }
    }
    if (glm::distance(Centre(blobA), Centre(blobB)) < CLOSE_DISTANCE) PushAsideBetween();
}

// Blobs caught between the two are pushed sideways, to the side they already are on.
void UiViewHandler::PushAsideBetween() {
    PhysicsWorld2D* world = PhysicsWorld2D::Find();
    if (!world) return;
    const Vector2 a = Centre(blobA), ab = Centre(blobB) - a;
    ContactFilter2D filter;
    filter.SetLayerMask(layerMask);
    const int n = world->OverlapBox((a + Centre(blobB)) * 0.5f, {1, 1}, SignedAngle(ab, {0, 1}), filter, results.data(),
                                    RESULTS);
    // This is ab turned a quarter counter-clockwise, with its length kept. For ab = (2, 0) it is
    // (0, 2), and a blob whose centre lies above the line has a positive angle and is pushed up.
    const Vector2 side(-ab.y, ab.x);
    for (int i = 0; i < n; ++i) {
        auto* particle = results[static_cast<std::size_t>(i)]->GetComponent<BlobParticle>();
        BlobComputer* other = particle ? particle->BlobComputer() : nullptr;
        if (!other || other == blobA || other == blobB || !Live(other) || !particle->Rigidbody()) continue;
        const float sign = SignedAngle(ab, Centre(other) - a) >= 0 ? 1.0f : -1.0f;
        particle->Rigidbody()->AddForce(side * sign * m_ParticleAttractionForce, ForceMode2D::Force);
    }
}

void UiViewHandler::EndPull() {
    for (BlobComputer* b : FieldBlobs())
        if (b != blobA && b != blobB) b->SetCanMerge(true);
    // Must come before the pointers are cleared, or a surviving blob would go on twinkling.
    HighlightMergeableBlobs(blobA, blobB, false);
    for (BlobComputer* b : {blobA, blobB})
        if (Live(b)) b->SetIsConnectible(true);
    blobA = blobB = nullptr;
    if (blobSpawner) blobSpawner->SetCanSpawn(true);
    isMerging = false;
    SetFixedUpdateEnabled(false);
    SetRVInProgress(false);
}
