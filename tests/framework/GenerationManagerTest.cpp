// The general combination: DefaultProvider, DefaultGenerator, GenerationManager and its modifiers.
#include "framework/GenerationManager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "framework/AmountGenerationModifier.h"
#include "framework/CountBasedCollectorModifier.h"
#include "framework/DefaultProvider.h"
#include "framework/DestructionGenerationManagerModifier.h"
#include "framework/DistanceBasedCollectorModifier.h"
#include "framework/EndlessGenerationManagerModifier.h"
#include "framework/FinishObjectGenerationManagerModifier.h"
#include "framework/LevelInfo.h"
#include "framework/LevelManager.h"
#include "framework/PieceTemplates.h"
#include "framework/StartObjectGenerationManagerModifier.h"
#include "framework/TargetManager.h"
#include "support/TestApp.h"

namespace {

using namespace blob;
using namespace Hypercasual::Core;
using test::Piece;
using test::WorldOf;

// The provider and the modifiers keep plain pointers to the pieces, so the prefabs are members
// that last as long as the test. Pieces run downwards: an A begun at y 0 ends at -10 and has its
// root at -1.
class GenerationManagerTest : public ::testing::Test {
protected:
    // A run object at `at` with provider, generator and manager; `extra` adds modifiers
    // inside the same build, so they wake with the manager.
    template <class Extra>
    GenerationManager* MakeRun(std::vector<const Prefab*> pieces, Vector3 at, Extra&& extra) {
        // Components wake when the scope closes, which is after `extra` has run and the piece list
        // is filled.
        Scene::BuildScope scope(t.scene());
        run = t.scene().CreateNode("run");
        run->SetPosition(at);
        provider = run->AddComponent<DefaultProvider>();
        provider->pieces = std::move(pieces);
        generator = run->AddComponent<DefaultGenerator>();
        auto* m = run->AddComponent<GenerationManager>();
        extra(run);
        return m;
    }
    GenerationManager* MakeRun(std::vector<const Prefab*> pieces, Vector3 at = Vector3(0)) {
        return MakeRun(std::move(pieces), at, [](Node*) {});
    }
    // Gives the modifiers that follow a target a node to measure from. Tests move the returned
    // node to simulate progress along the run.
    Node* MakeTarget(Vector3 at) {
        Node* n = t.scene().CreateNode("player");
        n->SetPosition(at);
        t.scene().CreateNode("targets")->AddComponent<TargetManager>()->_target = n;
        return n;
    }
    // Joins the names in the collector's order, oldest first, so a whole run can be compared as a
    // string such as "SAAF".
    std::string Names(GenerationManager* m) {
        std::string out;
        for (Node* n : m->GetGeneratedObjects()) out += n->Name();
        return out;
    }

