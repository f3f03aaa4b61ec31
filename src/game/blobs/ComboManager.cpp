/*
 * Follows a run of merges that share one blob, rewards each merge after the first and steers that
 * blob toward its next partner. The field's merge event drives OnBlobsMerged, which keeps the
 * chain blob, the time of the merge and a partner candidate. FixedUpdate reads these to apply the
 * pull, and Update drops both blobs once the chain is too old. Both blobs are held weakly, so each
 * use has to cope with null. OnCreate decides whether combos run, and Start and OnEnable do
 * nothing unless it set isActive.
 */
#include "game/blobs/ComboManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tweens.h"
#include "framework/ScoreManager.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobsCollisionHandler.h"
#include "game/level/Finish.h"
#include "game/services/RemoteConfigLoader.h"
#include "engine/ui/PanelManager.h"
#include "game/ui/WordingPanel.h"

using namespace blob;

namespace {
constexpr float COMBO_FX_SECONDS = 3.0f;
}

const Prefab& ComboManager::DefaultComboFx() {
    static const Prefab fx{"ComboFx", [](Scene& scene, Node* parent) {
        Node* n = scene.CreateNode("ComboFx", parent);
        auto* ps = n->AddComponent<ParticleSystem>();
        ParticleSystem::Settings s;
        s.confetti = true;
        s.palette = {Color::FromHex(0xFFD23F), Color::FromHex(0xFF3C7E), Color::FromHex(0x3DBEFF), Color::White()};
        s.startSize = 0.22f, s.startSizeRandom = 0.08f;
        s.startSpeed = 6, s.startSpeedRandom = 2;
        s.startLifetime = 1.1f, s.startLifetimeRandom = 0.3f;
        s.gravity = {0, -6, 0};
        s.drag = 1.5f;
        s.burstCount = 40;
        s.duration = 0.1f;
        s.playOnEnable = true;
        s.maxParticles = 48;
        ps->SetSettings(s);
        return n;
    }};
    return fx;
}

bool ComboManager::AnyComboInProgress() {
    const ComboManager* combos = Instance();
    return combos && combos->IsComboInProgress();
}

void ComboManager::OnCreate() {
    // The gate's win routine waits for quiet, a combo included (also with combos off,
    // when the answer comes from the start time alone).
    Finish::SetComboQuery(&ComboManager::AnyComboInProgress);
    if (!RemoteConfigLoader::AbTestConfig().Combo) {
        // Off: no pull and no listener; IsComboInProgress still answers from lastMergeTime.
        SetUpdateEnabled(false);
        SetFixedUpdateEnabled(false);
        return;
    }
    isActive = true;
    // A table filled in by the scene before creation wins over the file.
    if (m_ComboData.m_Combos.empty()) m_ComboData = ComboData::Load(ComboData::DefaultPath());
    blobsCollisionHandler = GetScene().FindObjectOfType<BlobsCollisionHandler>(true);
}

void ComboManager::Start() {
    // On the first frame rather than at creation, so that the canvas and its panels exist.
    if (!isActive) return;
    if (PanelManager* panels = PanelManager::Instance()) panels->Open<WordingPanel>();
}

void ComboManager::OnEnable() {
    // A nonzero token means the listener is already attached; a second one would count each merge
    // twice.
    if (!isActive || mergeToken) return;
    if (BlobManager* field = BlobManager::Instance())
        mergeToken = field->OnBlobsMerged().Add([this](BlobComputer* k, BlobComputer* a) { OnBlobsMerged(k, a); });
}

void ComboManager::OnDisable() {
    if (!mergeToken) return;
    // The field can be gone before this component is disabled. The token is cleared either way, so
    // that the next enable attaches afresh.
    if (BlobManager* field = BlobManager::Instance()) field->OnBlobsMerged().Remove(mergeToken);
    mergeToken = 0;
}

// Rests on the time stamp rather than on the chain blob, so the answer stays true after Update has
// dropped the chain.
bool ComboManager::IsComboInProgress() const { return Time::GameTime() - lastMergeTime < COMBO_IN_PROGRESS_SECONDS; }

