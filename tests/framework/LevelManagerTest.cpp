/*
 * Checks the level manager as a state machine: which calls a state accepts, the order of the
 * events, and what is stored and sent to the SDK. The fixture writes level events to a log and the
 * headless SDK collects JSON lines, so tests compare whole sequences on both sides. CompleteLevel
 * raises complete, then a level change if a win advances, then init; awake follows only at the end
 * of the frame, so tests that need it run one. The starting level comes from the store and has to
 * be set there before the manager is made.
 */
#include "framework/LevelManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "framework/ScoreManager.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "support/TestApp.h"

namespace {

using namespace blob;
using Hypercasual::Core::HeadlessPublisherSdk;
using Hypercasual::Core::LevelManager;
using Hypercasual::Core::PublisherSdkBinding;
using Hypercasual::Core::ScoreManager;
using State = LevelManager::LevelStateType;

// Lets LateProbe, which the scene creates and which knows nothing of the fixture, write to the log
// of the running test. It is only set between SetUp and TearDown, so frames must not run with a
// probe outside them.
std::vector<std::string>* g_log = nullptr;

// Marks the point after every Update of a frame.
struct LateProbe : Component {
    void LateUpdate() override { g_log->push_back("late"); }
};

class LevelManagerTest : public ::testing::Test {
protected:
    void SetUp() override { g_log = &log; }
    void TearDown() override { g_log = nullptr; }

    // A scene with a score and a level manager whose events are written to `log`.
    LevelManager* Make() {
        Node* n = t.scene().CreateNode("managers");
        score = n->AddComponent<ScoreManager>();
        m = n->AddComponent<LevelManager>();
        auto record = [this](Event<>& e, std::string name) { e.Add([this, name] { log.push_back(name); }); };
        record(m->OnLevelInit, "init");
        record(m->OnLevelAwake, "awake");
        record(m->OnLevelStart, "start");
        record(m->OnLevelPause, "pause");
        record(m->OnLevelResume, "resume");
        record(m->OnLevelWin, "win");
        record(m->OnLevelLose, "lose");
        record(m->OnLevelComplete, "complete");
        // The level is read when the event fires, so the entry shows the new number.
        m->OnLevelChange().Add([this] { log.push_back("change " + std::to_string(m->Level())); });
        return m;
    }
    // Made, first frame run, log cleared.
    LevelManager* MakeReady() {
        // The first frame raises init and awake by itself. Clearing the log and the SDK lines
        // afterwards leaves only what the test causes.
        Make();
        t.Frame();
        log.clear();
        sdk.ClearLines();
        return m;
    }
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const auto& l : sdk.Lines()) out.push_back(nlohmann::json::parse(l)["event"]);
        return out;
    }

    // The SDK and its binding are declared before the app, so they are destroyed after it and can
    // still be reached while the scene is torn down.
    HeadlessPublisherSdk sdk;
    PublisherSdkBinding binding{sdk};
    test::TestApp t;
    ScoreManager* score = nullptr;
    LevelManager* m = nullptr;
    std::vector<std::string> log;
};

TEST_F(LevelManagerTest, FirstFrameLoadsTheStoredLevelEntersNotPlayingAndAwakesAtTheEndOfTheFrame) {
    t.store().SetInt("Level", 7);
    Make();
    t.scene().CreateNode("probe")->AddComponent<LateProbe>();
    // The stored level is there as soon as the manager is made, while the state changes only with
    // the first frame.
    EXPECT_EQ(m->Level(), 7);
    EXPECT_EQ(m->LevelState(), State::Playing) << "until the first frame";
    t.Frame();
    // The probe's entry falls between the two: init comes before the frame's LateUpdate calls and
    // awake after them.
    EXPECT_EQ(log, (std::vector<std::string>{"init", "late", "awake"}));
    EXPECT_TRUE(m->IsNotPlaying());
    EXPECT_EQ(Time::TargetFrameRate(), 60);
}

