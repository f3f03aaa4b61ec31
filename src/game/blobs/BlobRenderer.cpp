#include "game/blobs/BlobRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Node.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/blobs/BlobBodyMesh.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobParticle.h"
#include "game/blobs/ShellController.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

// Index
//   life and pool hooks - model and material - twinkle - bone layout

namespace {
constexpr float TWINKLE_WIDTH = 10;       // outline pixels at the top of a pulse
constexpr float REST_OUTLINE_WIDTH = BlobRenderer::OUTLINE_WIDTH;

bool ShopOn() { return RemoteConfigLoader::AbTestConfig().Shop; }

// The pale tint the colour pulse fades to: same hue and brightness, a tenth of the saturation.
// With value v and saturation s, each channel is v * (1 - s * (1 - k)) for a k in 0..1
// fixed by the hue; scaling s scales every channel's distance below v alike.
Color PaleTint(const Color& c) {
    const float v = std::max({c.r, c.g, c.b});
    auto pale = [v](float x) { return v - (v - x) * 0.1f; };
    return {pale(c.r), pale(c.g), pale(c.b), 1};
}
}  // namespace

// ---------------------------------------------------------------- life and pool hooks

void BlobRenderer::OnCreate() {
    blobComputer = GetComponent<BlobComputer>();
    if (!shellController) shellController = GetComponent<ShellController>();
    if (blobComputer) blobComputer->normalOffset = normalOffset;
    ChangeModel();
    if (blobComputer) m_sizeToken = blobComputer->OnSizeChanged().Add([this] { CheckSize(); });
}

void BlobRenderer::OnDestroy() {
    StopTwinkle();
    if (blobComputer) blobComputer->OnSizeChanged().Remove(m_sizeToken);
}

void BlobRenderer::Start() {
    UpdateMaterial();
    ScaleToRadius();
}

void BlobRenderer::SetNormalOffset(float offset) {
    normalOffset = offset;
    if (blobComputer) blobComputer->normalOffset = offset;
}

void BlobRenderer::CheckSize() {
    if (!blobComputer) return;
    size = blobComputer->Size();
    UpdateMaterial();
    ScaleToRadius();
}

void BlobRenderer::ScaleToRadius() {
    if (blobMeshParent && blobComputer) blobMeshParent->SetLocalScale(Vector3(1) * blobComputer->Radius());
}

void BlobRenderer::OnSpawn() {
    SetEnabled(true);
    SetLateUpdateEnabled(true);
    if (meshRenderer) meshRenderer->SetEnabled(true);
    // The fur shells come and go with the blob (the soft body's switch, kept here).
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    if (shellController && blobComputer && !blobComputer->IsRainbowBlob() && colors && colors->isFurShaderExtend)
        shellController->SetEnabled(true);
}

void BlobRenderer::OnDespawn() {
    StopTwinkle();
    m_IsTwinkling = false;
    SetLateUpdateEnabled(false);
    if (meshRenderer) meshRenderer->SetEnabled(false);
    if (shellController) shellController->SetEnabled(false);
}

// ---------------------------------------------------------------- model and material

void BlobRenderer::ChangeModel() {
    if (!blobComputer || blobComputer->IsRainbowBlob()) return;
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    const bool face = colors && colors->isFaceExtend, sugar = colors && colors->isSugarExtend;
    const bool fur = colors && colors->isFurShaderExtend;
    // Under fur the label placement below switches the shells off and on, which rebuilds
    // them; building them here as well would only be thrown away.
    if (shellController && !fur) shellController->ClearShellEditor();
    for (SkinnedMeshRenderer* r : skinnedMeshRenderer)
        if (r) r->GetNode().SetActive(false);
    const int model = face ? FACE_MODEL : sugar ? SUGAR_MODEL : PLAIN_MODEL;
    meshRenderer = skinnedMeshRenderer[std::size_t(model)];
    if (!meshRenderer) return;
    meshRenderer->GetNode().SetActive(true);
    meshRenderer->SetEnabled(true);
    material = model == PLAIN_MODEL ? meshRenderer->SharedMaterial() : OwnCopy(model);
    m_Outline = meshRenderer->GetComponent<Outline>();
    blobComputer->UpdateTextPos();
    if (shellController) {
        // The label placement switches the shells: off, and on again only under fur.
        shellController->SetEnabled(false);
        if (fur) shellController->SetEnabled(true);
    }
}

