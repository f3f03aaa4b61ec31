// Material properties reach the shaders: every property a shader has is set per draw
// (from the material or its default), and the shaders in assets/shaders read theirs.
#include "engine/render/Shader.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "RenderFixture.h"

namespace blob {
namespace {

class ShaderProperties : public test::RenderFixture {
protected:
    MeshRenderer* Quad(Vector3 pos, const MaterialRef& mat) {
        Node* n = t.scene().CreateNode("quad");
        n->SetPosition(pos);
        auto* r = n->AddComponent<MeshRenderer>();
        r->SetSharedMesh(Mesh::Quad(1.5f));
        r->SetSharedMaterial(mat);
        return r;
    }
};

// A material without _Glossiness draws the same whether or not a glossy one went first.
TEST_F(ShaderProperties, AMissingPropertyTakesItsDefaultNotThePreviousMaterialsValue) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 0));
    Node* sun = t.scene().CreateNode("sun");  // straight at the quads, so a highlight shows
    sun->AddComponent<Light>();
    auto plain = std::make_shared<Material>("Standard");
    plain->SetMainColor(Color(0.2f, 0.2f, 0.2f));
    plain->SetRenderQueue(2001);
    Quad({0.9f, 0, 0}, plain);
    Render();
    const auto alone = At(80 + 36, 120);
    auto glossy = std::make_shared<Material>("Standard");
    glossy->SetMainColor(Color(0.2f, 0.2f, 0.2f));
    glossy->SetFloat("_Glossiness", 1.0f);
    Quad({-0.9f, 0, 0}, glossy);  // queue 2000: drawn first
    Render();
    EXPECT_GT(At(80 - 36, 120).g, alone.g + 60);  // the glossy one shines
    EXPECT_NEAR(At(80 + 36, 120).g, alone.g, 2);  // the plain one does not take its shine
}

TEST_F(ShaderProperties, GradientSpritesRunFromTheirTopColourToTheirBottomColour) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 0));
    auto mat = std::make_shared<Material>("SpriteGradient");
    mat->SetRenderQueue(3000);
    mat->SetColor("_TopColor", Color(1, 0, 0));
    mat->SetColor("_BottomColor", Color(0, 0, 1));
    Node* n = t.scene().CreateNode("background");
    auto* s = n->AddComponent<SpriteRenderer>();
    auto sprite = std::make_shared<Sprite>();
    sprite->size = {4, 6};  // the whole 160 x 240 view
    s->SetSprite(sprite);
    s->SetSharedMaterial(mat);
    Render();
    const auto top = At(80, 2), middle = At(80, 120), bottom = At(80, 237);
    EXPECT_GT(top.r, 245);
    EXPECT_LT(top.b, 10);
    EXPECT_GT(bottom.b, 245);
    EXPECT_LT(bottom.r, 10);
    EXPECT_NEAR(middle.r, 128, 6);
    EXPECT_NEAR(middle.b, 128, 6);
}

}  // namespace
}  // namespace blob
