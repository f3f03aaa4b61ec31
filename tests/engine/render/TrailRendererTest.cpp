#include "engine/render/TrailRenderer.h"

#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/render/DynamicGeometry.h"
#include "support/TestApp.h"

namespace blob {
namespace {

class Trail : public ::testing::Test {
protected:
    Trail() {
        Node* cam = t.scene().CreateNode("cam");
        cam->SetPosition({0, 0, -10});
        camera = cam->AddComponent<Camera>();
        node = t.scene().CreateNode("comet");
        trail = node->AddComponent<TrailRenderer>();
        trail->SetTime(0.5f);
        trail->SetMinVertexDistance(0.1f);
        trail->SetColorGradient(Gradient(Color(1, 0, 0, 1), Color(0, 0, 1, 0)));
    }
    // Moves the node `step` units along x per frame for `frames` frames.
    void Fly(int frames, float step) {
        for (int i = 0; i < frames; ++i) {
            node->SetPosition(node->Position() + Vector3(step, 0, 0));
            t.Frame();
        }
    }
    test::TestApp t;
    Camera* camera = nullptr;
    Node* node = nullptr;
    TrailRenderer* trail = nullptr;
};

TEST_F(Trail, DropsPointsAsTheNodeMovesAndForgetsThemWithAge) {
    Fly(10, 0.05f);  // 0.5 units: a point every other frame
    EXPECT_NEAR(double(trail->PointCount()), 5.0, 1.0);
    DynamicGeometry g;
    trail->BuildGeometry(g, *camera);
    ASSERT_GE(g.Vertices().size(), 4u);
    // The ribbon starts at the node in the gradient's first colour and fades toward its end.
    const DynamicVertex& head = g.Vertices().front();
    const DynamicVertex& tail = g.Vertices().back();
    EXPECT_NEAR(head.position[0], node->Position().x, 1e-4);
    EXPECT_EQ(head.color[0], 255);
    EXPECT_LT(tail.color[3], head.color[3]);
    EXPECT_GT(tail.color[2], head.color[2]);
    Fly(40, 0.0f);  // resting: the old points age out and only the node's own spot is left
    EXPECT_LE(trail->PointCount(), 1u);
    g.Clear();
    trail->BuildGeometry(g, *camera);
    EXPECT_TRUE(g.Vertices().empty());
    // A fast, long flight keeps only the ring's worth of points.
    Fly(300, 1.0f);
    EXPECT_LE(trail->PointCount(), TrailRenderer::MAX_POINTS);
    EXPECT_GT(trail->PointCount(), 20u);
}

}  // namespace
}  // namespace blob