    test::TestApp t;
    Node* run = nullptr;
    DefaultProvider* provider = nullptr;
    DefaultGenerator* generator = nullptr;
    Prefab A = Piece("A", 10), B = Piece("B", 10), C = Piece("C", 10), D = Piece("D", 10);
    // Flat has no length and no anchors, so adding it never moves the end of the run.
    Prefab Start = Piece("S", 2), Finish = Piece("F", 2), Flat = Piece("Z", 0, Vector3(0), false);
};

TEST_F(GenerationManagerTest, PiecesStartAtTheGeneratorJoinEndToStartAndTheEndPointFollows) {
    GenerationManager* m = MakeRun({&A}, {1, 2, 0});
    EXPECT_NE(t.scene().Find("[Root] run"), nullptr);
    EXPECT_NE(t.scene().Find("[End Point] run"), nullptr);
    Node* first = m->Generate();
    Node* second = m->Generate();
    EXPECT_EQ(WorldOf(first, "Beginning"), Vector3(1, 2, 0));
    EXPECT_EQ(WorldOf(second, "Beginning"), WorldOf(first, "Ending"));
    EXPECT_EQ(first->Parent(), m->Root());
    EXPECT_EQ(m->EndPoint(), second->Find("Ending"));

    // Read before ClearLast, since the anchor goes away with its piece.
    const Vector3 lastEnd = WorldOf(second, "Ending");
    m->ClearLast();
    t.Frame();
    // The end point was an anchor inside the removed piece, so the manager falls back to its own
    // node and puts it where that anchor was. The run goes on from y -18 and leaves a gap; it does
    // not return to the first piece's end at -8.
    EXPECT_EQ(m->EndPoint()->Name(), "[End Point] run");
    EXPECT_EQ(m->EndPoint()->Position(), lastEnd);
    Node* third = m->Generate();
    EXPECT_EQ(WorldOf(third, "Beginning"), lastEnd) << "the chain goes on from the stand-in end point";
}

TEST_F(GenerationManagerTest, ProviderUsesEveryPieceOnceThenOnlyTheOlderHalfAndReplaysAfterReset) {
    GenerationManager* m = MakeRun({&A, &B, &C, &D});
    std::string seq;
    for (int i = 0; i < 40; ++i) seq += m->Generate()->Name();
    // The first four draws are a permutation of the four pieces, whatever the seed.
    EXPECT_EQ(std::set<char>(seq.begin(), seq.begin() + 4).size(), 4u);
    for (std::size_t i = 4; i < seq.size(); ++i) {
        // With four pieces the older half is the two used longest ago, so neither of the last two
        // draws can come up again.
        EXPECT_NE(seq[i], seq[i - 1]) << i;
        EXPECT_NE(seq[i], seq[i - 2]) << i;
    }
    provider->ResetState();
    std::string replay;
    // Drawn straight from the provider, without placing anything: the sequence depends on the
    // provider's own state and not on the generated pieces.
    for (int i = 0; i < 40; ++i) replay += provider->Provide()->name;
    EXPECT_EQ(replay, seq);
}

TEST_F(GenerationManagerTest, KeepSameLevelsSeedsWithTheLevelAndALevelChangeForgetsTheChoices) {
    auto sequence = [&](DefaultProvider* p) {
        // Initialising before the draws makes every sequence start from the seed and not from
        // wherever an earlier sequence stopped.
        p->Initialize();
        std::string s;
        for (int i = 0; i < 12; ++i) s += p->Provide()->name;
        return s;
    };
    auto* manager = t.scene().CreateNode("level")->AddComponent<LevelManager>();
    manager->SetLevel(7);
    // The parent decides where the level number comes from: a provider with no LevelInfo above it
    // uses the level manager, one below a LevelInfo uses that level.
    auto make = [&](Node* parent) {
        auto* p = t.scene().CreateNode("p", parent)->AddComponent<DefaultProvider>();
        p->pieces = {&A, &B, &C, &D};
        p->KeepSameLevels = true;
        return p;
    };
    DefaultProvider* plain = make(nullptr);
    Node* levelSeven = t.scene().CreateNode("instance");
    levelSeven->AddComponent<LevelInfo>()->SetLevel(7);
    Node* levelEight = t.scene().CreateNode("instance8");
    levelEight->AddComponent<LevelInfo>()->SetLevel(8);
    const std::string seven = sequence(plain);
    EXPECT_EQ(sequence(make(levelSeven)), seven) << "the enclosing level instance gives the same seed";
    // The level manager still says 7 here, so the different sequence shows that the enclosing
    // instance takes precedence.
    EXPECT_NE(sequence(make(levelEight)), seven);

    // The draws above filled the provider's records. The level change empties them without any
    // call to the provider.
    EXPECT_FALSE(plain->map.empty());
    manager->SetLevel(8);
    EXPECT_TRUE(plain->map.empty());
    EXPECT_TRUE(plain->occurrency.empty());
}

TEST_F(GenerationManagerTest, AmountModifierFillsOnStartClearsOnCompleteAndRefillsOnInit) {
    auto* levels = t.scene().CreateNode("level")->AddComponent<LevelManager>();
    GenerationManager* m = MakeRun({&A}, Vector3(0), [](Node* n) { n->AddComponent<AmountGenerationModifier>()->NumberOfTemplates = 3; });
    // Setting this after the run has been built is early enough, because the modifier fills on the
    // first frame and not when it wakes.
    m->_finishTemplate = &Finish;
    t.Frame();
    EXPECT_EQ(Names(m), "AAAF");
    levels->CompleteLevel();
    t.Frame();
    EXPECT_EQ(Names(m), "AAAF") << "a fresh run";
    // The names alone could not tell a new run from the old one. A run chained onto the old one
    // would begin at y -32, after three pieces of 10 and a finish of 2.
    EXPECT_EQ(WorldOf(m->GetGeneratedObjects()[0], "Beginning"), Vector3(0)) << "placed from the generator again";

    t.scene().Destroy(run);
    t.Frame();
    EXPECT_EQ(t.scene().Find("A"), nullptr) << "destroying the modifier clears the run";
}

TEST_F(GenerationManagerTest, AmountModifierInsideALevelInstanceFillsOnlyOnce) {
    auto* levels = t.scene().CreateNode("level")->AddComponent<LevelManager>();
    GenerationManager* m = MakeRun({&A}, Vector3(0), [](Node* n) {
        n->AddComponent<LevelInfo>();
        // The number of templates is left at its default, which yields a single piece.
        n->AddComponent<AmountGenerationModifier>()->GenerateFinish = false;
    });
    t.Frame();
    EXPECT_EQ(Names(m), "A");
    levels->CompleteLevel();
    t.Frame();
    // Completing the level clears the run but does not refill it, unlike the modifier outside a
    // level instance.
    EXPECT_EQ(Names(m), "");
}

TEST_F(GenerationManagerTest, EndlessModifierKeepsTheRunAheadOfTheTargetAndNeverSpinsOnFlatPieces) {
    Node* player = MakeTarget(Vector3(0));
    EndlessGenerationManagerModifier* endless = nullptr;
    // Captured by reference because the lambda assigns `endless` while MakeRun is still building.
    GenerationManager* m = MakeRun({&A}, Vector3(0), [&](Node* n) {
        endless = n->AddComponent<EndlessGenerationManagerModifier>();
    });
    endless->SetDistance(35);
    t.Frame();
    // Pieces are added until the end lies at least 35 beyond the target: -30 is too near, -40 is
    // enough.
    EXPECT_EQ(m->BaseCollector()->Count(), 4u);  // ends at -10, -20, -30, -40
    player->SetPosition({0, -30, 0});
    t.Frame();
    // From -30 the run has to reach -65, so three more pieces take the end to -70.
    EXPECT_EQ(m->BaseCollector()->Count(), 7u);
    endless->SetDistance(1e9f);
    // Distances beyond the maximum are cut down to it.
    EXPECT_FLOAT_EQ(endless->Distance(), EndlessGenerationManagerModifier::_MAX_REASONABLE_DISTANCE);

    provider->pieces = {&Flat};
    provider->Initialize();
    // Flat pieces can never cover this distance, so only the cap on pieces per frame ends the
    // filling loop.
    endless->SetDistance(5000);
    t.Frame();  // must return
    EXPECT_LE(m->BaseCollector()->Count(), 7u + EndlessGenerationManagerModifier::MAX_PIECES_PER_FRAME);
}

TEST_F(GenerationManagerTest, CollectorModifiersTrimTheOldestPieces) {
    Node* player = MakeTarget(Vector3(0));
    GenerationManager* m = MakeRun({&A}, Vector3(0), [](Node* n) {
        n->AddComponent<DistanceBasedCollectorModifier>()->SetDistance(15);
        n->AddComponent<CountBasedCollectorModifier>()->_maxCount = 3;
    });
    m->Generate(5);  // roots at -1, -11, -21, -31, -41
    t.Frame();
    // All five roots are ahead of the target at 0, so the distance modifier removes nothing yet
    // and the count alone drops -1 and -11.
    ASSERT_EQ(m->BaseCollector()->Count(), 3u) << "the count keeps the newest three";
    EXPECT_FLOAT_EQ(m->GetGeneratedObjects()[0]->Position().y, -21);
    player->SetPosition({0, -45, 0});
    t.Frame();
    // With the target at -45 the root at -21 is 24 behind, over the limit of 15, while the one at
    // -31 is only 14 behind and stays.
    ASSERT_EQ(m->BaseCollector()->Count(), 2u) << "the distance drops what was left behind";
    EXPECT_FLOAT_EQ(m->GetGeneratedObjects()[0]->Position().y, -31);
}

TEST_F(GenerationManagerTest, StartObjectComesOnceBeforeTheFirstPieceAndFinishStopsTheEndlessRun) {
    MakeTarget(Vector3(0));
    FinishObjectGenerationManagerModifier* finish = nullptr;
    EndlessGenerationManagerModifier* endless = nullptr;
    GenerationManager* m = MakeRun({&A}, Vector3(0), [&](Node* n) {
        n->AddComponent<StartObjectGenerationManagerModifier>()->_template = &Start;
        finish = n->AddComponent<FinishObjectGenerationManagerModifier>();
        finish->_template = &Finish;
        endless = n->AddComponent<EndlessGenerationManagerModifier>();
    });
    endless->SetDistance(15);
    m->Generate();
    m->Generate();
    EXPECT_EQ(Names(m), "SAA");
    finish->Generate();
    // Generating the finish switches the endless modifier off, so that no piece follows the
    // finish.
    EXPECT_FALSE(endless->Enabled());
    EXPECT_EQ(Names(m), "SAAF");
    finish->Clear();
    t.Frame();
    // Start and two pieces reach 22 (2 + 10 + 10), already past the distance of 15, so the frame
    // has no reason to add a piece and only the finish is gone.
    EXPECT_EQ(Names(m), "SAA");
}

TEST_F(GenerationManagerTest, DestructionModifierClearsEverythingGenerated) {
    GenerationManager* m = MakeRun({&A}, Vector3(0), [](Node* n) { n->AddComponent<DestructionGenerationManagerModifier>(); });
    m->Generate(3);
    t.scene().Destroy(run);
    t.Frame();
    // The three pieces share one name, so a null result means that none of them is left.
    EXPECT_EQ(t.scene().Find("A"), nullptr);
}

}  // namespace
