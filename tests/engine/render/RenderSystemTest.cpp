/*
 * Renders one unlit quad through the whole pipeline and reads pixels back to see the mesh and the
 * camera's clear colour.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "RenderFixture.h"

namespace blob {
namespace {

using test::RenderFixture;

class RenderSystemTest : public RenderFixture {};

TEST_F(RenderSystemTest, ClearsToCameraBackgroundAndDrawsAMesh) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 1));
    Node* n = t.scene().CreateNode("quad");
    auto* mr = n->AddComponent<MeshRenderer>();
    mr->SetSharedMesh(Mesh::Quad(2));
    auto mat = std::make_shared<Material>("Unlit");
    mat->SetMainColor(Color(1, 0, 0));
    mr->SetSharedMaterial(mat);
    Render();
    EXPECT_EQ(renderer->Stats().drawCalls, 1);
    // Half height 3 on 240 px gives 40 px per unit, so the quad covers x 40..120, y 80..160.
    const auto centre = At(80, 120), corner = At(2, 2);
    EXPECT_GT(centre.r, 240);
    EXPECT_LT(centre.b, 10);
    EXPECT_GT(corner.b, 240);
}

}  // namespace
}  // namespace blob