MaterialRef BlobRenderer::OwnCopy(int model) {
    SkinnedMeshRenderer* r = skinnedMeshRenderer[std::size_t(model)];
    MaterialRef& own = ownCopies[std::size_t(model)];
    if (!r) return nullptr;
    if (!own || !r->HasOwnMaterial() || r->ActiveMaterial() != own.get()) {
        if (!own) own = r->SharedMaterial() ? r->SharedMaterial()->Clone() : std::make_shared<blob::Material>();
        r->SetMaterial(own);
    }
    return own;
}

// The colour a pulse works on: the main colour of URP-style materials, else "_Color".
const char* BlobRenderer::ColorProperty(const blob::Material& m) {
    return m.HasColor("_BaseColor") ? "_BaseColor" : "_Color";
}

MaterialRef BlobRenderer::StepMaterial() const {
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    return colors && blobComputer ? colors->GetMaterial(blobComputer->Size() - 1) : nullptr;
}

void BlobRenderer::UpdateMaterial() {
    if (!blobComputer || blobComputer->IsRainbowBlob()) return;
    StopTwinkle();
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    const MaterialRef m = StepMaterial();
    const bool fur = colors && colors->isFurShaderExtend;
    // The fur takes the step's colour before the model change builds its shells.
    if (fur && m && shellController) shellController->FurColor = shellController->FurRootColor = m->GetColor("_Color");
    ChangeModel();
    if (!colors || !m) return;
    const blob::Color stepColor = m->GetColor("_Color");
    if (fur) {
        // The shells were just rebuilt in the step's colour (ChangeModel).
    } else if (colors->isSugarExtend || colors->isFaceExtend) {
        if (material) {
            material->SetColor("_BaseColor", stepColor);
            material->SetColor("_EmissionColor", stepColor);
        }
    } else if (meshRenderer) {
        meshRenderer->SetSharedMaterial(m);
        material = m;
    }
    color = colors->GetColor(blobComputer->Size() - 1);
    m_TwinkleColor = PaleTint(color);
}

// ---------------------------------------------------------------- twinkle

void BlobRenderer::StopTwinkle() { m_TwinkleTween.Kill(); }

void BlobRenderer::OutlineWidthTo::operator()(float w) const {
    if (Outline* o = t->outline.Get()) o->SetOutlineWidth(w);
}

void BlobRenderer::PrewarmTwinkles(Node* scratch, int count) {
    if (!scratch) return;
    OutlineTwinkle idle;  // never read: the tweens go before they run
    for (int i = 0; i < count; ++i) {
        Sequence s = Tweens::CreateSequence();
        s.Append(Tweens::Value(0.0f, 1.0f, 1.0f, OutlineWidthTo{&idle})).AppendInterval(0.5f).SetLoops(-1);
        s.SetTarget(scratch);
        Tweens::Value(1.0f, 0.0f, 1.0f, OutlineWidthTo{&idle}).SetTarget(scratch);
    }
    Tweens::Kill(scratch);
}

