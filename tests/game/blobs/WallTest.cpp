#include <gtest/gtest.h>

#include <algorithm>

#include "game/blobs/BlobConnection.h"
#include "game/blobs/BlobFieldFixture.h"

using namespace blob;

namespace {

class StickyWall : public BlobField {
protected:
    void SetUp() override {
        BlobField::SetUp();
        SoftBodySceneOptions o;
        o.tubeHeight = 20;
        Build(o);
        leftWall = t.scene().Find("LeftWall");
    }
    // A step-1 blob resting in the left corner, pressed against the wall.
    BlobComputer* PressedBlob() {
        BlobComputer* b = Spawn(1, {-options.tubeHalfWidth + 1.85f, 2});
        b->AddForce({-60, 0}, ForceMode2D::Force, 10);
        return b;
    }
    static int Stuck(const BlobComputer* b) {
        return static_cast<int>(std::count_if(b->BlobParticles().begin(), b->BlobParticles().end(),
                                              [](const BlobParticle* p) { return p->IsConnected(); }));
    }
    Node* leftWall = nullptr;
};

}  // namespace

TEST_F(StickyWall, APressedTwentyParticleBlobHasAtMostFourStuckEachOnASpringToTheContactPoint) {
    BlobComputer* b = PressedBlob();
    int most = 0;
    for (int frame = 0; frame < 120; ++frame) {
        t.Frame();
        most = std::max(most, Stuck(b));
        ASSERT_LE(Stuck(b), 4);
        ASSERT_EQ(static_cast<int>(b->ConnectedParticles().size()), Stuck(b));
    }
    EXPECT_EQ(most, 4);  // floor(0.15 x 20) + 1: the limit is asked before each one sticks
    EXPECT_FALSE(b->CanConnect());
    for (const BlobParticle* p : b->ConnectedParticles()) {
        // The tube's walls have no body: the spring holds to the world point of the contact.
        EXPECT_EQ(p->connectionSpringJoint->ConnectedBody(), nullptr);
        EXPECT_TRUE(p->connectionSpringJoint->Enabled());
        EXPECT_NEAR(p->connectionSpringJoint->ConnectedAnchor().x, -options.tubeHalfWidth, 0.02f);
        // Held near it: the soft spring lets the blob sag a little under its weight.
        EXPECT_LT(glm::distance(p->Position(), p->connectionSpringJoint->ConnectedAnchor()), p->connectionColliderRadius + 0.4f);
        EXPECT_FLOAT_EQ(p->Collider2D()->Radius(), p->connectionColliderRadius);
        ASSERT_NE(p->BlobConnection(), nullptr);
        EXPECT_EQ(p->BlobConnection()->Target(), leftWall);
        EXPECT_EQ(p->BlobConnection()->Particle(), p);
    }
}

TEST_F(StickyWall, AMergeTearsTheBlobLooseAndNothingSticksForHalfASecond) {
    BlobComputer* b = PressedBlob();
    BlobComputer* other = Spawn(1, {b->AveragePosition().x + 3.7f, 2});
    t.Frames(60);
    ASSERT_GT(Stuck(b), 0);
    std::vector<BlobParticle*> wereStuck = b->ConnectedParticles();

    // Joined where the two rings face each other.
    auto nearest = [](BlobComputer* of, Vector2 to) {
        return *std::min_element(of->BlobParticles().begin(), of->BlobParticles().end(), [&](auto* x, auto* y) {
            return glm::distance(x->Position(), to) < glm::distance(y->Position(), to);
        });
    };
    b->MergeBlobs(nearest(b, other->AveragePosition()), nearest(other, b->AveragePosition()));
    EXPECT_EQ(Stuck(b), 0);
    EXPECT_TRUE(b->ConnectedParticles().empty());
    for (const BlobParticle* p : wereStuck) {
        EXPECT_EQ(p->BlobConnection(), nullptr);
        EXPECT_FALSE(p->connectionSpringJoint->Enabled());
        EXPECT_FLOAT_EQ(p->Collider2D()->Radius(), p->InitRadius());
    }
    b->AddForce({-120, 0}, ForceMode2D::Force, 10);  // still pressed against the wall
    for (int frame = 0; frame < 29; ++frame) {
        t.Frame();
        ASSERT_EQ(Stuck(b), 0) << "frame " << frame;
    }
    t.Frames(12);
    EXPECT_GT(Stuck(b), 0);
}

// A stuck particle that goes (trimmed away, the pool lending it to another blob) leaves its
// blob's stuck list with it: the list never holds a particle the blob no longer has.
TEST_F(StickyWall, AStuckParticleThatIsTrimmedLeavesTheStuckList) {
    BlobComputer* b = PressedBlob();
    t.Frames(120);
    ASSERT_EQ(b->ConnectedParticles().size(), 4u);
    BlobParticle* stuck = b->ConnectedParticles()[0];
    b->RemoveParticle(stuck);  // what the trimming does when its pick is a stuck particle
    EXPECT_FALSE(stuck->IsConnected());
    EXPECT_EQ(static_cast<int>(b->ConnectedParticles().size()), Stuck(b));
    EXPECT_EQ(std::count(b->ConnectedParticles().begin(), b->ConnectedParticles().end(), stuck), 0);

    BlobComputer* other = Spawn(1, {2, 8});
    ASSERT_EQ(std::count(other->BlobParticles().begin(), other->BlobParticles().end(), stuck), 1);
    t.Frames(30);
    for (const BlobParticle* p : b->ConnectedParticles()) {
        EXPECT_EQ(p->BlobComputer(), b);
        EXPECT_TRUE(p->IsConnected());
    }
}
