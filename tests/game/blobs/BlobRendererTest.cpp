#include "game/blobs/BlobRenderer.h"

#include <cmath>
#include <vector>

#include "BlobFieldFixture.h"
#include "engine/core/Scene.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/blobs/BlobBodyMesh.h"
#include "game/blobs/ShellController.h"

using namespace blob;

namespace {

class BlobLook : public BlobField {
protected:
    static BlobRenderer* RendererOf(BlobComputer* b) { return b->GetComponent<BlobRenderer>(); }
    static Vector2 Outward(const BlobParticle* p) { return -glm::normalize(p->ScaledNormal()); }
    static Vector2 OutlinePoint(const BlobParticle* p, float offset) {
        return p->Position() + glm::normalize(p->ScaledNormal()) * offset;
    }
    static Vector2 At(const Node* n) { return Vector2(n->Position()); }
    // Where the outline polyline (from particle 0 along the links) passes nearest to q,
    // as arc length from its start, and how far q lies off it.
    static void OnOutline(const BlobComputer* b, float offset, Vector2 q, float& arc, float& off) {
        const auto ring = Ring(b);
        float run = 0;
        off = 1e9f;
        for (std::size_t i = 0; i < ring.size(); ++i) {
            const Vector2 a = OutlinePoint(ring[i], offset), c = OutlinePoint(ring[(i + 1) % ring.size()], offset);
            const Vector2 ac = c - a;
            const float len = glm::length(ac);
            const float t = len > 0 ? std::clamp(glm::dot(q - a, ac) / (len * len), 0.0f, 1.0f) : 0.0f;
            const float d = glm::distance(q, a + ac * t);
            if (d < off) off = d, arc = run + t * len;
            run += len;
        }
    }
    // A blob squashed on the floor under another, so the outline is not a circle.
    BlobComputer* SquashedBlob() {
        Build();
        BlobComputer* low = Spawn(3, {0, 2.3f});
        BlobComputer* top = Spawn(5, {0, 7.5f});
        HoldMerges({low, top}, true);
        t.Frames(150);
        return low;
    }
};

// The bones lie on the outline (the particles pushed out by normalOffset along their
// normals) at equal arc lengths: the last bone at particle 0, each earlier one a step
// further along the links, the first one step short of closing the ring; the centre bone
// on the blob's centre.
TEST_F(BlobLook, BonesSitAtEqualStepsAlongTheOutlineFromTheLastBone) {
    BlobComputer* b = SquashedBlob();
    for (const float offset : {-0.125f, BlobRenderer::DEFAULT_NORMAL_OFFSET}) {
        SCOPED_TRACE(offset);
        BlobRenderer* r = RendererOf(b);
        r->SetNormalOffset(offset);
        EXPECT_FLOAT_EQ(b->normalOffset, offset);  // the soft body measures along the same points
        t.Frames(2);
        r->LayBones();
        const auto& bones = r->bones;
        const std::size_t n = bones.size();
        ASSERT_EQ(n, std::size_t(BlobBodyMesh::RING_BONES));
        const BlobParticle* first = b->BlobParticles()[0];
        const Vector2 last = At(bones[n - 1]);
        EXPECT_NEAR(glm::distance(last, OutlinePoint(first, offset)), 0.0f, 1e-4f);
        EXPECT_NEAR(glm::distance(last, first->Position()), -offset, 1e-4f);
        float total = 0, ignored = 0;
        OnOutline(b, offset, OutlinePoint(first, offset), ignored, ignored);
        for (std::size_t i = 0, m = Ring(b).size(); i < m; ++i)
            total += glm::distance(OutlinePoint(Ring(b)[i], offset), OutlinePoint(Ring(b)[(i + 1) % m], offset));
        const float step = b->RealPerimeter() / float(n);
        EXPECT_NEAR(b->RealPerimeter(), total, 0.05f * total);
        for (std::size_t k = 0; k < n; ++k) {
            float arc = 0, off = 0;
            OnOutline(b, offset, At(bones[n - 1 - k]), arc, off);
            EXPECT_LT(off, 1e-3f) << "bone " << n - 1 - k;
            EXPECT_NEAR(arc, float(k) * step, 0.02f) << "bone " << n - 1 - k;
        }
        EXPECT_NEAR(glm::distance(At(r->centerBone), Vector2(b->GetNode().Position())), 0.0f, 1e-4f);
    }
}

// Each bone's turn carries the body's bind pose onto the outline: its bind outward
// direction ends up along the particles' outward normal there, which is what the body
// shader bends the rim with.
TEST_F(BlobLook, BoneTurnsFollowTheOutlineNormals) {
    BlobComputer* b = SquashedBlob();
    BlobRenderer* r = RendererOf(b);
    r->LayBones();
    const MeshRef& mesh = BlobBodyMesh::Body();
    const int n = int(r->bones.size());
    const BlobParticle* first = b->BlobParticles()[0];
    for (int bone : {n - 1, n / 2, 3}) {
        const Matrix4 w = r->bones[std::size_t(bone)]->LocalToWorld() * mesh->bindPoses[std::size_t(bone)];
        const float a = BlobBodyMesh::BoneAngle(bone, n);
        const Vector3 out = glm::normalize(Vector3(w * Vector4(std::cos(a), std::sin(a), 0, 0)));
        const Vector3 at = Vector3(w * Vector4(std::cos(a), std::sin(a), 0, 1));
        EXPECT_NEAR(glm::distance(Vector2(at), At(r->bones[std::size_t(bone)])), 0.0f, 1e-3f);
        if (bone == n - 1) {
            EXPECT_GT(glm::dot(Vector2(out), Outward(first)), 0.999f);
        }
        EXPECT_NEAR(out.z, 0.0f, 1e-4f);
    }
    // Around the ring the outward directions turn once, counter-clockwise with the index.
    float turned = 0;
    for (int i = 0; i < n; ++i) {
        auto dir = [&](int k) {
            const Matrix4 w = r->bones[std::size_t(k)]->LocalToWorld() * mesh->bindPoses[std::size_t(k)];
            const float a = BlobBodyMesh::BoneAngle(k, n);
            return glm::normalize(Vector2(w * Vector4(std::cos(a), std::sin(a), 0, 0)));
        };
        const Vector2 p = dir(i), q = dir((i + 1) % n);
        turned += std::atan2(p.x * q.y - p.y * q.x, glm::dot(p, q));
    }
    EXPECT_NEAR(turned, 2 * PI, 1e-3f);
}

// The model and its material follow the skin: the plain body wears the step's shared
// material; the face and sugar bodies their own copies tinted with the step's colour.
TEST_F(BlobLook, SkinPicksTheModelAndItsMaterial) {
    Build();
    BlobColorUtility* colors = BlobColorUtility::Instance();
    struct Case {
        std::int32_t skin;
        int model;
    };
    for (const Case c : {Case{0, BlobRenderer::PLAIN_MODEL}, Case{BlobColorUtility::FACE_SKIN_ID, BlobRenderer::FACE_MODEL},
                         Case{BlobColorUtility::SUGAR_SKIN_ID, BlobRenderer::SUGAR_MODEL}}) {
        SCOPED_TRACE(c.skin);
        colors->ChangeSkin(c.skin);
        BlobComputer* b = Spawn(2, {0, 3});
        t.Frame();
        BlobRenderer* r = RendererOf(b);
        for (int m = 0; m < 3; ++m)
            EXPECT_EQ(r->skinnedMeshRenderer[std::size_t(m)]->GetNode().ActiveSelf(), m == c.model) << "model " << m;
        EXPECT_EQ(r->MeshRenderer(), r->skinnedMeshRenderer[std::size_t(c.model)]);
        EXPECT_EQ(r->GetOutline(), r->MeshRenderer()->GetComponent<Outline>());
        const MaterialRef step = colors->GetMaterial(1);
        if (c.model == BlobRenderer::PLAIN_MODEL) {
            EXPECT_EQ(r->Material(), step);
            EXPECT_EQ(r->MeshRenderer()->SharedMaterial(), step);
        } else {
            EXPECT_NE(r->Material(), step);
            EXPECT_EQ(r->MeshRenderer()->ActiveMaterial(), r->Material().get());
            EXPECT_EQ(r->Material()->GetColor("_BaseColor"), step->GetColor("_Color"));
            EXPECT_EQ(r->Material()->GetColor("_EmissionColor"), step->GetColor("_Color"));
        }
        EXPECT_EQ(r->Color(), colors->GetColor(1));
        ObjectPool::Get().Despawn(b);
        t.Frame();
    }
}

// Fur: ten shells per blob with the fur shader's properties, drawn outward in queues
// 2900..2909; a skin change away from fur removes every shell in the scene.
TEST_F(BlobLook, FurBuildsTenShellsAndLeavesWithTheSkin) {
    Build();
    BlobColorUtility* colors = BlobColorUtility::Instance();
    colors->ChangeSkin(BlobColorUtility::FUR_SKIN_ID);
    BlobComputer* a = Spawn(1, {-2, 3});
    BlobComputer* b = Spawn(3, {2, 3});
    t.Frame();
    for (BlobComputer* blob : {a, b}) {
        const ShellController* shells = blob->GetComponent<ShellController>();
        ASSERT_EQ(shells->Layers().size(), 10u);
        for (std::size_t i = 0; i < 10; ++i) {
            const Node* shell = shells->Layers()[i];
            ASSERT_NE(shell, nullptr);
            EXPECT_EQ(shell->Tag(), "Shell");
            const Material& m = *shell->GetComponent<SkinnedMeshRenderer>()->SharedMaterial();
            EXPECT_EQ(m.Shader(), "BlobFur");
            EXPECT_EQ(m.RenderQueue(), 2900 + int(i));
            EXPECT_FLOAT_EQ(m.GetFloat("_LayerOffset"), float(i) / 10.0f);
            const float f = float(i) / 10.0f;
            EXPECT_NEAR(m.GetVector("_FurOffset").y, shells->FurForce.y * std::pow(f, shells->FurTenacity), 1e-6f);
            EXPECT_EQ(m.GetColor("_Color"), colors->GetMaterial(blob->Size() - 1)->GetColor("_Color"));
            EXPECT_EQ(m.GetColor("_RootColor"), m.GetColor("_Color"));
            EXPECT_TRUE(m.HasTexture("_FurTex") && m.GetTexture("_FurTex"));
        }
    }
    std::vector<Node*> found;
    t.scene().FindWithTag("Shell", found);
    EXPECT_EQ(found.size(), 20u);

    colors->ChangeSkin(0);
    RendererOf(a)->UpdateMaterial();  // the field manager does this for every blob on a skin change
    t.Frame();
    found.clear();
    t.scene().FindWithTag("Shell", found);
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(a->GetComponent<ShellController>()->Layers().empty());
    EXPECT_TRUE(b->GetComponent<ShellController>()->Layers().empty());
    RendererOf(b)->UpdateMaterial();  // nothing left to remove, nothing touched twice
    t.Frame();

    colors->ChangeSkin(BlobColorUtility::FUR_SKIN_ID);
    RendererOf(a)->UpdateMaterial();
    t.Frame();
    EXPECT_EQ(a->GetComponent<ShellController>()->Layers().size(), 10u);
    // A blob going back to the pool takes its shells along.
    ObjectPool::Get().Despawn(a);
    t.Frame();
    found.clear();
    t.scene().FindWithTag("Shell", found);
    EXPECT_TRUE(found.empty());
}

// With the shop switch off the twinkle pulses the blob's own colour three times toward a
// pale tint (0.5 s each), rests on its colour for a second, and pulses again; other blobs
// of the step keep still.
TEST_F(BlobLook, ColourTwinkleWithTheShopOff) {
    SetAbTest([](AbTestConfig& ab) { ab.Shop = false; });
    Build();
    BlobComputer* b = Spawn(2, {-2.5f, 3});
    BlobComputer* other = Spawn(2, {2.5f, 3});
    HoldMerges({b, other}, true);
    t.Frame();
    BlobRenderer* r = RendererOf(b);
    const Color rest = r->Color();
    const Color pale = r->TwinkleColor();
    EXPECT_GT(pale.r + pale.g + pale.b, rest.r + rest.g + rest.b);
    r->SetToTwinkle(true);
    EXPECT_TRUE(r->IsTwinkling());
    auto shown = [&] { return r->Material()->GetColor("_Color"); };
    auto paleness = [&](const Color& c) {
        const float span = (pale.g - rest.g) + (pale.b - rest.b) + (pale.r - rest.r);
        return ((c.r - rest.r) + (c.g - rest.g) + (c.b - rest.b)) / span;
    };
    std::vector<float> seen;
    for (int frame = 0; frame < 60 * 4; ++frame) {
        t.Frame();
        seen.push_back(paleness(shown()));
    }
    auto at = [&](float seconds) { return seen[std::size_t(seconds * 60) - 1]; };
    EXPECT_GT(at(0.45f), 0.9f);            // nearly pale at the end of the first pulse
    EXPECT_LT(at(0.55f), 0.2f);            // and back to the start for the second
    EXPECT_GT(at(1.45f), 0.9f);            // the third
    for (float s : {1.55f, 2.0f, 2.45f}) EXPECT_NEAR(at(s), 0.0f, 1e-4f) << s << " s: resting";
    EXPECT_GT(at(2.75f), 0.3f);            // pulsing again
    EXPECT_EQ(RendererOf(other)->Material()->GetColor("_Color"), rest);
    r->SetToTwinkle(false);
    EXPECT_FALSE(r->IsTwinkling());
    t.Frames(30);
    EXPECT_EQ(shown(), rest);
}

// With the shop switch on the outline turns white and swells to 10 pixels over a second,
// then shrinks back; switched off it is the dark resting rim again.
TEST_F(BlobLook, OutlineTwinkleWithTheShopOn) {
    Build();
    BlobComputer* b = Spawn(2, {0, 3});
    t.Frame();
    BlobRenderer* r = RendererOf(b);
    r->SetToTwinkle(true);
    Outline* o = r->GetOutline();
    EXPECT_EQ(o->OutlineColor(), Color::White());
    t.Frames(59);
    EXPECT_NEAR(o->OutlineWidth(), 10.0f, 0.5f);
    t.Frames(60);
    EXPECT_LT(o->OutlineWidth(), 3.0f);
    r->SetToTwinkle(false);
    t.Frames(90);
    EXPECT_EQ(o->OutlineColor(), Color::Black());
    EXPECT_FLOAT_EQ(o->OutlineWidth(), BlobRenderer::OUTLINE_WIDTH);
}

// A rainbow blob keeps the look its template gave it, whatever the skin.
TEST_F(BlobLook, RainbowBlobKeepsItsLook) {
    Build();
    BlobColorUtility::Instance()->ChangeSkin(BlobColorUtility::FACE_SKIN_ID);
    BlobComputer* rainbow = SpawnRainbow({0, 3});
    t.Frame();
    BlobRenderer* r = RendererOf(rainbow);
    r->UpdateMaterial();
    r->SetToTwinkle(false);
    const SkinnedMeshRenderer* body = r->skinnedMeshRenderer[BlobRenderer::PLAIN_MODEL];
    EXPECT_TRUE(body->GetNode().ActiveSelf());
    EXPECT_FALSE(r->skinnedMeshRenderer[BlobRenderer::FACE_MODEL]->GetNode().ActiveSelf());
    EXPECT_EQ(body->SharedMaterial()->Shader(), "BlobRainbow");
}

}  // namespace