// A stored level that is no level number, or one far past anything reachable (an edited
// or damaged save), is played as the nearest level; the stored value stays until the
// player moves on.
struct StoredLevelCase {
    int stored, played;
};
// GoogleTest finds this by argument lookup and prints the stored value for a failing case instead
// of the raw bytes.
void PrintTo(const StoredLevelCase& c, std::ostream* os) { *os << "stored " << c.stored; }
class StoredLevelTest : public LevelManagerTest, public ::testing::WithParamInterface<StoredLevelCase> {};

TEST_P(StoredLevelTest, IsPlayedAsTheNearestLevelAndKeptInTheStore) {
    const StoredLevelCase c = GetParam();
    t.store().SetInt("Level", c.stored);
    MakeReady();
    EXPECT_EQ(m->Level(), c.played);
    // Reading a value out of range does not correct the store.
    EXPECT_EQ(t.store().GetInt("Level"), c.stored);
}

// The values sit on both sides of each limit: 0 and 1 at the bottom, 1,000,000 and the number
// after it at the top.
INSTANTIATE_TEST_SUITE_P(Values, StoredLevelTest,
                         ::testing::Values(StoredLevelCase{0, 1}, StoredLevelCase{-3, 1}, StoredLevelCase{1, 1},
                                           StoredLevelCase{1'000'000, 1'000'000},
                                           StoredLevelCase{1'000'001, 1'000'000},
                                           StoredLevelCase{std::numeric_limits<int>::max(), 1'000'000}));

TEST_F(LevelManagerTest, TheLastLevelIsPlayedAgainAfterAWinAndNoMoveGoesPastIt) {
    t.store().SetInt("Level", std::numeric_limits<int>::max());
    MakeReady();
    m->StartLevel();
    m->WinLevel();
    m->CompleteLevel();  // advances from the last level
    EXPECT_EQ(m->Level(), 1'000'000);
    EXPECT_EQ(t.store().GetInt("Level"), 1'000'000) << "the player moved on, so the store follows";
    // The change event is raised although the number stays the same, so listeners cannot take it
    // to mean a different level.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "win", "complete", "change 1000000", "init"}));
    m->GoToNextLevelImmediate();
    EXPECT_EQ(m->Level(), 1'000'000);
    // The largest int also checks that the limit holds for a direct jump and not only for single
    // steps.
    m->GoToLevelImmediate(std::numeric_limits<int>::max());
    EXPECT_EQ(m->Level(), 1'000'000);
    m->GoToPreviousLevelImmediate();
    EXPECT_EQ(m->Level(), 999'999);
}

TEST_F(LevelManagerTest, WinThenCompleteAdvancesTheLevelInOrderAndReportsToTheSdk) {
    MakeReady();
    score->SetScore(42);
    // Recorded inside the handlers, because the state has moved on by the time the calls return.
    State seenAtStart{}, seenAtComplete{};
    int levelAtComplete = 0;
    m->OnLevelStart.Add([&] { seenAtStart = m->LevelState(); });
    m->OnLevelComplete.Add([&] {
        seenAtComplete = m->LevelState();
        levelAtComplete = m->Level();
    });
    m->StartLevel();
    m->WinLevel();
    EXPECT_TRUE(m->IsWon());
    m->CompleteLevel();
    EXPECT_EQ(log, (std::vector<std::string>{"start", "win", "complete", "change 2", "init"}));
    // Start is raised before the state becomes Playing, so a handler still sees NotPlaying.
    EXPECT_EQ(seenAtStart, State::NotPlaying);
    EXPECT_EQ(seenAtComplete, State::Won);
    // Complete is raised before the level advances. Handlers can still read the outcome and the
    // number of the level just played, here 1 and not 2.
    EXPECT_EQ(levelAtComplete, 1);
    EXPECT_EQ(t.store().GetInt("Level"), 2);
    t.Frame();
    EXPECT_EQ(log.back(), "awake");

    ASSERT_EQ(sdk.Lines().size(), 2u);
    const auto started = nlohmann::json::parse(sdk.Lines()[0]);
    const auto finished = nlohmann::json::parse(sdk.Lines()[1]);
    EXPECT_EQ(started["event"], "GameStarted");
    EXPECT_EQ(started["properties"], nlohmann::json::parse(R"({"levelNumber": "1"})"));
    // The finish report names the level that was played, as a string, and carries the score set
    // above.
    EXPECT_EQ(finished["properties"], nlohmann::json::parse(R"({"levelCompleted": true, "score": 42.0, "levelNumber": "1"})"));
}

TEST_F(LevelManagerTest, LossOrAWinWithoutAdvanceCompletesOnTheSameLevel) {
    MakeReady();
    m->StartLevel();
    m->LoseLevel();
    m->CompleteLevel();
    t.Frame();
    // No change entry here: a loss leaves the level alone, yet init and awake still come, so the
    // same level is set up again.
    EXPECT_EQ(log, (std::vector<std::string>{"start", "lose", "complete", "init", "awake"}));
    EXPECT_EQ(m->Level(), 1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"GameStarted", "GameFinished"}));

    // With this off even a win stays on the level, which is still 1 after the second round.
    m->GoToNextLevelOnLevelWin = false;
    m->StartLevel();
    m->WinLevel();
    m->CompleteLevel();
    EXPECT_EQ(m->Level(), 1);
}

