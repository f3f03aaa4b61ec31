#include "game/blobs/BlobComputer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "framework/ScoreManager.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/BlobSplashParticle.h"
#include "game/blobs/BlobsCollisionHandler.h"
#include "game/blobs/Physics2DController.h"
#include "game/services/RemoteConfigLoader.h"
#include "ports/haptics/Haptics.h"

using namespace blob;

// Index
//   creation and pool hooks - building the ring - step scaling and rescaling
//   per frame: trimming, measuring, timers - per step: pressure
//   pushes, shrinking, saving - merging and wall sticking

namespace {
Vector2 SafeNormalized(const Vector2& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector2(0);
}
}  // namespace

// ---------------------------------------------------------------- creation and pool hooks

void BlobComputer::OnCreate() {
    templateIsRainbow = isRainbowBlob;
    container = CreateNode("Blob Particles Container " + GetNode().Name(), NodePtr());
    container->SetLocalPosition(Vector3(0));
    containerLife.Reset(container);
    // Its ring, particles taken over in merges and the splash drops of a quick chain.
    container->ReserveChildren(static_cast<std::size_t>(startCount) * 4 + SPLASH_COUNT * 2);
    mergeTimer.duration = mergeCooldown;
    connectTimer.duration = connectCooldown;
    blobParticles.reserve(static_cast<std::size_t>(startCount) * 4);
    connectedParticles.reserve(32);
    blobSplashParticles.reserve(SPLASH_COUNT);
    pushes.reserve(4);
}

void BlobComputer::OnSpawn() {
    // The hand-back clears the flag; an instance of the rainbow template is a rainbow again.
    isRainbowBlob = templateIsRainbow;
    SetUpdateEnabled(true);
    SetFixedUpdateEnabled(true);
    if (text) text->SetActive(true);
    GetNode().SetLocalScale(1.0f);
}

void BlobComputer::OnDespawn() {
    SetUpdateEnabled(false);
    SetFixedUpdateEnabled(false);
    if (text) text->SetActive(false);
    connectedParticles.clear();
    StopAllTimers();
    container->SetParent(NodePtr(), false);
    container->SetLocalPosition(Vector3(0));
    createFromBlobInfo = false;
    isRainbowBlob = false;
    GetNode().SetLocalScale(1.0f);
    if (const BlobColorUtility* colors = BlobColorUtility::Instance(); colors && colors->isFurShaderExtend)
        GetNode().SetLocalScale(0.0f);
    ObjectPool& pool = ObjectPool::Get();
    for (BlobParticle* p : blobParticles) pool.Despawn(p);
    blobParticles.clear();
}

// A blob destroyed rather than handed back (one that the pool did not make, or the scene
// going) takes its particle container along: once activated, that lives at the root.
void BlobComputer::OnDestroy() {
    Node* c = containerLife.Get();  // a scene unload may have freed it already
    if (c && c->Parent() != NodePtr()) GetScene().Destroy(c);
    container = nullptr;
}

// ---------------------------------------------------------------- building the ring

void BlobComputer::CustomStart() {
    if (!createFromBlobInfo) {
        InitParameters();
        CreateBlob();
        SetKinematic(true);
        SetCollidersEnabled(false);
    }
    UpdateDampingRatioAndFrequency();
    UpdateMassAndPerimeter();
    // Measured at once, so that a blob from the pool never shows its last life's centre
    // and outline, and its first frame has normals to start from.
    if (!blobParticles.empty()) UpdatePosition();
    onSizeChanged.Raise();
}

BlobParticle* BlobComputer::SpawnParticle(const Vector3& worldPosition) {
    if (!blobParticleTemplate) {
        Log::Error("BlobComputer '{}': no particle template; the blob stays empty", GetNode().Name());
        return nullptr;
    }
    auto* p = ObjectPool::Get().Spawn<BlobParticle>(*blobParticleTemplate, worldPosition, Quaternion(1, 0, 0, 0), container);
    if (!p) return nullptr;
    p->SetBlobComputer(this);
    blobParticles.push_back(p);
    return p;
}