// The first merge sets the length to 1 and gives no reward. A second merge involving that blob
// makes it 2, which pays entry 0 of the table, and a third pays entry 1. `absorbed` must still
// have its node during this call, because the effect is placed there.
void ComboManager::OnBlobsMerged(BlobComputer* kept, BlobComputer* absorbed) {
    BlobComputer* chain = lastChainBlob.Get();
    const bool startsChain = chain == nullptr;
    if (!startsChain && chain != kept && chain != absorbed) return;  // a merge elsewhere leaves the chain alone
    // The survivor carries the chain on, even when the chain blob was the one absorbed.
    lastChainBlob = kept;
    lastMergeTime = Time::GameTime();
    chainLength = startsChain ? 1 : chainLength + 1;
    // Remembered so that the pull need not search again at each step; PullChainBlob checks it
    // before use.
    closestBlob = blobsCollisionHandler ? blobsCollisionHandler->GetClosestBlob(kept, radiusScaler) : nullptr;
    if (startsChain) return;

    ShowComboFx(absorbed->GetNode().Position() + Vector3(0, 0, -1));
    if (auto* score = Hypercasual::Core::ScoreManager::Instance(); score && !m_ComboData.m_Combos.empty())
        score->SetScore(score->Score() + m_ComboData.ForChain(chainLength).m_ExtraPoints);
    ++combosTriggered;
    blob::Log::Info("combo x{} at frame {}", chainLength, Time::FrameCount());
    OnComboTriggered.Raise(chainLength);
}

void ComboManager::ShowComboFx(const Vector3& position) {
    if (!m_ComboFx) return;
    Node* fx = Instantiate(*m_ComboFx, position, Quaternion(1, 0, 0, 0));
    // Multiplies the scale the prefab came with, so a prefab at 0.5 ends at 1.
    fx->SetLocalScale(fx->LocalScale() * 2.0f);
    Tweens::DelayedCall(fx, COMBO_FX_SECONDS, [fx] { Destroy(fx); }, false);
}

void ComboManager::Update() {
    // chainLength is left as it is here; the next merge finds no chain blob and starts again from
    // 1.
    if (lastChainBlob && Time::GameTime() - lastMergeTime > chainMaxTime) {
        lastChainBlob.Reset(nullptr);
        closestBlob.Reset(nullptr);
    }
}

// Compares pointers against the field's live list. A weak reference can still be set for a blob
// that is no longer in that list.
bool ComboManager::InField(const BlobComputer* b) const {
    const BlobManager* field = BlobManager::Instance();
    if (!field || !b) return false;
    const auto& blobs = field->Blobs();
    return std::find(blobs.begin(), blobs.end(), b) != blobs.end();
}

void ComboManager::FixedUpdate() {
    // Counts rendered frames, not physics steps: with a period of 2, the steps of an even frame
    // pull and those of an odd frame do not.
    if (Time::FrameCount() % updatePeriod != 0) return;
    BlobComputer* chain = lastChainBlob.Get();
    if (!chain) return;
    PullChainBlob(*chain);
}

void ComboManager::PullChainBlob(BlobComputer& chain) {
    BlobComputer* partner = closestBlob.Get();
    // The remembered partner may have merged with another blob and changed size, or left the
    // field, since it was chosen. Pulling toward it would then no longer lead to a merge.
    if (!partner || partner->Size() != chain.Size() || !InField(partner)) {
        partner = blobsCollisionHandler ? blobsCollisionHandler->GetClosestBlob(&chain, radiusScaler) : nullptr;
        closestBlob = partner;
    }
    if (!partner) return;
    const Vector3 from = chain.GetNode().Position(), to = partner->GetNode().Position();
    Vector2 d(to.x - from.x, to.y - from.y);
    const float length = glm::length(d);
    // Blobs at the same spot give no direction, and dividing by the length would yield NaN forces.
    if (length < 1e-5f) return;
    // The force has the same strength at any distance: an offset of (3, 4) has length 5 and gives
    // (6, 8) at a gravityForce of 10. It goes to each particle in full, so the total grows with
    // the particle count. The partner itself is not pushed.
    const Vector2 force = d / length * gravityForce;
    for (BlobParticle* p : chain.BlobParticles())
        if (p->Rigidbody()) p->Rigidbody()->AddForce(force, ForceMode2D::Force);
}