TEST_F(LevelManagerTest, GuardedOperationsInTheWrongStateDoNothing) {
    MakeReady();
    m->StartLevel();
    m->WinLevel();
    log.clear();
    sdk.ClearLines();
    // The level is already won, so none of the three calls may change the state, raise an event or
    // send a second report.
    m->WinLevel();
    m->LoseLevel();
    m->StartLevel();
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(sdk.Lines().empty());
    EXPECT_TRUE(m->IsWon());
    for (State s : {State::Playing, State::Paused, State::Lost}) {
        // Sets the state directly, without raising any of the logged events, which is why the log
        // is still empty after the loop.
        m->SetLevelState(s);
        m->StartLevel();
        EXPECT_EQ(m->LevelState(), s);
    }
    EXPECT_TRUE(log.empty());
}

TEST_F(LevelManagerTest, PauseAndResumeWorkFromAnyStateWithoutStartingTheLevel) {
    MakeReady();
    m->PauseLevel();
    EXPECT_TRUE(m->IsPaused());
    m->ResumeLevel();
    // Resuming leads to Playing even though the level was paused before it ever started, and no
    // start event is raised.
    EXPECT_TRUE(m->IsPlaying());
    EXPECT_EQ(log, (std::vector<std::string>{"pause", "resume"}));
}

TEST_F(LevelManagerTest, QuittingOnTheWinScreenStoresTheNextLevel) {
    MakeReady();
    m->StartLevel();
    m->WinLevel();
    t.app().Quit();
    t.Frame();
    // Quitting after a win counts as completing the level, so the player does not have to win it
    // again next time.
    EXPECT_EQ(t.store().GetInt("Level"), 2);
    // The finish is reported once, although both the win and the quit lead to the end of the
    // level.
    EXPECT_EQ(Events(), (std::vector<std::string>{"GameStarted", "GameFinished"}));
}

TEST_F(LevelManagerTest, QuittingInPlayReportsALossAndKeepsTheLevel) {
    MakeReady();
    m->StartLevel();
    t.app().Quit();
    t.Frame();
    EXPECT_EQ(m->Level(), 1);
    ASSERT_EQ(sdk.Lines().size(), 2u);
    // The second line is the finish report that the quit produced; a level left in the middle
    // counts as not completed.
    EXPECT_EQ(nlohmann::json::parse(sdk.Lines()[1])["properties"]["levelCompleted"], false);
}