void BlobComputer::CreateBlob() {
    const std::int32_t n = currentCount;
    for (std::int32_t i = 0; i < n; ++i) {
        // Particle 0 at the top, then clockwise (y up, x right).
        const float a = 2.0f * PI * static_cast<float>(i) / static_cast<float>(n);
        SpawnParticle(container->TransformPoint(Vector3(std::sin(a), std::cos(a), 0) * radius));
    }
    LinkRing();
    SetLabel(BlobColorUtility::Instance() ? BlobColorUtility::Instance()->GetText(size) : std::to_string(size));
}

void BlobComputer::LinkRing() {
    const std::size_t n = blobParticles.size();
    if (n == 0) return;
    blobParticles[n - 1]->SetNextParticle(blobParticles[0]);
    for (std::size_t i = 0; i + 1 < n; ++i) blobParticles[i]->SetNextParticle(blobParticles[i + 1]);
}

void BlobComputer::SetLabel(std::string label) {
    labelText = std::move(label);
    GetNode().SetName("Blob " + labelText);
}

void BlobComputer::SetKinematic(bool kinematic) {
    for (BlobParticle* p : blobParticles) p->Rigidbody()->SetIsKinematic(kinematic);
}

void BlobComputer::SetCollidersEnabled(bool on) {
    for (BlobParticle* p : blobParticles)
        if (p->Collider2D()) p->Collider2D()->SetEnabled(on);
}

void BlobComputer::Activate() {
    SetCollidersEnabled(true);
    if (BlobManager* manager = BlobManager::Instance()) manager->AddBlob(this);
    SetKinematic(false);
    container->SetParent(nullptr, true);
    canMerge = canConnect = isActive = true;
}

void BlobComputer::UpdateTextPos() {
    if (!text) return;
    text->SetLocalPosition({0, 0, -radius});
    if (isRainbowBlob) return;
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    if (!colors) return;
    if (colors->isFaceExtend) text->SetLocalPosition(text->LocalPosition() + Vector3(0, -0.32f, -0.32f));
    else if (colors->isFurShaderExtend) text->SetLocalPosition({0, 0, -(radius + 0.6f)});
    else if (colors->isSugarExtend) text->SetLocalPosition(text->LocalPosition() + Vector3(0, -0.1f, -0.1f));
}

// ---------------------------------------------------------------- step scaling

void BlobComputer::InitParameters() {
    const float steps = static_cast<float>(size - 1);
    const float g = std::sqrt(SCALER);
    mass = startMass * std::pow(SCALER, steps);
    perimeter = startPerimeter * std::pow(g, steps);
    pressure = startPressure * std::pow(SCALER, steps);
    currentCount = static_cast<std::int32_t>(std::floor(std::pow(g, steps) * static_cast<float>(startCount)));
    radius = perimeter / PI * 0.5f;
    UpdateTextPos();
}

void BlobComputer::UpdateMassAndPerimeter() {
    UpdatePerimeter();
    UpdateMass();
}

void BlobComputer::UpdatePerimeter() {
    if (blobParticles.empty()) return;
    const float d = perimeter / static_cast<float>(blobParticles.size());
    for (BlobParticle* p : blobParticles) p->SpringJoint()->SetDistance(d);
}

void BlobComputer::UpdateMass() {
    if (blobParticles.empty()) return;
    const float m = mass / static_cast<float>(blobParticles.size());
    for (BlobParticle* p : blobParticles) p->Rigidbody()->SetMass(m);
}

void BlobComputer::UpdateDampingRatioAndFrequency() {
    UpdateDampingRatio();
    UpdateFrequency();
}

void BlobComputer::UpdateDampingRatio() {
    for (BlobParticle* p : blobParticles) p->SpringJoint()->SetDampingRatio(dampingRatio);
}

void BlobComputer::UpdateFrequency() {
    for (BlobParticle* p : blobParticles) p->SpringJoint()->SetFrequency(frequency);
}

// ---------------------------------------------------------------- per frame

void BlobComputer::Update() {
    RunTimers();
    RunPushes();
    if (blobParticles.empty()) return;
    UpdateParticlesCount();
    UpdatePosition();
}

