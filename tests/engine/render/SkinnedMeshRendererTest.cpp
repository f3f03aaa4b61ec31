#include "engine/render/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Material.h"
#include "RenderFixture.h"

namespace blob {
namespace {

class SkinnedMesh : public test::RenderFixture {
protected:
    SkinnedMeshRenderer* Disc(int bones) {
        Node* n = t.scene().CreateNode("disc");
        auto* r = n->AddComponent<SkinnedMeshRenderer>();
        r->SetSharedMesh(Mesh::SkinnedDisc(bones, 3, 0.0f));
        auto m = std::make_shared<Material>("Unlit");
        m->SetMainColor(Color(1, 1, 0));
        r->SetSharedMaterial(m);
        r->SetBones(SkinnedMeshRenderer::CreateBoneNodes(n, *r->SharedMesh()));
        return r;
    }
};

TEST(SkinnedDiscMesh, WeightsSumToOneAndBonesSitOnTheRim) {
    auto mesh = Mesh::SkinnedDisc(20);
    ASSERT_EQ(mesh->bindPoses.size(), 21u);  // 20 ring bones and the centre
    for (const BoneWeight& w : mesh->boneWeights) {
        EXPECT_NEAR(w.weight[0] + w.weight[1] + w.weight[2] + w.weight[3], 1.0f, 1e-5);
        for (auto i : w.index) EXPECT_LT(i, 21);
    }
    const Vector3 bone5 = Vector3(glm::inverse(mesh->bindPoses[5])[3]);
    EXPECT_NEAR(bone5.x, std::cos(2 * PI * 5 / 20), 1e-5);
    EXPECT_NEAR(bone5.y, std::sin(2 * PI * 5 / 20), 1e-5);
}

TEST_F(SkinnedMesh, MovingBoneNodesBendsTheMesh) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 0));
    SkinnedMeshRenderer* r = Disc(16);
    Render();
    // At bind pose: a disc of radius 1 (40 px) round the centre.
    EXPECT_GT(At(80 + 35, 120).g, 200);
    EXPECT_LT(At(80 + 60, 120).g, 10);
    // Pull the rim bone on +x out to 1.8 units; the rim follows it there.
    r->Bones()[0]->SetLocalPosition({1.8f, 0, 0});
    // Move the whole blob by its node: bones are children, so the mesh follows.
    Render();
    EXPECT_GT(At(80 + 65, 120).g, 200);
    EXPECT_LT(At(80 - 60, 120).g, 10);
    r->GetNode().SetPosition({-1, 0, 0});
    Render();
    EXPECT_GT(At(80 - 60, 120).g, 200);
    EXPECT_EQ(renderer->Stats().bones, 17);
}

TEST_F(SkinnedMesh, AMissingBoneKeepsItsBindPose) {
    REQUIRE_GL();
    MakeCamera(true, 3, Color(0, 0, 0));
    SkinnedMeshRenderer* r = Disc(16);
    std::vector<Node*> bones = r->Bones();
    bones[0] = nullptr;
    bones.resize(10);  // fewer bones than bind poses
    r->SetBones(bones);
    Render();
    EXPECT_GT(At(80 + 35, 120).g, 200);
    EXPECT_GT(At(80 - 35, 120).g, 200);
}

}  // namespace
}  // namespace blob