TEST_F(LevelManagerTest, LevelAndProgressWrites) {
    MakeReady();
    m->GoToPreviousLevelImmediate();
    EXPECT_EQ(m->Level(), 1);
    EXPECT_TRUE(log.empty()) << "level 0 is refused silently";
    // With false the move is only noted: the level stays at 1 and the flag below says that
    // completion will advance.
    m->GoToNextLevel(false);
    EXPECT_EQ(m->Level(), 1);
    EXPECT_TRUE(m->ShouldCompleteLevelOnLevelComplete());
    m->GoToLevelImmediate(5);
    // An immediate jump drops the move noted above, so completing level 5 would not advance
    // because of it.
    EXPECT_FALSE(m->ShouldCompleteLevelOnLevelComplete());
    EXPECT_EQ(t.store().GetInt("Level"), 5);
    m->SetLevel(5);
    // The second entry comes from setting the level it already had: the event marks each write and
    // not only a new value.
    EXPECT_EQ(log, (std::vector<std::string>{"change 5", "change 5"}));

    int progressEvents = 0;
    m->OnProgressChange().Add([&] { ++progressEvents; });
    const std::pair<float, float> progress[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.3f, 0.3f}, {0.3f, 0.3f}};
    for (auto [in, out] : progress) {
        m->UpdateProgress(in);
        EXPECT_FLOAT_EQ(m->Progress(), out);
    }
    // Values are limited to 0 to 1, and the repeated 0.3 raises the event as well, so four updates
    // give four events.
    EXPECT_EQ(progressEvents, 4);
}

// Listens to OnLevelAwake while enabled, as level content does.
struct AwakeListener : Component {
    // Filled in after the component is added and already listening. It is read only when the event
    // fires, so it must be set before the next awake.
    int* calls = nullptr;
    EventToken token = 0;
    void OnEnable() override {
        token = LevelManager::Instance()->OnLevelAwake.Add([this] { ++*calls; });
    }
    void OnDisable() override {
        // The manager may already be gone when the scene is torn down, so the listener only
        // unsubscribes if there still is one.
        if (LevelManager* m = LevelManager::Instance()) m->OnLevelAwake.Remove(token);
    }
};

TEST_F(LevelManagerTest, ListenersGoneBeforeTheEndOfTheFrameAreNotAwoken) {
    MakeReady();
    int hidden = 0, destroyed = 0, kept = 0;
    auto listen = [&](const char* name, int& calls) {
        Node* n = t.scene().CreateNode(name);
        n->AddComponent<AwakeListener>()->calls = &calls;
        return n;
    };
    Node* toHide = listen("hidden", hidden);
    Node* toDestroy = listen("destroyed", destroyed);
    listen("kept", kept);
    // Init runs between CompleteLevel and the awake at the end of the frame, so this removes two
    // listeners while that awake is pending. The pointers are cleared so that another init would
    // not touch a destroyed node.
    m->OnLevelInit.Add([&] {
        if (toHide) toHide->SetActive(false);
        if (toDestroy) t.scene().DestroyImmediate(toDestroy);
        toHide = toDestroy = nullptr;
    });
    m->CompleteLevel();
    t.Frame();
    EXPECT_EQ(hidden, 0);
    EXPECT_EQ(destroyed, 0);
    // Shows that the awake was really raised, so the two zeros above come from the listeners being
    // gone.
    EXPECT_EQ(kept, 1);
}

TEST_F(LevelManagerTest, AwakeHandlersAttachedDuringInitWaitForTheNextOccurrence) {
    Make();
    int lateAwake = 0;
    bool attached = false;
    m->OnLevelInit.Add([&] {
        // Init fires again on CompleteLevel; without this check a second handler would be attached
        // and the count would no longer show which occurrence was missed.
        if (attached) return;
        attached = true;
        m->OnLevelAwake.Add([&] { ++lateAwake; });
    });
    t.Frame();
    // The awake of this same frame passes the new handler by. Removing a listener takes effect
    // before a pending awake, but adding one does not.
    EXPECT_EQ(lateAwake, 0);
    m->CompleteLevel();
    t.Frame();
    EXPECT_EQ(lateAwake, 1);

    int delayed = 0;
    m->DelayedInvoke([&] { ++delayed; });
    // The call is only queued here and runs during the next frame.
    EXPECT_EQ(delayed, 0);
    t.Frame();
    EXPECT_EQ(delayed, 1);
}

}  // namespace