void BlobComputer::UpdateParticlesCount() {
    const auto count = static_cast<std::int32_t>(blobParticles.size());
    if (count <= currentCount) return;
    RemoveParticle(blobParticles[static_cast<std::size_t>(Random::Shared().Range(0, count))]);
}

void BlobComputer::RemoveParticle(BlobParticle* p) {
    if (p->PreviousParticle()) p->PreviousParticle()->SetNextParticle(p->NextParticle());
    auto it = std::find(blobParticles.begin(), blobParticles.end(), p);
    if (it != blobParticles.end()) blobParticles.erase(it);
    ObjectPool::Get().Despawn(p);
    UpdateMassAndPerimeter();
}

// The outline walk. Every particle's normal is the sum of its two edges' outward-or-inward
// normals (inward for the clockwise ring), each as long as its edge; the perimeter is taken
// along the particles moved by normalOffset along last frame's normals.
void BlobComputer::UpdatePosition() {
    BlobParticle* first = blobParticles[0];
    const Vector2 u = SafeNormalized(first->ScaledNormal());
    first->SetScaledNormal(Vector2(0));
    averagePosition = Vector2(0);
    area = 0;
    realPerimeter = 0;
    const float o = normalOffset;
    BlobParticle* p = first;
    Vector2 c = u;
    Vector2 a = p->Position();
    std::size_t guard = blobParticles.size();
    do {
        BlobParticle* q = p->NextParticle();
        if (!q) break;
        const Vector2 b = q->Position();
        const Vector2 d = q == first ? u : SafeNormalized(q->ScaledNormal());
        realPerimeter += glm::distance(a + c * o, b + d * o);
        averagePosition += a;
        const Vector2 e(b.y - a.y, a.x - b.x);
        p->SetScaledNormal(p->ScaledNormal() + e);
        q->SetScaledNormal(q == first ? q->ScaledNormal() + e : e);
        area += a.x * b.y - a.y * b.x;
        p = q;
        c = d;
        a = b;
    } while (p != first && guard-- > 0);
    averagePosition /= static_cast<float>(blobParticles.size());
    area *= 0.5f;
    const Vector3 old = GetNode().Position();
    GetNode().SetPosition({averagePosition.x, averagePosition.y, old.z});
}

bool BlobComputer::RingContains(const Vector2& point) const {
    if (blobParticles.size() < 3) return false;
    const Vector2 off = point - averagePosition;
    if (glm::dot(off, off) > 9.0f * radius * radius) return false;
    bool inside = false;
    const BlobParticle* first = blobParticles[0];
    const BlobParticle* p = first;
    Vector2 a = p->Position();
    std::size_t guard = blobParticles.size();
    do {
        const BlobParticle* q = p->NextParticle();
        if (!q) return false;
        const Vector2 b = q->Position();
        if ((a.y > point.y) != (b.y > point.y) && point.x < a.x + (point.y - a.y) * (b.x - a.x) / (b.y - a.y)) inside = !inside;
        p = q;
        a = b;
    } while (p != first && guard-- > 0);
    return inside;
}

void BlobComputer::RunTimers() {
    const double now = Time::GameTimeD();
    if (mergeTimer.Due(now)) canMerge = true;
    if (connectTimer.Due(now)) canConnect = true;
}

void BlobComputer::StopAllTimers() {
    mergeTimer.Stop();
    connectTimer.Stop();
    pushes.clear();
}

// ---------------------------------------------------------------- per step

// Before each step's push the normals and the area are taken again, not only once per
// frame: with several steps per frame the later ones would push along normals a step or
// two old, and at this pressure that lag makes a resting ring buzz at the speed limit
// (particles at 2 to 4 units/s rms instead of settling), which also eats the fall speed of
// a pile. The rest of the measurement (centre, outline length) stays once per frame.
//
// Only on steps that the physics really takes: on a frame too long for the step cap, a push
// given on each dropped step would be applied all at once on the next one, and a resting
// blob would shake (rms particle speed 2 at 50 fps, 5.6 at 30, against 0.02).
void BlobComputer::FixedUpdate() {
    if (!Physics2DController::StepRuns()) return;
    if (blobParticles.size() >= 3) MeasureNormalsAndArea();
    ApplyPressure();
}