void BlobRenderer::SetToTwinkle(bool on) {
    UpdateMaterial();
    m_IsTwinkling = on;
    StopTwinkle();
    Outline* outline = m_Outline;
    if (on && ShopOn()) {
        if (!outline) return;
        outline->SetOutlineColor(blob::Color::White());
        m_outlineTwinkle.rest = outline->OutlineWidth();
        m_outlineTwinkle.outline.Reset(outline);
        // The tweens are bound to this renderer, so the state they point at outlives them.
        OutlineTwinkle* t = &m_outlineTwinkle;
        m_TwinkleTween = Tweens::CreateSequence();
        m_TwinkleTween.Append(Tweens::Value(t->rest, TWINKLE_WIDTH, 1.0f, OutlineWidthTo{t}).OnComplete([this, t] {
                // The way back runs on its own, outside the sequence.
                Tweens::Value(TWINKLE_WIDTH, t->rest, 1.0f, OutlineWidthTo{t}).SetTarget(this);
            }))
            .AppendInterval(0.5f)
            .SetLoops(-1)
            .SetTarget(this);
    } else if (on) {
        // The pulse works on the model's own copy, so the step's other blobs keep still.
        if (meshRenderer && material == meshRenderer->SharedMaterial()) {
            ownCopies[PLAIN_MODEL] = material ? material->Clone() : nullptr;
            if (ownCopies[PLAIN_MODEL]) meshRenderer->SetMaterial(ownCopies[PLAIN_MODEL]);
            material = ownCopies[PLAIN_MODEL];
        }
        if (!material) return;
        const std::string property = ColorProperty(*material);
        Weak<BlobRenderer> self(this);
        Tween pulse = Tweens::MaterialColor(material, property, m_TwinkleColor, 0.5f).SetLoops(3).OnComplete([self, property] {
            if (BlobRenderer* r = self.Get(); r && r->material) r->material->SetColor(property, r->color);
        });
        m_TwinkleTween = Tweens::CreateSequence();
        m_TwinkleTween.Append(pulse).AppendInterval(1.0f).SetLoops(-1).SetTarget(this);
    } else if (ShopOn()) {
        if (outline) {
            outline->SetOutlineWidth(REST_OUTLINE_WIDTH);
            outline->SetOutlineColor(blob::Color::Black());
        }
    } else if (material) {
        if (const MaterialRef m = StepMaterial()) material->SetColor(ColorProperty(*material), m->GetColor("_Color"));
    }
}

// ---------------------------------------------------------------- bone layout

void BlobRenderer::LateUpdate() { LayBones(); }

void BlobRenderer::PlaceBone(Node* bone, const Vector2& at, const Vector2& normal, const Matrix4& toLocal, float z) {
    if (!bone) return;
    bone->SetLocalPositionAndRotation(Vector3(toLocal * Vector4(at.x, at.y, z, 1)), BlobBodyMesh::TurnToUp(normal));
}

// Bones at equal arc lengths along the outline, from the first particle along the ring's
// links, filled into the list from its end.
void BlobRenderer::LayBones() {
    if (!blobComputer || bones.empty()) return;
    const std::vector<BlobParticle*>& particles = blobComputer->BlobParticles();
    if (particles.empty()) return;
    Node* armature = bones.back() ? bones.back()->Parent() : nullptr;
    // One inverse per blob; every bone shares the armature.
    const Matrix4 toLocal = armature ? armature->WorldToLocal() : Matrix4(1);
    const float z = GetNode().Position().z;
    const float o = normalOffset;
    auto outlinePoint = [o](const BlobParticle* p) {
        const Vector2 n = p->ScaledNormal();
        const float len = glm::length(n);
        return len > 0 ? p->Position() + n / len * o : p->Position();
    };
    const int count = static_cast<int>(bones.size());
    const float step = blobComputer->RealPerimeter() / static_cast<float>(count);
    BlobParticle* const first = particles[0];
    BlobParticle* at = first;
    Vector2 pos = outlinePoint(first), normal = first->ScaledNormal();
    PlaceBone(bones[std::size_t(count - 1)], pos, normal, toLocal, z);
    for (int k = 1; k < count; ++k) {
        float toGo = step;
        while (BlobParticle* next = at->NextParticle()) {
            const Vector2 nextPos = outlinePoint(next);
            const float d = glm::distance(pos, nextPos);
            if (d >= toGo) {
                const float t = d > std::numeric_limits<float>::min() ? toGo / d : 1.0f;
                pos = glm::mix(pos, nextPos, t);
                normal = glm::mix(normal, next->ScaledNormal(), t);
                PlaceBone(bones[std::size_t(count - 1 - k)], pos, normal, toLocal, z);
                break;
            }
            toGo -= d;
            pos = nextPos;
            normal = next->ScaledNormal();
            at = next;
            if (at == first) break;  // round once: this bone stays where it was
        }
    }
    if (centerBone) {
        const Vector3 c = GetNode().Position();
        centerBone->SetLocalPosition(Vector3(toLocal * Vector4(c, 1)));
        if (centerBoneAngleRef) centerBone->SetLocalRotation(centerBoneAngleRef->LocalRotation());
    }
}
