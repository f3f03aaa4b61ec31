/*
 * Checks how levels are placed end to start, cleared again and matched to templates. GenerateLevel
 * asks the provider for the template of a level number, while the tests call the generator
 * directly to place a chosen prefab under a chosen number. Each piece is joined to the one before
 * it, so expected positions depend on the order of the calls. The manager is a singleton that
 * keeps records per level, a collector and an end point, and clearing has to keep all three in
 * step.
 */
#include "framework/LevelGenerationManager.h"

#include <gtest/gtest.h>

#include "framework/DoublePointIntervalComponent.h"
#include "framework/LevelInfo.h"
#include "framework/PieceTemplates.h"
#include "support/TestApp.h"

namespace {

using namespace blob;
using namespace Hypercasual::Core;
using test::Piece;
using test::WorldOf;

// The provider and the manager keep plain pointers to templates, so the prefabs are members that
// outlive them in the test.
class LevelGenerationManagerTest : public ::testing::Test {
protected:
    // A manager with its generator on a child and the given level templates.
    LevelGenerationManager* Make(std::vector<const Prefab*> levels, Node* editorLevel = nullptr,
                                 const Prefab* editorTemplate = nullptr) {
        // Keeps the manager from waking before its editor fields are set. The choice between
        // editor level and provider is already visible when Make returns.
        Scene::BuildScope scope(t.scene());
        Node* root = t.scene().CreateNode("generation");
        auto* provider = root->AddComponent<LevelProvider>();
        provider->levels = std::move(levels);
        t.scene().CreateNode("generator", root)->AddComponent<LevelGenerator>();
        auto* m = root->AddComponent<LevelGenerationManager>();
        m->EditorLevel = editorLevel;
        m->EditorLevelTemplate = editorTemplate;
        return m;
    }
    test::TestApp t;
    Prefab A = Piece("A", 10, {3, 5, 0});
    Prefab B = Piece("B", 4, {-2, 0, 0});
    Prefab Bare = Piece("Bare", 0, {7, 7, 0}, false);
};

TEST_F(LevelGenerationManagerTest, LevelsJoinEndToStartAndTheFirstStaysWhereItsTemplatePutsIt) {
    LevelGenerationManager* m = Make({&A, &B});
    ASSERT_EQ(LevelGenerationManager::Instance(), m);
    Node* one = m->GenerateLevel(1);
    Node* two = m->GenerateLevel(2);
    EXPECT_EQ(one->Position(), Vector3(3, 5, 0));
    EXPECT_EQ(one->Name(), "A");
    EXPECT_EQ(two->Name(), "B");
    // B's own place at (-2, 0, 0) gives way to the join; only a level with nothing before it keeps
    // its template's position.
    EXPECT_EQ(WorldOf(two, "Beginning"), WorldOf(one, "Ending"));
    EXPECT_EQ(two->GetComponent<LevelInfo>()->Level(), 2);
    EXPECT_TRUE(two->ActiveInHierarchy());
    EXPECT_EQ(m->GetLevel(2), two);
    EXPECT_EQ(m->GetLevel<LevelInfo>(1)->Level(), 1);
    // The end point is the level's node itself and not its "Ending" anchor.
    EXPECT_EQ(m->EndPoint(), two);
    // A number that was never generated has no record at all, which differs from the empty list
    // left behind by clearing.
    EXPECT_FALSE(m->GetLevels(3).has_value());
    EXPECT_EQ(m->GetLevel(3), nullptr);
}

TEST_F(LevelGenerationManagerTest, PiecesWithoutAnchorsAreJoinedAtTheirRoots) {
    LevelGenerationManager* m = Make({&A});
    Node* one = m->GenerateLevel(1);
    // Goes through the generator because the provider only knows A. The template's place at (7, 7,
    // 0) is ignored, as there is a level to join.
    Node* bare = m->generator->Generate(&Bare, 2);
    Node* after = m->generator->Generate(&A, 3);
    EXPECT_EQ(bare->Position(), WorldOf(one, "Ending")) << "root on the previous end point";
    EXPECT_EQ(WorldOf(after, "Beginning"), bare->Position()) << "and the next begins at that root";
}

TEST_F(LevelGenerationManagerTest, AnchorNamesAreFoundTrimmedInAnyCaseAndHandMadeIntervalsWin) {
    LevelGenerationManager* m = Make({&A});
    // The padded lower-case start and the upper-case end must both be recognised as anchors.
    Prefab lower = Piece("lower", 6, {0, 0, 0}, true, " start ", "END");
    Prefab hand{"hand", [](Scene& s, Node* parent) {
                    Node* root = s.CreateNode("hand", parent);
                    Node* deep = s.CreateNode("deep", s.CreateNode("inner", root));
                    deep->SetLocalPosition({0, -20, 0});
                    auto* c = root->AddComponent<DoublePointIntervalComponent>();
                    // Only the end is set by hand. The start is left open, so the piece is joined
                    // at its root, and the next one begins at the deep node 20 below.
                    c->interval.Ending.Reset(deep);
                    return root;
                }};
    Node* one = m->GenerateLevel(1);
    Node* two = m->generator->Generate(&lower, 2);
    Node* three = m->generator->Generate(&hand, 3);
    Node* four = m->generator->Generate(&A, 4);
    EXPECT_EQ(WorldOf(two, " start "), WorldOf(one, "Ending"));
    EXPECT_EQ(three->Position(), WorldOf(two, "END"));
    EXPECT_EQ(WorldOf(four, "Beginning"), three->Find("inner/deep")->Position());
}

TEST_F(LevelGenerationManagerTest, ClearingKeepsTheLevelRecordsTruthful) {
    LevelGenerationManager* m = Make({&A, &B});
    Node* one = m->GenerateLevel(1);
    Node* two = m->GenerateLevel(2);
    // A second piece under level 2, so the record holds two entries in the order they were made.
    Node* twoAgain = m->generator->Generate(&A, 2);
    m->Clear(one);  // the stage hand-over path
    t.Frame();
    // The record stays but is empty, while the two pieces of level 2 remain in the collector.
    EXPECT_EQ(m->GetLevels(1)->size(), 0u);
    EXPECT_EQ(m->GetLevel(1), nullptr);
    EXPECT_EQ(m->BaseCollector()->Count(), 2u);
    EXPECT_TRUE(m->ClearFirst(2));
    // GetLevel returns the oldest piece left, so once the first is cleared the later one takes its
    // place.
    EXPECT_EQ(m->GetLevel(2), twoAgain);
    EXPECT_TRUE(m->ClearFirst(2));
    EXPECT_FALSE(m->ClearFirst(2));
    t.Frame();
    EXPECT_EQ(m->BaseCollector()->Count(), 0u);
    // With no piece left the end point falls back to the manager's own node.
    EXPECT_EQ(m->EndPoint(), m->Self());
    (void)two;

    // A level destroyed by someone else simply drops out.
    Node* three = m->GenerateLevel(3);
    t.scene().Destroy(three);
    t.Frame();
    EXPECT_EQ(m->GetLevel(3), nullptr);
    Node* four = m->generator->Generate(&A, 4);
    EXPECT_EQ(four->Position(), Vector3(3, 5, 0)) << "nothing left to join: the template's own place";
}

TEST_F(LevelGenerationManagerTest, DelayedClearWaitsGameTime) {
    LevelGenerationManager* m = Make({&A, &B});
    m->GenerateLevel(1);
    m->GenerateLevel(2);
    t.Frame();
    m->Clear(0.5f, 1);
    // 29 frames are 0.483 s, just short of the delay; two more make 0.517 s. Only the level named
    // in the call is removed.
    t.Frames(29);
    EXPECT_NE(m->GetLevel(1), nullptr);
    t.Frames(2);
    EXPECT_EQ(m->GetLevel(1), nullptr);
    EXPECT_NE(m->GetLevel(2), nullptr);
}

TEST_F(LevelGenerationManagerTest, EditorLevelWithAnActiveChildBecomesEveryLevel) {
    for (bool childActive : {true, false}) {
        SCOPED_TRACE(childActive);
        // Each pass needs a fresh singleton, since a second manager would remove itself.
        LevelGenerationManager::ResetInstance();
        Node* editor = Instantiate(B);
        for (std::size_t i = 0; i < editor->ChildCount(); ++i) editor->GetChild(i)->SetActive(childActive);
        LevelGenerationManager* m = Make({&A}, editor, &B);
        // One active child is the switch: the editor template then stands in for every level
        // number, and the editor object is hidden so that it does not show beside the generated
        // levels. With inactive children the provider's A is used and the object stays active.
        EXPECT_EQ(m->GetTemplate(1), childActive ? &B : &A);
        EXPECT_EQ(m->GetTemplate(2), childActive ? &B : &A);
        EXPECT_EQ(editor->ActiveSelf(), !childActive);
        t.scene().DestroyImmediate(&m->GetNode());
    }
}

TEST_F(LevelGenerationManagerTest, FirstManagerSurvivesSceneLoadsAndALaterOneRemovesItself) {
    LevelGenerationManager* first = Make({&A});
    // Loading this scene builds a second manager with another template, so the check on A below
    // shows which of the two stayed.
    t.app().RegisterScene("next", [this](Scene&) { Make({&B}); });
    t.app().LoadSceneNow("next");
    t.Frame();
    EXPECT_EQ(LevelGenerationManager::Instance(), first);
    std::vector<LevelGenerationManager*> all;
    t.scene().FindObjectsOfType(all, true);
    EXPECT_EQ(all.size(), 1u);
    EXPECT_EQ(first->GetTemplate(1), &A);
}

}  // namespace
