/*
 * Checks how ScoreManager loads, raises and stores its three scores through the test app's
 * key-value store. Tests that need earlier scores write them to the store before creating the
 * manager, because it reads them and raises its first events while starting up. The fixture's log
 * keeps those events in order.
 */
#include "framework/ScoreManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestApp.h"

namespace {

using namespace blob;
using Hypercasual::Core::ScoreManager;

class ScoreManagerTest : public ::testing::Test {
protected:
    // Creates the manager with its events recorded into `log` from the first raise on.
    ScoreManager* Create() {
        // The scope holds back the component's start-up until it closes on return. Both handlers
        // are therefore attached in time to hear the first events.
        Scene::BuildScope scope(t.scene());
        auto* m = t.scene().CreateNode("score")->AddComponent<ScoreManager>();
        m->OnBestScoreChange.Add([this, m] { log.push_back("best " + std::to_string(m->BestScore())); });
        m->OnCumulatedScoreChange.Add([this, m] { log.push_back("cumulated " + std::to_string(m->CumulatedScore())); });
        return m;
    }
    test::TestApp t;
    std::vector<std::string> log;
};

TEST_F(ScoreManagerTest, FirstLaunchStartsAtZeroAndRaisesOnlyTheCumulatedEvent) {
    ScoreManager* m = Create();
    EXPECT_EQ(m->Score(), 0);
    EXPECT_EQ(m->BestScore(), 0);
    EXPECT_EQ(m->CumulatedScore(), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"cumulated 0"}));
}

TEST_F(ScoreManagerTest, StoredScoresLoadAndAStoredBestRaisesItsEventOnce) {
    t.store().SetInt("BestScore", 120);
    t.store().SetInt("CumulatedScore", 900);
    ScoreManager* m = Create();
    EXPECT_EQ(m->BestScore(), 120);
    EXPECT_EQ(m->CumulatedScore(), 900);
    EXPECT_EQ(log, (std::vector<std::string>{"best 120", "cumulated 900"}));
}

TEST_F(ScoreManagerTest, BestScoreIsPromotedAndStoredBeforeOtherScoreListenersAndNeverFalls) {
    t.store().SetInt("BestScore", 120);
    ScoreManager* m = Create();
    m->SetScore(100);
    log.clear();
    int seenBest = -1, seenStored = -1;
    // Added after start-up, so it runs behind the manager's own promotion handler and must already
    // see the new best, in memory and in the store.
    m->OnScoreChange.Add([&] {
        seenBest = m->BestScore();
        seenStored = t.store().GetInt("BestScore");
    });
    m->SetScore(150);
    EXPECT_EQ(seenBest, 150);
    EXPECT_EQ(seenStored, 150);
    EXPECT_EQ(log, (std::vector<std::string>{"best 150"}));
    // Neither a lower score nor a direct attempt to set a lower best may bring 150 down.
    m->SetScore(0);
    m->SetBestScore(50);
    EXPECT_EQ(m->Score(), 0);
    EXPECT_EQ(m->BestScore(), 150);
    EXPECT_EQ(t.store().GetInt("BestScore"), 150);
    EXPECT_EQ(log, (std::vector<std::string>{"best 150"})) << "no event when the best does not rise";
}

TEST_F(ScoreManagerTest, CumulatedScoreIsStoredAndRaisedEvenWhenUnchangedAndScoreIsNeverStored) {
    ScoreManager* m = Create();
    log.clear();
    m->SetCumulatedScore(40);
    m->SetCumulatedScore(40);
    // A negative score is kept as it is, and being below the best of 0 it adds no event to the
    // log.
    m->SetScore(-5);
    EXPECT_EQ(log, (std::vector<std::string>{"cumulated 40", "cumulated 40"}));
    EXPECT_EQ(t.store().GetInt("CumulatedScore"), 40);
    EXPECT_FALSE(t.store().HasKey("Score"));
    EXPECT_EQ(m->Score(), -5);
}

TEST_F(ScoreManagerTest, ScoreHandlersAttachedBeforeCreationAreDropped) {
    ScoreManager* m = nullptr;
    int early = 0;
    EventToken earlyToken = 0;
    {
        // The scope closes before the first SetScore, so start-up replaces the handlers of
        // OnScoreChange after the early one was added. The best and cumulated handlers that Create
        // adds at the same point do survive.
        Scene::BuildScope scope(t.scene());
        m = t.scene().CreateNode("score")->AddComponent<ScoreManager>();
        earlyToken = m->OnScoreChange.Add([&] { ++early; });
    }
    m->SetScore(10);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(m->BestScore(), 10) << "the promotion handler is installed instead";
    // The early listener detaching later must not take the promotion handler with it.
    m->OnScoreChange.Remove(earlyToken);
    // 20 beats the best of 10, so the best can rise here just if the promotion handler is still
    // attached.
    m->SetScore(20);
    EXPECT_EQ(m->BestScore(), 20);
}

}  // namespace