void BlobComputer::MeasureNormalsAndArea() {
    BlobParticle* first = blobParticles[0];
    first->SetScaledNormal(Vector2(0));
    area = 0;
    BlobParticle* p = first;
    Vector2 a = p->Position();
    std::size_t guard = blobParticles.size();
    do {
        BlobParticle* q = p->NextParticle();
        if (!q) break;
        const Vector2 b = q->Position();
        const Vector2 e(b.y - a.y, a.x - b.x);
        p->SetScaledNormal(p->ScaledNormal() + e);
        q->SetScaledNormal(q == first ? q->ScaledNormal() + e : e);
        area += a.x * b.y - a.y * b.x;
        p = q;
        a = b;
    } while (p != first && guard-- > 0);
    area *= 0.5f;
}

void BlobComputer::ApplyPressure() {
    if (blobParticles.size() < 3) return;
    float p = pressure;
    if (std::abs(area) > std::numeric_limits<float>::denorm_min()) p = pressure / area;
    const float maxSq = maxVelocity * maxVelocity;
    BlobParticle* first = blobParticles[0];
    BlobParticle* particle = first;
    std::size_t guard = blobParticles.size();
    do {
        Rigidbody2D* rb = particle->Rigidbody();
        rb->AddForce(particle->ScaledNormal() * p, ForceMode2D::Force);
        const Vector2 v = rb->Velocity();
        const float speedSq = glm::dot(v, v);
        if (speedSq > maxSq) rb->SetVelocity(v * (maxVelocity / std::sqrt(speedSq)));
        particle = particle->NextParticle();
    } while (particle && particle != first && guard-- > 0);
}

// ---------------------------------------------------------------- pushes, shrinking, saving

void BlobComputer::AddForce(const Vector2& force, ForceMode2D mode) {
    for (BlobParticle* p : blobParticles) p->Rigidbody()->AddForce(force, mode);
}

void BlobComputer::AddForce(const Vector2& force, ForceMode2D mode, float duration) {
    pushes.push_back({force, mode, Time::GameTimeD(), duration, Time::FrameCount()});
    AddForce(force, mode);
}

