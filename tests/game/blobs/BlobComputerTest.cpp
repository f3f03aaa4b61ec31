/*
 * Runs soft-body blobs, rings of particles joined by springs, through building, merging,
 * shrinking, pushes and settling, and compares them with values worked out by hand. The BlobField
 * fixture builds the scene and spawns the blobs. Build comes first in each test, then blobs are
 * spawned, either held or active, and t.Frame() moves physics and blob upkeep on together. Changes
 * in particle count are spread over frames, so several tests count frames exactly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/blobs/BlobFieldFixture.h"

using namespace blob;

namespace {

// Plain average over the particles, which matches the blob's own motion because they share its
// mass equally. The ring must not be empty, or this divides by zero.
Vector2 MeanVelocity(const BlobComputer* b) {
    Vector2 v(0);
    for (const BlobParticle* p : b->BlobParticles()) v += p->Rigidbody()->Velocity();
    return v / static_cast<float>(b->BlobParticles().size());
}

// Width over height of the box around the particle centres.
float Aspect(const BlobComputer* b) {
    // The corners start far outside the scene the wrong way round, so the first particle replaces
    // both. The result is 1 for a round blob and above 1 for a flattened one.
    Vector2 lo(1e9f), hi(-1e9f);
    for (const BlobParticle* p : b->BlobParticles()) {
        lo = glm::min(lo, p->Position());
        hi = glm::max(hi, p->Position());
    }
    return (hi.x - lo.x) / (hi.y - lo.y);
}

}  // namespace

// ---------------------------------------------------------------- building and scaling

TEST_F(BlobField, AHeldStepOneBlobIsAClockwiseRingOnItsRestCircleThatRidesWithItsParent) {
    Build();
    Node* holder = t.scene().CreateNode("holder");
    holder->SetPosition({1, 10, 0});
    BlobComputer* b = SpawnHeld(1, {1, 10}, holder);

    ASSERT_EQ(b->BlobParticles().size(), 20u);
    EXPECT_TRUE(RingIsWhole(b));
    // A step-one blob has perimeter 10 and mass 1. That gives a radius of 10 / (2 * PI) = 1.5915,
    // a spring length of 10 / 20 = 0.5 and 1 / 20 = 0.05 of mass per particle.
    EXPECT_NEAR(b->Radius(), 1.5915f, 1e-4f);
    for (const BlobParticle* p : b->BlobParticles()) {
        EXPECT_NEAR(glm::distance(p->Position(), Vector2(1, 10)), 1.5915f, 1e-3f);
        EXPECT_NEAR(p->SpringJoint()->Distance(), 0.5f, 1e-6f);
        EXPECT_NEAR(p->Rigidbody()->Mass(), 0.05f, 1e-6f);
        EXPECT_TRUE(p->Rigidbody()->IsKinematic());
        EXPECT_FALSE(p->Collider2D()->Enabled());
    }
    // Particle 0 on top, the next one to its right: clockwise, so the signed area is negative.
    EXPECT_NEAR(b->BlobParticles()[0]->Position().x, 1, 1e-4f);
    EXPECT_GT(b->BlobParticles()[1]->Position().x, 1);
    EXPECT_LT(b->Area(), 0);
    EXPECT_EQ(b->LabelText(), "2");
    EXPECT_EQ(b->GetNode().Name(), "Blob 2");
    EXPECT_TRUE(Blobs().empty());

    // While held, the particles are kinematic and follow the parent, so moving the holder carries
    // the whole ring along.
    holder->SetPosition({-2, 12, 0});
    t.Frames(2);
    EXPECT_NEAR(b->AveragePosition().x, -2, 1e-3f);
    EXPECT_NEAR(b->AveragePosition().y, 12, 1e-3f);

    // Activation enters the blob in the lists, by size with step 1 at index 0, and takes its
    // container off the holder. The holder then moves away to show that the ring stays behind and
    // falls.
    b->Activate();
    EXPECT_EQ(Blobs(), std::vector<BlobComputer*>{b});
    EXPECT_EQ(Handler().SortedBlobs()[0], std::vector<BlobComputer*>{b});
    EXPECT_EQ(b->Container()->Parent(), nullptr);
    EXPECT_TRUE(b->CanMerge() && b->CanConnect() && b->IsActive());
    holder->SetPosition({4, 12, 0});
    t.Frames(10);
    for (const BlobParticle* p : b->BlobParticles()) {
        EXPECT_FALSE(p->Rigidbody()->IsKinematic());
        EXPECT_TRUE(p->Collider2D()->Enabled());
    }
    EXPECT_NEAR(b->AveragePosition().x, -2, 0.05f);  // no longer follows the holder
    EXPECT_LT(b->AveragePosition().y, 12);           // falls
}

TEST_F(BlobField, TheSizeStepSetsCountPerimeterRadiusMassAndPressure) {
    Build();
    struct Row {
        int step, count;
        float perimeter, radius, mass, pressure;
    };
    // Mass is 1.2^(step - 1), perimeter 10 times the square root of that, pressure 10 times the
    // mass, and the count is twice the perimeter, cut to a whole number. Step 5 has mass 1.2^4 =
    // 2.0736, perimeter 10 * 1.44 = 14.4 and 28 particles from 28.8.
    const Row rows[] = {
        {1, 20, 10, 1.5915f, 1, 10},
        {2, 21, 10.9545f, 1.7435f, 1.2f, 12},
        {5, 28, 14.4f, 2.2918f, 2.0736f, 20.736f},
        {10, 45, 22.7152f, 3.6152f, 5.1598f, 51.598f},
        {11, 49, 24.8832f, 3.9603f, 6.1917f, 61.917f},
    };
    BlobComputer* b = SpawnHeld(1, {0, 10});
    b->startPressure = 10;  // the template's own pressure is tuned; the rule is the same
    for (const Row& r : rows) {
        SCOPED_TRACE(r.step);
        b->SetSize(r.step);
        b->InitParameters();
        EXPECT_EQ(b->CurrentCount(), r.count);
        EXPECT_NEAR(b->Perimeter(), r.perimeter, 1e-3f);
        EXPECT_NEAR(b->Radius(), r.radius, 1e-4f);
        EXPECT_NEAR(b->Mass(), r.mass, 1e-3f);
        EXPECT_NEAR(b->Pressure(), r.pressure, 1e-2f);
    }
}

TEST_F(BlobField, MeasuringARingGivesItsCentreAreaOutlineAndInwardNormals) {
    Build();
    BlobComputer* b = SpawnHeld(1, {3, 10});
    t.Frame();
    const float r = b->Radius(), n = 20;
    EXPECT_NEAR(b->AveragePosition().x, 3, 1e-4f);
    EXPECT_NEAR(b->AveragePosition().y, 10, 1e-4f);
    // The area of a regular polygon with n corners, negative because the ring runs clockwise. For
    // radius 1.5915 and 20 corners it is about -7.83, slightly less in size than the circle.
    EXPECT_NEAR(b->Area(), -0.5f * n * r * r * std::sin(2 * PI / n), 1e-3f);
    // Along the particles moved outward by the renderer's offset (against the inward normals).
    const float out = -b->normalOffset;
    EXPECT_NEAR(b->RealPerimeter(), 2 * n * (r + out) * std::sin(PI / n), 1e-3f);
    for (const BlobParticle* p : b->BlobParticles()) {
        const Vector2 out = p->Position() - b->AveragePosition();
        EXPECT_LT(glm::dot(p->ScaledNormal(), out), 0);
        // The normal is not of unit length: it is as long as the line between a particle's two
        // neighbours, 2r sin(2 * PI / n), written here with the double angle split up.
        EXPECT_NEAR(glm::length(p->ScaledNormal()), 2 * 2 * r * std::sin(PI / n) * std::cos(PI / n), 1e-3f);
    }
}

// ---------------------------------------------------------------- trimming and rescaling

TEST_F(BlobField, TwoMergedStepOneBlobsShedNineteenParticlesOneAFrameAndRescaleEachTime) {
    Build();
    BlobComputer* keep = Spawn(1, {-1.8f, 10});
    BlobComputer* other = Spawn(1, {1.8f, 10});
    // Counting clockwise from the top of 20, particle 5 is the rightmost and 15 the leftmost, so
    // these two face each other across the gap between the blobs.
    BlobParticle* p = keep->BlobParticles()[5];
    BlobParticle* q = other->BlobParticles()[15];
    // Both neighbours are read before the merge, because it relinks them. The path then goes from
    // p to q, round the other ring to qp, and back into the first at pn, which keeps one clockwise
    // loop.
    BlobParticle* pn = p->NextParticle();
    BlobParticle* qp = q->PreviousParticle();
    keep->MergeBlobs(p, q);

    ASSERT_EQ(keep->BlobParticles().size(), 40u);
    EXPECT_EQ(keep->Size(), 2);
    EXPECT_EQ(keep->CurrentCount(), 21);
    EXPECT_TRUE(other->BlobParticles().empty());
    EXPECT_TRUE(RingIsWhole(keep));
    EXPECT_EQ(p->NextParticle(), q);
    EXPECT_EQ(qp->NextParticle(), pn);
    for (int frame = 1; frame <= 19; ++frame) {
        // The merged blob needs 21 particles and has 40, so 19 frames remove one each. Rest length
        // and mass are shared out again every time: at 39 particles 0.281 and 0.0308, at 21
        // particles 0.522 and 0.0571. Without that the outline would shrink and the blob grow
        // lighter with each loss.
        t.Frame();
        const std::size_t n = keep->BlobParticles().size();
        ASSERT_EQ(n, 40u - frame);
        ASSERT_TRUE(RingIsWhole(keep));
        for (const BlobParticle* particle : keep->BlobParticles()) {
            ASSERT_NEAR(particle->SpringJoint()->Distance(), 10.9545f / n, 1e-4f);
            ASSERT_NEAR(particle->Rigidbody()->Mass(), 1.2f / n, 1e-5f);
        }
    }
    // Extra frames show that shedding stops at the target count.
    t.Frames(5);
    EXPECT_EQ(keep->BlobParticles().size(), 21u);
    EXPECT_LT(keep->Area(), 0);  // the joined ring kept the clockwise turn
    EXPECT_NEAR(AreaRatio(keep), 1, 0.15f);
}

TEST_F(BlobField, ARecordRebuildsTheBlobWhichShedsItsSurplus) {
    Build();
    BlobInfo record;
    record.size = 5;
    for (int i = 0; i < 33; ++i) {
        // Sine for x and cosine for y start at the top and go clockwise, the same order as a ring
        // the blob builds itself.
        const float a = 2 * PI * i / 33;
        record.positions.push_back(Vector3(std::sin(a), std::cos(a), 0) * 2.4f + Vector3(0, 6, 0));
    }
    auto* b = ObjectPool::Get().Spawn<BlobComputer>(BlobTemplates::Blob(), Vector3(0), Quaternion(1, 0, 0, 0));
    b->CreateFromBlobInfo(record);
    ASSERT_EQ(b->BlobParticles().size(), 33u);
    EXPECT_TRUE(b->BlobParticles()[0]->Rigidbody()->IsKinematic());
    EXPECT_FALSE(b->BlobParticles()[0]->Collider2D()->Enabled());
    EXPECT_EQ(b->GetNode().Name(), "Blob 32");
    b->CustomStart();
    ASSERT_EQ(b->BlobParticles().size(), 33u);  // not built again
    EXPECT_NEAR(b->AveragePosition().y, 6, 1e-3f);
    b->Activate();
    EXPECT_TRUE(RingIsWhole(b));
    for (int frame = 1; frame <= 5; ++frame) {
        t.Frame();
        EXPECT_EQ(b->BlobParticles().size(), 33u - frame);
    }
    // Step 5 needs 28 particles, so 33 - 28 = 5 frames use up the surplus and the sixth removes
    // nothing.
    t.Frame();
    EXPECT_EQ(b->BlobParticles().size(), 28u);

    // Saving walks the ring from particle 0.
    const BlobInfo saved = b->GetBlobInfo();
    EXPECT_EQ(saved.size, 5);
    const auto ring = Ring(b);
    ASSERT_EQ(saved.positions.size(), ring.size());
    for (std::size_t i = 0; i < ring.size(); ++i) EXPECT_NEAR(saved.positions[i].x, ring[i]->Position().x, 1e-4f);
}

// ---------------------------------------------------------------- shrinking, pushes, speed

TEST_F(BlobField, ShrinkLowersTheStepKeepsTheLabelAndLocksMergingButAStepOneBlobGoes) {
    Build();
    BlobComputer* big = Spawn(5, {0, 20});
    big->Disconnect();  // a connect cooldown is pending...
    big->Shrink();      // ...and is lost here
    EXPECT_EQ(big->Size(), 4);
    EXPECT_EQ(big->LabelText(), "32");
    EXPECT_EQ(big->GetNode().Name(), "Blob 32");
    EXPECT_FALSE(big->CanMerge());
    // 28 frames fall just short of half a second and 32 just past it, which brackets the merge
    // lock. Meanwhile step 4 asks for 26 particles.
    t.Frames(28);
    EXPECT_FALSE(big->CanMerge());
    EXPECT_EQ(big->BlobParticles().size(), 26u);  // 28 -> 26, one a frame
    t.Frames(4);
    EXPECT_TRUE(big->CanMerge());
    // Long after its normal length the first connect cooldown has still not ended, because Shrink
    // dropped it. It takes a new Disconnect to start another that runs out.
    t.Frames(60);
    EXPECT_FALSE(big->CanConnect());
    big->Disconnect();
    t.Frames(32);
    EXPECT_TRUE(big->CanConnect());

    BlobComputer* small = Spawn(1, {0, 30});
    const std::size_t parked = ObjectPool::Get().ParkedCount(BlobTemplates::Particle());
    small->Shrink();
    EXPECT_EQ(Blobs(), std::vector<BlobComputer*>{big});
    EXPECT_FALSE(small->GetNode().ActiveSelf());
    EXPECT_TRUE(small->BlobParticles().empty());
    // The 20 particles go back to the pool one by one, and the container returns under the blob's
    // node, so the pair can be lent out again together.
    EXPECT_EQ(ObjectPool::Get().ParkedCount(BlobTemplates::Particle()), parked + 20);
    EXPECT_EQ(small->Container()->Parent(), small->NodePtr());
    // The pool lends it out again; its creator sets it up as new.
    EXPECT_EQ(Spawn(2, {0, 34}), small);
    EXPECT_EQ(small->BlobParticles().size(), 21u);
    EXPECT_TRUE(RingIsWhole(small));
}

TEST_F(BlobField, ATimedPushPushesEveryFrameOfItsTimeFromTheFirstAndStopsOnShrink) {
    Build();
    // Gravity would change the mean velocity as well and hide the pushes being counted.
    PhysicsWorld2D::Get().SetGravity({0, 0});
    BlobComputer* b = Spawn(2, {0, 20});
    // Without drag and speed limit the ring's own forces leave its mean velocity alone,
    // so every change of it is a push.
    b->maxVelocity = 1e6f;
    for (BlobParticle* p : b->BlobParticles()) p->Rigidbody()->SetDrag(0);
    t.Frames(3);
    const float kick = 0.001f;
    // The impulse goes to every particle in full, so one push adds kick / particle mass to the
    // mean velocity. With 1.2 / 21 = 0.0571 per particle that is about 0.0175.
    const float perPush = kick / b->BlobParticles()[0]->Rigidbody()->Mass();
    auto pushesSince = [&](Vector2 before) { return (MeanVelocity(b).x - before.x) / perPush; };

    Vector2 before = MeanVelocity(b);
    b->AddForce({kick, 0}, ForceMode2D::Impulse, 0.5f);
    EXPECT_NEAR(pushesSince(before), 1, 0.05f);  // at once
    // One push at once and one in each of the following 29 frames make 30 for the half second.
    for (int frame = 1; frame < 30; ++frame) {
        before = MeanVelocity(b);
        t.Frame();
        ASSERT_NEAR(pushesSince(before), 1, 0.05f) << "frame " << frame;
    }
    t.Frame();  // the half second ends about here
    for (int frame = 0; frame < 10; ++frame) {
        before = MeanVelocity(b);
        t.Frame();
        EXPECT_NEAR(pushesSince(before), 0, 0.05f);
    }

    b->AddForce({kick, 0}, ForceMode2D::Impulse, 0.5f);
    t.Frames(3);
    b->Shrink();
    t.Frames(2);  // the surplus particle goes
    // Shrinking to step 1 leaves 20 particles of 0.05 each, so the size of one push is worked out
    // again before checking that none arrives.
    const float perPushNow = kick / b->BlobParticles()[0]->Rigidbody()->Mass();
    for (int frame = 0; frame < 5; ++frame) {
        before = MeanVelocity(b);
        t.Frame();
        EXPECT_NEAR((MeanVelocity(b).x - before.x) / perPushNow, 0, 0.05f);
    }
}

TEST_F(BlobField, ThePressureStepClampsAFastParticleToTheSpeedLimitInItsDirection) {
    Build();
    BlobComputer* b = Spawn(1, {0, 10});
    t.Frames(2);
    Rigidbody2D* fast = b->BlobParticles()[3]->Rigidbody();
    Rigidbody2D* slow = b->BlobParticles()[9]->Rigidbody();
    // Speed 50 in a 3:4 direction: the clamp has to shorten the vector and keep x / y at 0.75. The
    // slow particle, at speed 0.5, must come through unchanged. Calling ApplyPressure directly
    // keeps a physics step from altering either velocity first.
    fast->SetVelocity({30, 40});
    slow->SetVelocity({0.3f, -0.4f});
    b->ApplyPressure();
    EXPECT_NEAR(glm::length(fast->Velocity()), b->maxVelocity, 1e-4f);
    EXPECT_NEAR(fast->Velocity().x / fast->Velocity().y, 0.75f, 1e-5f);
    EXPECT_NEAR(slow->Velocity().x, 0.3f, 1e-6f);
}

// ---------------------------------------------------------------- holding the shape

TEST_F(BlobField, ADroppedStepOneBlobSquashesWobblesBackAndKeepsItsArea) {
    SoftBodySceneOptions o;
    o.tubeHeight = 16;
    Build(o);
    BlobComputer* b = Spawn(1, {0, 6});
    float squash = 1, worstArea = 1;
    int landed = -1;
    bool overshot = false;
    for (int frame = 0; frame < 180; ++frame) {
        t.Frame();
        const float aspect = Aspect(b);
        const float area = AreaRatio(b);
        // Keeps the largest deviation in either direction, so that swelling and collapsing both
        // count.
        if (std::abs(area - 1) > std::abs(worstArea - 1)) worstArea = area;
        if (aspect > squash) {
            squash = aspect;
            landed = frame;
        }
        // A narrow shape counts as a wobble only after the blob has once been wider than tall, so
        // a stretch earlier in the fall is not mistaken for the rebound.
        if (landed >= 0 && aspect < 0.99f) overshot = true;
    }
    EXPECT_GT(squash, 1.1f) << "no visible squash on landing";
    EXPECT_TRUE(overshot) << "no wobble back past round";
    EXPECT_NEAR(worstArea, 1, 0.15f);
    EXPECT_NEAR(Aspect(b), 1, 0.06f);
    EXPECT_NEAR(AreaRatio(b), 1, 0.15f);
    EXPECT_LT(glm::length(MeanVelocity(b)), 0.2f);
}

TEST_F(BlobField, AStackOfThirtyBlobsNeitherCollapsesNorTunnelsNorExplodes) {
    SoftBodySceneOptions o;
    o.tubeHeight = 140;
    o.merging = false;  // keep all thirty
    Build(o);
    std::vector<BlobComputer*> blobs;
    float y = 2.3f;
    for (int i = 0; i < 30; ++i) {
        // Two columns, sizes 1, 2, 3 in turn. The largest has a rest radius of 12 / (2 * PI) =
        // 1.91, so a sideways gap of 4.6 and rows 4.2 apart let the blobs start without touching.
        blobs.push_back(Spawn(1 + (i * 7) % 3, {i % 2 ? 2.3f : -2.3f, y}));
        if (i % 2) y += 4.2f;
    }
    // After fifteen rows y is 2.3 + 15 * 4.2 = 65.3, one row above the highest blob spawned, so a
    // pile that bursts upward would pass it.
    const float top = y;
    for (int frame = 1; frame <= 360; ++frame) {
        t.Frame();
        // Checked twice a second, twelve times over the run, because looking at every particle and
        // ring pair is costly.
        if (frame % 30) continue;
        SCOPED_TRACE(frame);
        for (const BlobComputer* b : blobs) {
            ASSERT_NEAR(AreaRatio(b), 1, 0.15f);
            for (const BlobParticle* p : b->BlobParticles()) {
                const Vector2 at = p->Position();
                ASSERT_GT(at.y, 0) << "through the floor";
                ASSERT_LT(std::abs(at.x), o.tubeHalfWidth) << "through a wall";
            }
        }
        ASSERT_TRUE(NoRingInsideAnother(blobs));
    }
    float speed = 0, highest = 0;
    int particles = 0;
    for (const BlobComputer* b : blobs) {
        highest = std::max(highest, b->AveragePosition().y);
        for (const BlobParticle* p : b->BlobParticles()) {
            speed += glm::dot(p->Rigidbody()->Velocity(), p->Rigidbody()->Velocity());
            ++particles;
        }
    }
    // Root mean square speed over the particles of all thirty blobs, so a few fast ones weigh more
    // than in a plain average.
    EXPECT_LT(std::sqrt(speed / particles), 1.0f) << "the pile keeps shaking";
    EXPECT_LT(highest, top);
}
