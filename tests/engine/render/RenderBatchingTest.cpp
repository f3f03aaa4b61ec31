// How the renderer groups objects into draw calls, orders render queues and keeps
// per-object material copies apart.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSamples.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderFixture.h"

namespace blob {
namespace {

class RenderBatching : public test::RenderFixture {
protected:
    MeshRenderer* Quad(Vector3 pos, const MaterialRef& mat, float size = 1) {
        Node* n = t.scene().CreateNode("quad");
        n->SetPosition(pos);
        auto* r = n->AddComponent<MeshRenderer>();
        r->SetSharedMesh(mesh);
        r->SetSharedMaterial(mat);
        n->SetLocalScale(size);
        return r;
    }
    static MaterialRef Unlit(Color c, int queue = 2000) {
        auto m = std::make_shared<Material>("Unlit");
        m->SetMainColor(c);
        m->SetRenderQueue(queue);
        return m;
    }
    MeshRef mesh = Mesh::Quad(1);
};

TEST_F(RenderBatching, ObjectsDifferingOnlyInColourShareOneCall) {
    REQUIRE_GL();
    MakeCamera();
    auto shared = Unlit(Color(1, 0, 0));
    Quad({-1, 0, 0}, shared);
    MeshRenderer* own = Quad({1, 0, 0}, shared);
    own->GetMaterial()->SetMainColor(Color(0, 1, 0));  // its own copy
    Quad({0, 1.5f, 0}, Unlit(Color(0, 0, 1)));          // another material, same look otherwise
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_EQ(renderer->Stats().instances, 3);
    // Each kept its own colour; the shared material did not change.
    EXPECT_GT(At(80 - 40, 120).r, 240);
    EXPECT_GT(At(80 + 40, 120).g, 240);
    EXPECT_LT(At(80 + 40, 120).r, 10);
    EXPECT_GT(At(80, 120 - 60).b, 240);
    EXPECT_EQ(shared->MainColor(), Color(1, 0, 0));

    // A property other than the per-object colours splits the batch.
    own->GetMaterial()->SetFloat("_Glossiness", 0.5f);
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    // A new shared material drops the object's own copy.
    own->SetSharedMaterial(shared);
    EXPECT_FALSE(own->HasOwnMaterial());
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    EXPECT_GT(At(80 + 40, 120).r, 240);
}

TEST_F(RenderBatching, HigherRenderQueuesDrawLaterWhateverTheCreationOrder) {
    REQUIRE_GL();
    MakeCamera();
    Quad({0, 0, 0}, Unlit(Color(0, 0, 1), 3001), 2);  // made first, drawn last
    Quad({0, 0, 0}, Unlit(Color(1, 0, 0), 3000), 2);
    Quad({0, 0, 0}, Unlit(Color(0, 1, 0), 1000), 3);  // drawn first, under both
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 3);
    const auto centre = At(80, 120);
    EXPECT_GT(centre.b, 240);
    EXPECT_LT(centre.r + centre.g, 10);
    EXPECT_GT(At(80, 120 + 50).g, 240);  // only the big green one reaches there
}

TEST_F(RenderBatching, AFullFieldDrawsInAFewCalls) {
    REQUIRE_GL();
    Camera* cam = samples::AddCamera(t.scene(), 30, false, 60, Color::Black());
    auto blobs = samples::AddBlobs(t.scene(), 40, 32, true);
    samples::SampleUi ui(cam, &blobs, 400);
    UiBatch::AddSource(&ui);
    samples::AddSpritesLinesParticles(t.scene());
    Render();
    const RenderStats s = renderer->Stats();
    EXPECT_EQ(s.instances, 40);
    EXPECT_EQ(s.bones, 40 * 33);
    EXPECT_GE(s.uiQuads, 440);
    // Blobs, their outlines, sprites and line, particles, UI.
    EXPECT_LE(s.drawCalls, 5);
    // Outlines are a quality switch.
    RenderQuality q = renderer->Quality();
    q.outlines = false;
    renderer->SetQuality(q);
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, s.drawCalls - 1);
    UiBatch::RemoveSource(&ui);
}

TEST_F(RenderBatching, MoreThanEightSpriteTexturesSplitIntoRuns) {
    REQUIRE_GL();
    MakeCamera();
    for (int i = 0; i < 10; ++i) {
        const std::uint8_t px[4] = {std::uint8_t(25 * i), 255, 0, 255};
        Node* n = t.scene().CreateNode("s");
        n->SetPosition({(float(i % 5) - 2) * 0.7f, float(i / 5) * 0.7f, 0});
        n->AddComponent<SpriteRenderer>()->SetSprite(Sprite::FromTexture(Texture::FromPixels(1, 1, px), 2));
    }
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 2);
    EXPECT_EQ(renderer->Stats().dynamicQuads, 10);
    const auto p = At(80 + 56, 120 - 28);  // the tenth sprite (x = 1.4, y = 0.7), its own colour
    EXPECT_NEAR(p.r, 225, 2);
    EXPECT_GT(p.g, 250);
}

TEST_F(RenderBatching, MissingShaderDrawsMagentaAndCarriesOn) {
    REQUIRE_GL();
    MakeCamera();
    auto m = std::make_shared<Material>("No Such Shader/../../etc");
    Quad({0, 0, 0}, m, 2);
    Render();
    Render();  // logged once, drawn every frame
    const auto p = At(80, 120);
    EXPECT_EQ(p.r, 255);
    EXPECT_EQ(p.g, 0);
    EXPECT_EQ(p.b, 255);
    EXPECT_EQ(ShaderLibrary::FileStem("No Such Shader/../../etc"), "No_Such_Shader_______etc");
}

TEST_F(RenderBatching, OutlineRimHasItsColourAndWidth) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 0));
    auto mat = Unlit(Color(1, 1, 1));
    Node* n = t.scene().CreateNode("disc");
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetSharedMesh(Mesh::SkinnedDisc(16, 2, 0.0f));  // drawn unskinned: a flat disc of radius 1
    r->SetSharedMaterial(mat);
    auto* o = n->AddComponent<Outline>();
    o->SetOutlineColor(Color(1, 0, 0));
    o->SetOutlineWidth(6);
    Render();
    // Radius 1 = 40 px; the rim runs 6 px further out.
    EXPECT_GT(At(80 + 43, 120).r, 240);
    EXPECT_LT(At(80 + 43, 120).g, 10);
    EXPECT_GT(At(80 + 30, 120).g, 240);   // inside: the object itself
    EXPECT_LT(At(80 + 50, 120).r, 10);    // past the rim: background
    o->SetEnabled(false);
    Render();
    EXPECT_LT(At(80 + 43, 120).r, 10);
}

TEST_F(RenderBatching, OutlineAddedBeforeItsRendererStillDrawsAndOutlivesIt) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 0));
    Node* n = t.scene().CreateNode("disc");
    auto* o = n->AddComponent<Outline>();
    o->SetOutlineColor(Color(1, 0, 0));
    o->SetOutlineWidth(6);
    auto* r = n->AddComponent<MeshRenderer>();
    r->SetSharedMesh(Mesh::SkinnedDisc(16, 2, 0.0f));
    r->SetSharedMaterial(Unlit(Color(1, 1, 1)));
    Render();
    EXPECT_GT(At(80 + 43, 120).r, 240);
    t.scene().Destroy(r);  // gone at the end of this frame
    Render();
    Render();
    EXPECT_LT(At(80 + 43, 120).r, 10);
    o->SetEnabled(false);  // its renderer is gone: nothing to reach
    t.scene().Destroy(o);
    Render();
}

}  // namespace
}  // namespace blob