void BlobComputer::RunPushes() {
    if (pushes.empty()) return;
    const double now = Time::GameTimeD();
    const std::int64_t frame = Time::FrameCount();
    for (std::size_t i = 0; i < pushes.size();) {
        TimedPush& push = pushes[i];
        if (now - push.start >= push.duration) {
            pushes.erase(pushes.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        // One that started earlier this frame has pushed already.
        if (push.lastFrame != frame) {
            AddForce(push.force, push.mode);
            push.lastFrame = frame;
        }
        ++i;
    }
}

void BlobComputer::Shrink() {
    if (size <= 1) {
        if (BlobManager* manager = BlobManager::Instance()) manager->RemoveBlob(this);
        ObjectPool::Get().Despawn(this);
        return;
    }
    StopAllTimers();
    canMerge = false;
    --size;
    // Into the merge group of the new step: left under the old one it would merge with
    // blobs a step larger, and be missed when it is taken out of the field.
    if (BlobManager* manager = BlobManager::Instance())
        if (auto* handler = manager->GetComponent<BlobsCollisionHandler>()) handler->Regroup(this);
    InitParameters();
    onSizeChanged.Raise();
    // The label keeps its text: the stage step that shrinks blobs shifts every shown value.
    GetNode().SetName("Blob " + labelText);
    MergeCooldown();
}

void BlobComputer::ConnectParticle(BlobParticle* p) { connectedParticles.push_back(p); }

void BlobComputer::DisconnectParticle(BlobParticle* p) {
    auto it = std::find(connectedParticles.begin(), connectedParticles.end(), p);
    if (it != connectedParticles.end()) connectedParticles.erase(it);
}

bool BlobComputer::CanConnect() const {
    const auto limit = static_cast<std::size_t>(std::floor(connectionMaxPercent * static_cast<float>(blobParticles.size())));
    return canConnect && isConnectible && connectedParticles.size() <= limit;
}

BlobInfo BlobComputer::GetBlobInfo() const {
    // Stored in world space: the current level object stands at the origin (see the
    // stage controller, which will hand its frame in here).
    BlobInfo info;
    info.size = size;
    if (blobParticles.empty()) return info;
    info.positions.reserve(blobParticles.size());
    const BlobParticle* first = blobParticles[0];
    const BlobParticle* p = first;
    std::size_t guard = blobParticles.size();
    do {
        info.positions.push_back(p->GetNode().Position());
        p = p->NextParticle();
    } while (p && p != first && guard-- > 0);
    return info;
}

void BlobComputer::CreateFromBlobInfo(const BlobInfo& info) {
    createFromBlobInfo = true;
    container->SetParent(nullptr, true);
    size = info.size;
    InitParameters();
    for (const Vector3& position : info.positions) SpawnParticle(position);
    LinkRing();
    SetKinematic(true);
    SetCollidersEnabled(false);
    SetLabel(BlobColorUtility::Instance() ? BlobColorUtility::Instance()->GetText(size) : std::to_string(size));
}

// ---------------------------------------------------------------- merging and wall sticking

void BlobComputer::MergeBlobs(BlobParticle* p, BlobParticle* q) {
    BlobComputer* absorbed = q->BlobComputer();
    canMerge = false;
    absorbed->canMerge = false;

    // Splice at the contact: p -> q -> (absorbed ring) -> qp -> pn -> (own ring) -> p.
    BlobParticle* pn = p->NextParticle();
    BlobParticle* qp = q->PreviousParticle();
    p->SetNextParticle(q);
    qp->SetNextParticle(pn);

    for (BlobParticle* other : absorbed->blobParticles) {
        other->GetNode().SetParent(container, true);
        other->SetBlobComputer(this);
        blobParticles.push_back(other);
    }
    absorbed->blobParticles.clear();
    absorbed->connectedParticles.clear();  // released with the joined ring just below

    ++size;
    SetLabel(BlobColorUtility::Instance() ? BlobColorUtility::Instance()->GetText(size) : std::to_string(size));
    InitParameters();
    onSizeChanged.Raise();
    UpdateMassAndPerimeter();
    Disconnect();
    MergeCooldown();
    SpawnSplash(*p);

    if (!RemoteConfigLoader::AbTestConfig().Leaderboard) {
        if (auto* score = Hypercasual::Core::ScoreManager::Instance()) score->SetScore(score->Score() + size);
    }
    Haptics::Current().Play(HapticType::SoftImpact);
    BlobManager* manager = BlobManager::Instance();
    if (manager) manager->RemoveBlob(absorbed);
    ObjectPool::Get().Despawn(absorbed);
    if (manager) manager->OnMerge(this, absorbed, blobSplashParticles);
}

void BlobComputer::SpawnSplash(const BlobParticle& at) {
    blobSplashParticles.clear();
    if (!splashParticleTemplate) return;
    const Vector3 c = at.GetNode().Position() + Vector3(0, 0, -1);
    ObjectPool& pool = ObjectPool::Get();
    for (int i = 0; i < SPLASH_COUNT; ++i) {
        const Vector2 r = Random::Shared().InsideUnitCircle() * 0.5f;
        auto* drop = pool.Spawn<BlobSplashParticle>(*splashParticleTemplate, c + Vector3(r, 0), Quaternion(1, 0, 0, 0), container);
        if (!drop) continue;
        drop->SetSize(size);
        blobSplashParticles.push_back(drop);
    }
}

void BlobComputer::MergeCooldown() {
    canMerge = false;
    mergeTimer.Stop();
    mergeTimer.Start(Time::GameTimeD());
}

void BlobComputer::Disconnect() {
    connectTimer.Stop();
    canConnect = false;
    for (BlobParticle* p : blobParticles) p->Disconnect();
    connectedParticles.clear();
    connectTimer.Start(Time::GameTimeD());
}

void BlobComputer::DisconnectWithoutCooldown() {
    isConnectible = false;
    for (BlobParticle* p : blobParticles) p->Disconnect();
    connectedParticles.clear();
}
