/*
 * Builds small node trees and checks world poses, conversions between world and local space,
 * changes of parent and lookups by name or component. The expected positions are worked out by
 * hand from scale, then rotation, then translation at each level. Several tests ask, change
 * something and ask again, so that a value kept from the first question would show up as wrong.
 */
#include <gtest/gtest.h>

#include "support/TestApp.h"

namespace blob {
namespace {

void ExpectNear(const Vector3& a, const Vector3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(NodeTransform, WorldPoseFollowsParentsAndConversionsInvertEachOther) {
    test::TestApp t;
    Node* a = t.scene().CreateNode("a");
    Node* b = t.scene().CreateNode("b", a);
    a->SetLocalPosition({1, 0, 0});
    a->SetLocalRotation(EulerDegrees(0, 0, 90));
    a->SetLocalScale(2);
    b->SetLocalPosition({1, 0, 0});
    // The local (1, 0, 0) is doubled to (2, 0, 0), turned by 90 degrees to (0, 2, 0) and then
    // moved by a's (1, 0, 0).
    ExpectNear(b->Position(), {1, 2, 0});
    ExpectNear(a->InverseTransformPoint(b->Position()), {1, 0, 0});
    ExpectNear(b->EulerAngles(), {0, 0, 90});
    a->SetLocalPosition({0, 0, 0});  // children see the change at once
    ExpectNear(b->Position(), {0, 2, 0});
    b->SetPosition({5, 5, 0});
    ExpectNear(b->Position(), {5, 5, 0});
    // Both at once, under a turned and scaled parent, land where the two setters put them.
    Node* c = t.scene().CreateNode("c", b);
    b->SetLocalRotation(EulerDegrees(0, 0, 30));
    // The parent's world turn is 90 + 30 = 120 degrees, so the local turn has to come out as -75.
    c->SetPositionAndRotation({-2, 7, 1}, EulerDegrees(0, 0, 45));
    ExpectNear(c->Position(), {-2, 7, 1});
    ExpectNear(c->EulerAngles(), {0, 0, 45});
    const Vector3 local = c->LocalPosition();
    c->SetPosition({-2, 7, 1});
    c->SetRotation(EulerDegrees(0, 0, 45));
    ExpectNear(c->LocalPosition(), local);
}

// The inverse a node keeps between asks must go stale with any change above it.
TEST(NodeTransform, WorldToLocalFollowsChangesAboveTheNode) {
    test::TestApp t;
    Node* g = t.scene().CreateNode("g");
    Node* p = t.scene().CreateNode("p", g);
    Node* q = t.scene().CreateNode("q");
    p->SetLocalPosition({1, 2, 0});
    // Asking once before any change gives the node an inverse to keep, which the later steps must
    // make stale.
    ExpectNear(p->InverseTransformPoint({1, 2, 0}), {0, 0, 0});
    g->SetLocalRotation(EulerDegrees(0, 0, 90));  // a grandparent turns
    ExpectNear(p->InverseTransformPoint(p->Position()), {0, 0, 0});
    // p now stands at (-2, 1, 0); the way from there to the origin is (2, -1, 0), which turned
    // back by 90 degrees is (-1, -2, 0).
    ExpectNear(p->InverseTransformPoint({0, 0, 0}), -Vector3(1, 2, 0));
    q->SetPosition({10, 0, 0});
    p->SetParent(q, false);  // a new parent
    // Passing false keeps the local (1, 2, 0), now added to q's (10, 0, 0) without g's turn.
    ExpectNear(p->Position(), {11, 2, 0});
    ExpectNear(p->InverseTransformPoint({11, 2, 0}), {0, 0, 0});
    p->SetLocalScale(2);  // its own scale
    // The point lies 2 to the right of p, which is 1 in units of its new scale.
    ExpectNear(p->InverseTransformPoint({13, 2, 0}), {1, 0, 0});
}

TEST(NodeTransform, ReparentingKeepsTheWorldPoseByDefault) {
    test::TestApp t;
    Node* p = t.scene().CreateNode("p");
    p->SetPosition({3, 4, 0});
    Node* c = t.scene().CreateNode("c");
    c->SetPosition({1, 1, 0});
    c->SetParent(p);
    ExpectNear(c->Position(), {1, 1, 0});
    // (1, 1) - (3, 4) = (-2, -3). With false below, that local value stays and becomes the world
    // position.
    ExpectNear(c->LocalPosition(), {-2, -3, 0});
    c->SetParent(nullptr, false);
    ExpectNear(c->Position(), {-2, -3, 0});
}

TEST(NodeTransform, FindByNameAndComponentIncludingInactiveOnRequest) {
    struct Marker : Component {};
    test::TestApp t;
    Node* root = t.scene().CreateNode("root");
    Node* hidden = t.scene().CreateNode("hidden", root);
    Node* leaf = t.scene().CreateNode("leaf", hidden);
    leaf->AddComponent<Marker>();
    hidden->SetActive(false);
    EXPECT_EQ(root->Find("hidden/leaf"), leaf);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
    EXPECT_NE(root->GetComponentInChildren<Marker>(true), nullptr);
    EXPECT_EQ(t.scene().Find("leaf"), nullptr);
    EXPECT_EQ(t.scene().Find("leaf", true), leaf);
    EXPECT_FALSE(leaf->ActiveInHierarchy());
    // Hiding a parent leaves the child's own flag set.
    EXPECT_TRUE(leaf->ActiveSelf());
}

}  // namespace
}  // namespace blob
