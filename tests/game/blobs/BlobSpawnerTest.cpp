/*
 * Drives the launcher through simulated pointer and key events and checks what the held and
 * dropped blobs do. The fixture builds a scene with the input, level and game state managers, a
 * camera and the spawner, starts the level and runs frames until a blob is held. Each gesture is
 * injected as platform events and followed by a frame, so that its effect can be read from the
 * spawner or from the field's list of blobs. A held blob is not in that list, which is why an
 * empty list means that nothing was dropped.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "BlobFieldFixture.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PanelManager.h"
#include "engine/ui/UiFactory.h"
#include "framework/InputPanel.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/InputManager.h"
#include "game/blobs/KeyboardInput.h"
#include "game/level/DoorLock.h"
#include "game/level/Finish.h"
#include "game/level/GameStateManager.h"
#include "game/level/MultiplierSpawner.h"
#include "game/services/OriginAdsRect.h"

using blob::Vector2;
using blob::Vector3;
using Hypercasual::Core::LevelManager;

namespace {

// The tube with a launcher over it and a camera it follows, the level playing.
class Launcher : public BlobField {
protected:
    // Pixels per inch, given to the input and used by Slide, so that distances in the tests can be
    // written in inches: 0.05 inch is 5 pixels.
    static constexpr float DPI = 100;
    blob::Input input;
    BlobSpawner* spawner = nullptr;
    LevelManager* levels = nullptr;
    blob::Node* camera = nullptr;

    // Stays null unless BuildLauncher is given lock sizes.
    Finish* gate = nullptr;

    // Builds the whole scene and returns with a blob held. The switches in ab are set before any
    // node is created. Each number in locks becomes one door lock of that size under a Finish
    // node, in the order given. As ab is a plain function pointer, a lambda passed here cannot
    // capture anything.
    void BuildLauncher(void (*ab)(AbTestConfig&) = nullptr, std::initializer_list<int> locks = {}) {
        SetAbTest(ab ? ab : [](AbTestConfig&) {});
        input.Connect(t.app(), DPI);
        blob::Scene& s = t.scene();
        {
            blob::Scene::BuildScope scope(s);
            blob::Canvas* canvas = blob::UiFactory::CreateCanvas(s);
            s.CreateNode("InputPanel", canvas->NodePtr())->AddComponent<Hypercasual::Core::InputPanel>();
            s.CreateNode("InputManager")->AddComponent<InputManager>();
            levels = s.CreateNode("LevelManager")->AddComponent<LevelManager>();
            s.CreateNode("GameStateManager")->AddComponent<GameStateManager>();
            camera = s.CreateNode("Camera");
            camera->SetPosition({0, 30, -30});
            blob::Node* n = s.CreateNode("BlobSpawner");
            n->SetPosition({0, 36, 0});
            spawner = n->AddComponent<BlobSpawner>();
            spawner->blobTemplate = &BlobTemplates::Blob();
            spawner->camera = camera;
            spawner->blobMaxSize = 1;  // every load a step-1 blob, whatever the draw
            if (locks.size() > 0) {
                blob::Node* g = s.CreateNode("Finish");
                gate = g->AddComponent<Finish>();
                for (int size : locks) s.CreateNode("Lock", g)->AddComponent<DoorLock>()->SetSize(size);
            }
        }
        Build();
        levels->StartLevel();
        // Null when the test asked for no locks.
        BlobManager::Instance()->finish = gate;
        t.Frames(40);  // past the first cooldown: a blob is held
    }
    // The managers are reached through static instances, which outlive the fixture object. They
    // are reset here, ahead of the base teardown, so that the next test in the same process does
    // not meet this one's.
    void TearDown() override {
        BlobSpawner::ResetInstance();
        InputManager::ResetInstance();
        LevelManager::ResetInstance();
        GameStateManager::ResetInstance();
        blob::PanelManager::ResetInstance();
        BlobField::TearDown();
    }
    // Injected like a finger: handled at the start of the next frame.
    void Send(blob::PlatformEvent::Type type, Vector2 pixel) {
        blob::PlatformEvent e{type};
        e.pixel = pixel;
        e.pointerId = blob::Input::MOUSE_ID;  // a desk player's mouse
        t.app().InjectEvent(e);
    }
    // The pointer's x in pixels. Slide adds to it, so successive slides build on each other, and
    // Down puts it back to 540, so each gesture starts from the same place.
    float finger = 540;
    void Down() {
        finger = 540;
        Send(blob::PlatformEvent::Type::PointerDown, {finger, 500});
        t.Frame();
    }
    void Slide(float dxInches) {
        finger += dxInches * DPI;
        Send(blob::PlatformEvent::Type::PointerMove, {finger, 500});
        t.Frame();
    }
    // Releases at the pixel the last slide reached, so the lift itself adds no movement.
    void Up() {
        Send(blob::PlatformEvent::Type::PointerUp, {finger, 500});
        t.Frame();
    }
    // A whole gesture, taking three frames. Drag(0) is a tap: it drops the held blob where the
    // launcher stands.
    void Drag(float dxInches) {
        Down();
        Slide(dxInches);
        Up();
    }
    float X() const { return spawner->GetNode().Position().x; }
};

TEST_F(Launcher, ADroppedBlobFallsAwayFromTheLauncher) {
    BuildLauncher();
    ASSERT_NE(spawner->CurrentBlob(), nullptr);
    Drag(0);
    ASSERT_EQ(Blobs().size(), 1u);
    const float start = Blobs()[0]->GetNode().Position().y;
    t.Frames(60);
    EXPECT_LT(Blobs()[0]->GetNode().Position().y, start - 4) << "a dropped blob falls under gravity";
}

TEST_F(Launcher, AStepOneBlobTravelsFiveUnitsPerInchWithinTheRadiusOfTheEnds) {
    BuildLauncher();
    ASSERT_EQ(spawner->CurrentBlob()->Size(), 1);
    ASSERT_NEAR(spawner->CurrentBlob()->Radius(), 1.5915f, 1e-4f);
    Down();
    Slide(0.05f);
    EXPECT_NEAR(X(), 0.25f, 1e-4f);
    Slide(0.1f);
    EXPECT_NEAR(X(), 0.4085f, 1e-4f);
    Slide(-0.5f);
    EXPECT_NEAR(X(), -0.4085f, 1e-4f);
    Up();
    ASSERT_EQ(Blobs().size(), 1u);
    EXPECT_NEAR(Blobs()[0]->GetNode().Position().x, -0.4085f, 0.05f);
}

TEST_F(Launcher, ALiftSoonAfterADropDropsNothingUntilTheCooldownHasLoadedAnotherBlob) {
    BuildLauncher();
    Drag(0);
    ASSERT_EQ(Blobs().size(), 1u);
    EXPECT_EQ(spawner->CurrentBlob(), nullptr);
    // These 15 frames and the three of the next Drag make 18, which is 0.3 s at 60 frames a
    // second.
    t.Frames(15);  // 0.3 s after the drop
    Drag(0);
    EXPECT_EQ(Blobs().size(), 1u);
    t.Frames(15);
    // Loading also waits for the dropped blob to get out of the way, so the frame it happens on is
    // not fixed. The loop gives it up to a second more, and the assertion after it catches a load
    // that did not come.
    for (int i = 0; i < 60 && !spawner->CurrentBlob(); ++i) t.Frame();  // the drop clears the launcher
    ASSERT_NE(spawner->CurrentBlob(), nullptr);
    Drag(0);
    EXPECT_EQ(Blobs().size(), 2u);
    // Three lifts were made, but the one during the cooldown counts in neither counter.
    EXPECT_EQ(spawner->BlobsSpawnCount(), 2);
    EXPECT_EQ(spawner->Level_ShootCount, 2);
}

TEST_F(Launcher, TheNextBlobWaitsForTheLastDropToClearTheLauncherAtMostTwoSeconds) {
    BuildLauncher();
    Drag(0);
    BlobComputer* dropped = Blobs()[0];
    for (BlobParticle* p : dropped->BlobParticles()) p->Rigidbody()->SetIsKinematic(true);  // it hangs there
    // One second in, the hanging blob still blocks the load. The 100 frames after that bring the
    // total to about 2.7 s, past the two-second cap.
    t.Frames(60);
    EXPECT_EQ(spawner->CurrentBlob(), nullptr) << "a blob loaded into the one under the launcher";
    t.Frames(100);
    EXPECT_NE(spawner->CurrentBlob(), nullptr) << "the wait has a cap";
}

TEST_F(Launcher, NothingMovesOrDropsWhileTheLevelIsNotPlayingOrLoadingIsHeld) {
    BuildLauncher();
    levels->SetLevelState(LevelManager::LevelStateType::NotPlaying);
    // While playing, this slide would carry the launcher to its limit, so an x of exactly 0 shows
    // that the input was ignored.
    Drag(0.1f);
    EXPECT_EQ(X(), 0.0f);
    EXPECT_TRUE(Blobs().empty());
    levels->SetLevelState(LevelManager::LevelStateType::Playing);
    spawner->SetCanSpawn(false);
    t.Frame();
    // The held blob is hidden, not given up: CurrentBlob still returns it, and the same call finds
    // it active again once loading is allowed.
    EXPECT_FALSE(spawner->CurrentBlob()->GetNode().ActiveSelf()) << "the held blob hides";
    Drag(0);
    EXPECT_TRUE(Blobs().empty());
    spawner->SetCanSpawn(true);
    t.Frame();
    EXPECT_TRUE(spawner->CurrentBlob()->GetNode().ActiveSelf());
}

// The held blob hides while loading is held (a hand-over, a reshuffle) and comes back on in
// one go. Its ring springs must all be there when it drops: without them the pressure blew
// the ring up across the field, its particles climbed the walls and went over them.
TEST_F(Launcher, AHeldBlobHiddenAndShownAgainDropsWithItsWholeRing) {
    BuildLauncher();
    spawner->SetCanSpawn(false);
    t.Frame();
    spawner->SetCanSpawn(true);
    t.Frame();
    BlobComputer* held = spawner->CurrentBlob();
    ASSERT_TRUE(held && held->GetNode().ActiveSelf());
    int unlinked = 0;
    // Counts the particles whose link to the ring has no physics joint at the moment. This is
    // checked before the drop, so that a missing spring shows up as such and not just as a
    // misshapen ring later.
    for (const BlobParticle* p : held->BlobParticles()) unlinked += p->SpringJoint()->Joint() ? 0 : 1;
    EXPECT_EQ(unlinked, 0) << "ring links without their springs, of " << held->BlobParticles().size();
    Drag(0);
    ASSERT_EQ(Blobs().size(), 1u);
    t.Frames(90);  // falling, then on the floor
    float longest = 0;
    for (const BlobParticle* p : held->BlobParticles())
        longest = std::max(longest, glm::distance(p->Position(), p->NextParticle()->Position()));
    EXPECT_LT(longest, 1.0f) << "a ring link drawn out";
    EXPECT_LT(AreaRatio(held), 1.3f) << "the ring blew up";
}

// The angle follows the slide at 100 degrees per inch: 0.2 inch gives 20. One inch more would make
// 120 and is held at 45, and three inches back is held at -45.
TEST_F(Launcher, TheAlternativeControlTurnsTheAimAHundredDegreesPerInchUpToFortyFive) {
    BuildLauncher([](AbTestConfig& ab) { ab.UseAlternativeControl = true; });
    Down();
    Slide(0.2f);
    EXPECT_NEAR(spawner->currentAngle, 20, 1e-3f);
    EXPECT_EQ(X(), 0.0f) << "the launcher itself stays";
    Slide(1);
    EXPECT_NEAR(spawner->currentAngle, 45, 1e-3f);
    Slide(-3);
    EXPECT_NEAR(spawner->currentAngle, -45, 1e-3f);
    Up();
}

TEST_F(Launcher, ReplacingTheHeldBlobUpgradesOrShrinksItNeverBelowOneAndAnnouncesNothing) {
    BuildLauncher();
    int announced = 0;
    // Added after the first blob was loaded, so the count covers just the replacements below.
    spawner->OnBlobSpawn.Add([&](BlobComputer*) { ++announced; });
    ASSERT_EQ(spawner->CurrentBlob()->Size(), 1);
    spawner->Shrink();
    EXPECT_EQ(spawner->CurrentBlob()->Size(), 1);
    // Adds two steps to the held blob, 1 + 2 = 3. The limit of 1 that the fixture puts on
    // blobMaxSize applies to the draw and does not hold this back.
    spawner->UpgradeSpawnedBlob(2);
    EXPECT_EQ(spawner->CurrentBlob()->Size(), 3);
    spawner->Shrink();
    EXPECT_EQ(spawner->CurrentBlob()->Size(), 2);
    EXPECT_EQ(announced, 0);
    EXPECT_TRUE(Blobs().empty()) << "a put-away blob leaves the field";
}

// Two locks share the largest size, so opening one of them leaves 7 as the goal. With both open
// just the 5 is left, and IsGoalInLast turns true. Once the 5 is open too, no closed lock remains
// and the goal falls back to the first lock, again 5.
TEST_F(Launcher, TheBigBlobGoalIsTheLargestClosedLockOrElseTheFirst) {
    BuildLauncher(nullptr, {5, 7, 7});
    EXPECT_EQ(spawner->GetBigBlobGoal(), 7);
    EXPECT_FALSE(spawner->IsGoalInLast());
    gate->DoorLocks()[1]->SetIsOpened(true);
    EXPECT_FALSE(spawner->IsGoalInLast());
    gate->DoorLocks()[2]->SetIsOpened(true);
    EXPECT_TRUE(spawner->IsGoalInLast());
    gate->DoorLocks()[0]->SetIsOpened(true);
    EXPECT_EQ(spawner->GetBigBlobGoal(), 5);
}

TEST_F(Launcher, AnOpenedSubGoalLockSendsItsBlobFlyingIntoTheLauncher) {
    BuildLauncher();
    const Vector3 lock(3, 10, 0);
    // Raised by hand, so the test needs no Finish or real lock: the spawner gets the size of the
    // blob and the place it flies from.
    DoorLock::OnDoorLockOpen().Raise(4, lock);
    t.Frames(62);  // the routine's first second
    ASSERT_NE(spawner->CurrentBlob(), nullptr);
    EXPECT_EQ(spawner->CurrentBlob()->Size(), 4);
    EXPECT_FALSE(spawner->canDrop);
    EXPECT_FALSE(spawner->CanMove());
    EXPECT_TRUE(GameStateManager::Instance()->IsRVInProgress());
    EXPECT_GT(glm::distance(spawner->CurrentBlob()->GetNode().Position(), spawner->GetNode().Position()), 1.0f);
    Drag(0);
    EXPECT_TRUE(Blobs().empty()) << "no drop during the flight";
    // With the Drag above, this is about 85 frames after the lock opened, in the middle of the
    // flight. The 42 frames further down bring it to about 127, just over two seconds, when the
    // blob has arrived and control is given back.
    t.Frames(20);
    const BlobComputer* flying = spawner->CurrentBlob();
    for (const BlobParticle* p : flying->BlobParticles())
        ASSERT_LT(glm::distance(p->Position(), Vector2(flying->GetNode().Position())), flying->Radius() * 1.3f)
            << "the ring flies whole";
    t.Frames(42);
    EXPECT_TRUE(spawner->canDrop);
    EXPECT_TRUE(spawner->CanMove());
    EXPECT_FALSE(GameStateManager::Instance()->IsRVInProgress());
    EXPECT_LT(glm::distance(spawner->CurrentBlob()->GetNode().Position(), spawner->GetNode().Position()), 1e-3f);
}

TEST_F(Launcher, ATouchHidesThePushVideoAndTheBigBlobRestartsTheGateCount) {
    OriginAdsRect::ResetStatics();
    // Set here as well as through BuildLauncher, because the gate spawner is created before
    // BuildLauncher sets its own switches.
    SetAbTest([](AbTestConfig& ab) { ab.UseMultipliers = true; });
    MultiplierSpawner* gates = nullptr;
    {
        blob::Scene::BuildScope scope(t.scene());
        t.scene().CreateNode("OriginAdsRect")->AddComponent<OriginAdsRect>();
        gates = t.scene().CreateNode("MultiplierSpawner")->AddComponent<MultiplierSpawner>();
    }
    BuildLauncher([](AbTestConfig& ab) { ab.UseMultipliers = true; });
    OriginAdsRect::isPushItemOpen = true;
    Down();
    EXPECT_FALSE(OriginAdsRect::isPushItemOpen);
    Up();
    t.Frames(60);  // the next blob loaded
    // The count has to have moved on from its last mark first, or the equality checked after the
    // big blob arrives would prove nothing.
    ASSERT_GT(gates->spawnCount - gates->lastSpawnCount, 0);
    DoorLock::OnDoorLockOpen().Raise(4, Vector3(3, 10, 0));
    t.Frames(62);
    EXPECT_EQ(gates->spawnCount, gates->lastSpawnCount);
    // The flag is static and would carry over into later tests. A failed assertion above skips
    // this line, so the test also resets it at its start.
    OriginAdsRect::ResetStatics();
}

TEST_F(Launcher, ArrowKeysSlideTheLauncherAndSpaceDropsForAPlayerAtADesk) {
    BuildLauncher();
    t.scene().CreateNode("KeyboardInput")->AddComponent<KeyboardInput>();
    // Only queues the event. Unlike Down, Slide and Up it runs no frame, so the test chooses how
    // long a key stays held.
    auto key = [&](blob::PlatformEvent::Type type, blob::Key k) {
        blob::PlatformEvent e{type};
        e.key = k;
        t.app().InjectEvent(e);
    };
    key(blob::PlatformEvent::Type::KeyDown, blob::Key::Left);
    t.Frames(3);
    EXPECT_LT(X(), -0.2f);
    key(blob::PlatformEvent::Type::KeyUp, blob::Key::Left);
    t.Frames(2);
    // Read after the arrow key is released, so that it can be compared with the place where the
    // blob drops.
    const float x = X();
    key(blob::PlatformEvent::Type::KeyDown, blob::Key::Space);
    t.Frame();
    EXPECT_TRUE(Blobs().empty()) << "the drop comes with the release";
    key(blob::PlatformEvent::Type::KeyUp, blob::Key::Space);
    t.Frame();
    ASSERT_EQ(Blobs().size(), 1u);
    EXPECT_NEAR(Blobs()[0]->GetNode().Position().x, x, 0.05f);
}

}  // namespace
