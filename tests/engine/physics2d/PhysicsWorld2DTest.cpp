/*
 * Runs small scenes through the 2D physics components and checks the results that game code relies
 * on. Ball and Floor build nodes with bodies and colliders, and Steps moves the world on directly,
 * without running app frames. Results are then read from the components, their nodes or, in a few
 * places, the Box2D objects behind them. The world belongs to the scene of the test's own app,
 * while the layer table is shared and must be reset around each test. Most expected values can be
 * worked out by hand from mass, force and time.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Time.h"
#include "engine/physics2d/BoxCollider2D.h"
#include "engine/physics2d/CircleCollider2D.h"
#include "engine/physics2d/PhysicsLayers2D.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "engine/physics2d/Rigidbody2D.h"
#include "engine/physics2d/SpringJoint2D.h"
#include "support/TestApp.h"

namespace blob {
namespace {

class Physics2D : public ::testing::Test {
protected:
    // Layer names and ignored pairs are static state and would leak from one test into the next.
    // Resetting on both sides also protects tests outside this fixture.
    void SetUp() override { PhysicsLayers2D::Reset(); }
    void TearDown() override { PhysicsLayers2D::Reset(); }

    test::TestApp t;
    PhysicsWorld2D& world() { return PhysicsWorld2D::Get(); }

    Rigidbody2D* Ball(Vector2 at, float radius = 0.5f, Node* parent = nullptr) {
        Node* n = t.scene().CreateNode("ball", parent);
        n->SetPosition({at.x, at.y, 0});
        auto* rb = n->AddComponent<Rigidbody2D>();
        n->AddComponent<CircleCollider2D>()->SetRadius(radius);
        return rb;
    }
    // Has no Rigidbody2D, so it stays where it is put. The box is 1 high and centred on y, which
    // places its top at y + 0.5.
    BoxCollider2D* Floor(float y = 0, float width = 20) {
        Node* n = t.scene().CreateNode("floor");
        n->SetPosition({0, y, 0});
        auto* box = n->AddComponent<BoxCollider2D>();
        box->SetSize({width, 1});
        return box;
    }
    // Sixty steps make one second of simulated time.
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world().Simulate(1.0f / 60.0f);
    }
};

TEST_F(Physics2D, DynamicBodyFallsAndWritesItsNodeWhileKinematicBodyRidesWithItsParent) {
    Rigidbody2D* free = Ball({0, 10});
    free->SetGravityScale(2);
    Node* holder = t.scene().CreateNode("holder");
    Rigidbody2D* held = Ball({5, 10}, 0.5f, holder);
    // Gravity must not move this one; its place comes from the node, which rides on the holder.
    held->SetIsKinematic(true);
    Steps(30);  // half a second
    // y = 10 - 0.5 * (2 * 9.81) * 0.5^2, up to the integrator's first-order error
    EXPECT_NEAR(free->GetNode().Position().y, 10 - 0.5f * 19.62f * 0.25f, 0.1f);
    EXPECT_FLOAT_EQ(free->GetNode().Position().y, free->Position().y);

    holder->SetPosition({-3, 4, 0});
    // The body takes over the new place of its node in a step. Moving the holder by (-3, 4) turns
    // (5, 10) into (2, 14).
    Steps(1);
    EXPECT_NEAR(held->Position().x, 2, 1e-5f);
    EXPECT_NEAR(held->Position().y, 14, 1e-5f);
}

TEST_F(Physics2D, ABodyWritesItsTurnToItsNodeAtAnyAngleUnderAMovedParent) {
    world().SetGravity({0, 0});
    Node* moved = t.scene().CreateNode("moved");
    moved->SetPosition({3, -2, 1});
    for (float degrees : {0.0f, 45.0f, 90.0f, 179.5f, -179.5f, -90.0f, -30.0f}) {
        SCOPED_TRACE(degrees);
        // The cast gives both list elements the type Node*; a bare nullptr would leave the loop
        // without a common type.
        for (Node* parent : {static_cast<Node*>(nullptr), moved}) {
            Rigidbody2D* b = Ball({1, 2}, 0.5f, parent);
            b->SetRotation(degrees);
            b->SetPosition({1.5f, 2.5f});
            Steps(1);
            // Compares the turned x axis instead of the angle, so 179.5 and -179.5 need no special
            // handling where angles wrap round.
            const Vector3 x = b->GetNode().Rotation() * Vector3(1, 0, 0);
            EXPECT_NEAR(x.x, std::cos(degrees * DEG2RAD), 1e-4f);
            EXPECT_NEAR(x.y, std::sin(degrees * DEG2RAD), 1e-4f);
            EXPECT_NEAR(b->GetNode().Position().x, 1.5f, 1e-5f);
            EXPECT_NEAR(b->GetNode().Position().y, 2.5f, 1e-5f);
            EXPECT_NEAR(b->GetNode().Position().z, 0, 1e-5f);  // depth is the node's own
            // The next ball starts at the same spot, and one left behind would overlap it and push
            // it away.
            t.scene().DestroyImmediate(&b->GetNode());
        }
    }
}

TEST_F(Physics2D, ContactsGoThroughTheLayerFilterAndPointFromTheOtherBody) {
    const int ground = PhysicsLayers2D::NameToLayer("Ground");
    BoxCollider2D* floor = Floor();
    floor->GetNode().SetLayer(ground);
    // The collider was added before the layer was changed, so its filter has to be brought up to
    // date by hand.
    floor->RefreshFilter();
    // The ball's lowest point is at 0.7 and the floor's top at 0.5, so it lands well within the
    // second that follows.
    Rigidbody2D* ball = Ball({0, 1.2f});
    Steps(60);
    std::vector<ContactPoint2D> contacts;
    ContactFilter2D onlyGround;
    // The mask has one bit per layer number, so several layers are combined with a bitwise or.
    onlyGround.SetLayerMask(1u << ground);
    ASSERT_GE(ball->GetContacts(onlyGround, contacts), 1);
    EXPECT_EQ(contacts[0].otherCollider, floor);
    EXPECT_EQ(contacts[0].otherRigidbody, nullptr);
    // The normal points from the other collider towards the one that asks: up for the ball resting
    // on the floor, and down when the floor asks further below.
    EXPECT_NEAR(contacts[0].normal.y, 1, 1e-4f);
    EXPECT_NEAR(contacts[0].point.y, 0.5f, 0.02f);

    ContactFilter2D onlyDefault;
    onlyDefault.SetLayerMask(1u << PhysicsLayers2D::DEFAULT);
    EXPECT_EQ(ball->GetContacts(onlyDefault, contacts), 0);
    // The floor's own query sees the ball, with the normal turned round.
    ASSERT_GE(floor->GetContacts(ContactFilter2D::NoFilter(), contacts), 1);
    EXPECT_EQ(contacts[0].otherRigidbody, ball);
    EXPECT_NEAR(contacts[0].normal.y, -1, 1e-4f);
}

TEST_F(Physics2D, IgnoredLayerPairsPassThroughEachOther) {
    const int a = PhysicsLayers2D::NameToLayer("A");
    BoxCollider2D* floor = Floor();
    floor->GetNode().SetLayer(a);
    floor->RefreshFilter();
    PhysicsLayers2D::IgnoreLayerCollision(a, PhysicsLayers2D::DEFAULT);
    Rigidbody2D* ball = Ball({0, 2});
    Steps(60);
    // One second of free fall is about 4.9, so a ball that passes through ends near -2.9; one that
    // landed would rest at about 1.
    EXPECT_LT(ball->Position().y, -2);
}

TEST_F(Physics2D, TriggerEnterIsRaisedAfterTheStepAndMayChangeBodies) {
    BoxCollider2D* zone = Floor(0, 4);
    zone->SetIsTrigger(true);
    Rigidbody2D* ball = Ball({0, 2});
    int enters = 0;
    bool insideStep = true;
    zone->OnTriggerEnter2D.Add([&](Collider2D* other) {
        ++enters;
        // Box2D does not allow fixtures to be created or destroyed while its world is locked, so
        // the event has to wait until the step is over.
        insideStep = world().IsLocked();
        EXPECT_EQ(other->AttachedRigidbody(), ball);
        // Changing a body here is safe: nothing of the step is running any more.
        other->AttachedRigidbody()->SetVelocity({0, 0});
        // Turning the collider off removes its fixture, which the test checks at the end. It also
        // means that the ball cannot enter the zone a second time as it falls on.
        other->SetEnabled(false);
    });
    Steps(60);
    EXPECT_EQ(enters, 1);
    EXPECT_FALSE(insideStep);
    EXPECT_EQ(ball->GetComponent<CircleCollider2D>()->Fixture(), nullptr);
}

TEST_F(Physics2D, SpringJointHoldsItsDistanceAndFollowsMassChanges) {
    world().SetGravity({0, 0});
    Rigidbody2D* a = Ball({0, 0}, 0.2f);
    Rigidbody2D* b = Ball({0.8f, 0}, 0.2f);
    a->SetMass(0.05f);
    b->SetMass(0.05f);
    auto* spring = a->GetNode().AddComponent<SpringJoint2D>();
    spring->SetFrequency(5);
    spring->SetDampingRatio(0.5f);
    spring->SetDistance(0.5f);
    spring->SetConnectedBody(b);
    // Two seconds at a finer step, time enough for the swinging to die down before the distance is
    // measured.
    for (int i = 0; i < 240; ++i) world().Simulate(1.0f / 120.0f);
    EXPECT_NEAR(glm::distance(a->Position(), b->Position()), 0.5f, 0.01f);

    // Heavier bodies keep the same frequency: the stiffness follows the masses.
    a->SetMass(5);
    b->SetMass(5);
    // Pulled apart again so that the spring has work to do. If the stiffness still fitted the old
    // masses, 100 times smaller, the frequency would drop tenfold to 0.5 Hz and the bodies would
    // still be swinging after two seconds.
    b->SetPosition({0.8f, 0});
    for (int i = 0; i < 240; ++i) world().Simulate(1.0f / 120.0f);
    EXPECT_NEAR(glm::distance(a->Position(), b->Position()), 0.5f, 0.01f);

    // Without a connected body the spring holds to a world point.
    spring->SetConnectedBody(nullptr);
    spring->SetConnectedAnchor({0, 3});
    // The other body no longer takes part: the spring must carry the first one up to 0.5 from the
    // point (0, 3), a longer way that gets four seconds.
    for (int i = 0; i < 480; ++i) world().Simulate(1.0f / 120.0f);
    EXPECT_NEAR(glm::distance(a->Position(), Vector2(0, 3)), 0.5f, 0.02f);
}

// A tree of bodies switched on at once turns each child on in order, so a spring may come on
// before the body it is tied to (a blob's ring shown again): it must hold all the same.
TEST_F(Physics2D, ASpringThatComesOnBeforeItsConnectedBodyHoldsOnceBothAreOn) {
    world().SetGravity({0, 0});
    Node* tree = t.scene().CreateNode("tree");
    // Switched off before the bodies are added, so that everything comes on in the single call
    // further down.
    tree->SetActive(false);
    Rigidbody2D* a = Ball({0, 0}, 0.2f, tree);
    Rigidbody2D* b = Ball({2, 0}, 0.2f, tree);
    auto* spring = a->GetNode().AddComponent<SpringJoint2D>();
    spring->SetFrequency(5);
    spring->SetDampingRatio(0.5f);
    spring->SetDistance(0.5f);
    spring->SetConnectedBody(b);
    tree->SetActive(true);
    // The joint must exist at once and not only after the first step.
    EXPECT_NE(spring->Joint(), nullptr);
    Steps(120);
    EXPECT_NEAR(glm::distance(a->Position(), b->Position()), 0.5f, 0.02f);

    // Off and on again while linked: still one joint, still holding.
    b->GetNode().SetActive(false);
    b->GetNode().SetActive(true);
    // Stretched again, since the distance left over from the first run would pass without a
    // working joint.
    b->SetPosition({2, 0});
    Steps(120);
    EXPECT_NEAR(glm::distance(a->Position(), b->Position()), 0.5f, 0.02f);
}

// A rigid link (frequency 0) takes every new length, shorter or longer, and so does a
// spring that turns rigid after its length changed.
TEST_F(Physics2D, RigidSpringTakesEveryNewLength) {
    struct Case {
        float frequencyBefore, from, to;
    };
    // The first three links are rigid from the start, one growing and two shrinking. The last
    // begins as a 5 Hz spring and turns rigid only after its length has changed, so the rigid link
    // must take the new length and not the one it was made with.
    for (const Case c : {Case{0, 2, 1}, Case{0, 1, 2.5f}, Case{0, 2, 0.4f}, Case{5, 2, 1}}) {
        SCOPED_TRACE(testing::Message() << c.frequencyBefore << " Hz, " << c.from << " -> " << c.to);
        world().SetGravity({0, 0});
        Rigidbody2D* a = Ball({0, 0}, 0.1f);
        Rigidbody2D* b = Ball({c.from, 0}, 0.1f);
        auto* s = a->GetNode().AddComponent<SpringJoint2D>();
        s->SetFrequency(c.frequencyBefore);
        s->SetDistance(c.from);
        s->SetConnectedBody(b);
        Steps(10);
        s->SetDistance(c.to);
        // Must come after SetDistance, as this order is what the last case is about.
        if (c.frequencyBefore > 0) s->SetFrequency(0);
        Steps(120);
        EXPECT_NEAR(glm::distance(a->Position(), b->Position()), c.to, 0.02f);
        // Both bodies go before the next case, which places its own at the same spots.
        t.scene().DestroyImmediate(&a->GetNode());
        t.scene().DestroyImmediate(&b->GetNode());
    }
}

// The library derives a body's mass from its fixtures on some changes, and ours carry no
// density: whatever is changed, the body keeps the mass it was given.
TEST_F(Physics2D, BodyKeepsItsMassThroughEveryChangeThatRecomputesIt) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*change)(Rigidbody2D*);
    };
    const Case cases[] = {
        {"freeze rotation", [](Rigidbody2D* rb) { rb->SetFreezeRotation(true); }},
        {"freeze and free again", [](Rigidbody2D* rb) { rb->SetFreezeRotation(true); rb->SetFreezeRotation(false); }},
        {"kinematic and back", [](Rigidbody2D* rb) { rb->SetIsKinematic(true); rb->SetIsKinematic(false); }},
        {"collider off", [](Rigidbody2D* rb) { rb->GetComponent<CircleCollider2D>()->SetEnabled(false); }},
        {"collider resized", [](Rigidbody2D* rb) { rb->GetComponent<CircleCollider2D>()->SetRadius(0.4f); }},
    };
    world().SetGravity({0, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D* ball = Ball({0, 0}, 0.2f);
        ball->SetMass(0.05f);
        c.change(ball);
        EXPECT_FLOAT_EQ(ball->Body()->GetMass(), 0.05f);
        // Checks the mass by its effect as well as by the stored number: the speed gained is 1 /
        // 0.05 = 20.
        ball->AddForce({1, 0}, ForceMode2D::Impulse);
        EXPECT_NEAR(ball->Velocity().x, 20.0f, 1e-3f);  // impulse 1 on mass 0.05
        t.scene().DestroyImmediate(&ball->GetNode());
    }
}

TEST_F(Physics2D, ASpringBetweenTwoKinematicBodiesHoldsNothingAndBreaksNothing) {
    Rigidbody2D* a = Ball({0, 0}, 0.2f);
    Rigidbody2D* b = Ball({0.8f, 0}, 0.2f);
    a->SetIsKinematic(true);
    b->SetIsKinematic(true);
    auto* spring = a->GetNode().AddComponent<SpringJoint2D>();
    // Kinematic bodies act as if infinitely heavy, so there is no finite mass from which to work
    // out a stiffness. A high frequency makes a bad result show up quickly.
    spring->SetFrequency(180);
    spring->SetDistance(0.5f);
    spring->SetConnectedBody(b);
    Steps(3);
    // Exact comparison on purpose: the bodies may not drift at all, and a NaN from the spring
    // would fail here too.
    EXPECT_EQ(a->Position(), Vector2(0, 0));
    EXPECT_EQ(b->Position(), Vector2(0.8f, 0));
    b->SetIsKinematic(false);  // let go: now it pulls
    Steps(60);
    EXPECT_NEAR(glm::distance(a->Position(), b->Position()), 0.5f, 0.05f);
}

TEST_F(Physics2D, RotatedBoxOverlapFindsOnlyWhatTheRotatedBoxCovers) {
    world().SetGravity({0, 0});
    Rigidbody2D* onDiagonal = Ball({2, 2}, 0.2f);
    Ball({2, -2}, 0.2f);
    world().Simulate(1.0f / 60.0f);
    // Has room for more than the expected hit, so a wrong second one would be counted and not
    // hidden by the limit.
    Collider2D* found[4] = {};
    // A long thin box along the diagonal y = x.
    const int n = world().OverlapBox({0, 0}, {6, 0.2f}, 45, ContactFilter2D::NoFilter(), found, 4);
    // The ball at (2, 2) is about 2.83 from the centre, within the box's half length of 3. The
    // ball at (2, -2) lies across the thin side, and without the turn the box misses both.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(found[0]->AttachedRigidbody(), onDiagonal);
    EXPECT_EQ(world().OverlapBox({0, 0}, {6, 0.2f}, 0, ContactFilter2D::NoFilter(), found, 4), 0);
    EXPECT_EQ(world().OverlapBox({0, 0}, {9, 9}, 0, ContactFilter2D::NoFilter(), found, 1), 1);  // capped
}

TEST_F(Physics2D, WithAutomaticSimulationOffOnlySimulateMovesBodies) {
    Rigidbody2D* ball = Ball({0, 10});
    world().SetAutoSimulation(true);
    t.Frames(5);
    // Taken after frames with automatic simulation on, as the level at which the ball must hang
    // still once it is off.
    const float afterAuto = ball->Position().y;
    EXPECT_LT(afterAuto, 10);
    world().SetAutoSimulation(false);
    t.Frames(5);
    EXPECT_FLOAT_EQ(ball->Position().y, afterAuto);
    world().Simulate(0.02f);
    EXPECT_LT(ball->Position().y, afterAuto);
}

TEST_F(Physics2D, ImpulseChangesVelocityAtOnceForceWaitsForTheStep) {
    world().SetGravity({0, 0});
    Rigidbody2D* ball = Ball({0, 0});
    ball->SetMass(2);
    ball->AddForce({4, 0}, ForceMode2D::Impulse);
    // No step has run yet: the impulse alone gives 4 / 2 = 2.
    EXPECT_NEAR(ball->Velocity().x, 2, 1e-5f);
    ball->AddForce({0, 4});
    EXPECT_NEAR(ball->Velocity().y, 0, 1e-6f);
    world().Simulate(0.5f);
    // A force of 4 on mass 2 for half a second adds 4 / 2 * 0.5 = 1.
    EXPECT_NEAR(ball->Velocity().y, 4.0f / 2 * 0.5f, 1e-4f);
    world().Simulate(0.5f);  // forces do not carry over
    EXPECT_NEAR(ball->Velocity().y, 1.0f, 1e-4f);
}

TEST_F(Physics2D, DestroyingTheWorldBeforeItsBodiesIsSafe) {
    Rigidbody2D* ball = Ball({0, 0});
    auto* spring = ball->GetNode().AddComponent<SpringJoint2D>();
    // With no connected body the spring is tied to the world itself, so its joint has to go when
    // the world does.
    spring->SetConnectedAnchor({0, 1});
    Steps(2);
    // The world lives on a node with this name. A Box2D world frees its bodies and joints when it
    // is destroyed, so both components must let go of their pointers, as the next checks show.
    t.scene().DestroyImmediate(t.scene().Find("Physics2D"));
    EXPECT_EQ(ball->Body(), nullptr);
    EXPECT_EQ(spring->Joint(), nullptr);
    // The ball's components are torn down with no world left, so they must not try to remove a
    // body or joint from it.
    t.scene().DestroyImmediate(&ball->GetNode());
}

}  // namespace
}  // namespace blob
