/*
 * Checks when the remote records are published, what they contain and that it happens once per
 * run. Start builds the SDK, its binding, the app and a loader in that order, and the pump runs as
 * a system of the scene. The tests then count frames to tell the SDK's own notice from the 5 s
 * fallback. Records are static and outlive a scene, so the fixture resets them around each test.
 */
#include "game/services/RemoteConfigLoader.h"

#include <gtest/gtest.h>

#include <memory>

#include "ports/PublisherSdkPump.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "support/TestApp.h"

namespace {

using namespace blob;
using Hypercasual::Core::HeadlessPublisherSdk;
using Hypercasual::Core::PublisherSdkBinding;
using Hypercasual::Core::PublisherSdkPump;

class RemoteConfigLoaderTest : public ::testing::Test {
protected:
    void SetUp() override { RemoteConfigLoader::ResetRecords(); }
    void TearDown() override {
        // The app goes first because its scene still points at the pump and holds the loader; the
        // binding refers to the SDK and so goes before it. Records are reset last, when no loader
        // of this run is left.
        app.reset();
        binding.reset();
        sdk.reset();
        RemoteConfigLoader::ResetRecords();
    }
    // A run with these SDK settings, a loader in its scene and a counter on the event.
    void Start(const std::string& settings) {
        sdk = std::make_unique<HeadlessPublisherSdk>(settings);
        binding = std::make_unique<PublisherSdkBinding>(*sdk);
        app = std::make_unique<test::TestApp>();
        app->scene().AddSystem(&pump);
        // Subscribed before the loader exists, so that no publication can be missed.
        RemoteConfigLoader::SubscribeOnInitFinishedEvent([this] {
            ++raised;
            raisedAtFrame = Time::FrameCount();
        });
        app->scene().CreateNode("loader")->AddComponent<RemoteConfigLoader>();
    }

    std::unique_ptr<HeadlessPublisherSdk> sdk;
    std::unique_ptr<PublisherSdkBinding> binding;
    std::unique_ptr<test::TestApp> app;
    PublisherSdkPump pump;
    int raised = 0;
    std::int64_t raisedAtFrame = -1;
};

TEST_F(RemoteConfigLoaderTest, WithoutSdkNoticeRecordsArePublishedOnceFiveSecondsAfterTheFirstFrame) {
    Start(R"({"initDelaySeconds": null, "AbTestConfig": {"NewLevels": true}})");
    app->Frames(300);  // first frame is frame 1; 5 s of real time later is frame 301
    EXPECT_FALSE(RemoteConfigLoader::IsLoaded());
    EXPECT_EQ(raised, 0);
    app->Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedAtFrame, 301);
    EXPECT_TRUE(RemoteConfigLoader::AbTestConfig().NewLevels) << "the fallback still takes what the SDK holds";
    // Ten more seconds, twice the fallback's delay, would reveal a timer that starts over.
    app->Frames(600);
    EXPECT_EQ(raised, 1);
}

TEST_F(RemoteConfigLoaderTest, SdkNoticeAfterOneSecondLoadsThenAndTheFallbackNeverFires) {
    Start(R"({"initDelaySeconds": 1.0, "AbBonusConfig": {"RainbowInitCharges": 5}})");
    // Time counts from frame 1, so one second later is frame 61: 60 frames must leave the event
    // unraised and the next one raises it.
    app->Frames(60);
    EXPECT_EQ(raised, 0);
    app->Frames(1);
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(raisedAtFrame, 61);
    EXPECT_EQ(RemoteConfigLoader::AbBonusConfig().RainbowInitCharges, 5);
    // The settings name only RainbowInitCharges; a field they leave out keeps its default, here 2.
    EXPECT_EQ(RemoteConfigLoader::AbBonusConfig().ReshuffleInitCharges, 2);
    // This runs to frame 461, well past frame 301 where the fallback would have published.
    app->Frames(400);
    EXPECT_EQ(raised, 1);
}

TEST_F(RemoteConfigLoaderTest, DefaultsEnableEveryBonusTheShopAndTheClassicLevels) {
    Start("");
    // Half a second is far short of the 5 s fallback, so records present by now came through the
    // SDK's notice.
    app->Frames(30);
    ASSERT_TRUE(RemoteConfigLoader::IsLoaded());
    const AbTestConfig& ab = RemoteConfigLoader::AbTestConfig();
    EXPECT_EQ(ab.BonusActive, (std::vector<std::string>{"BonusMultiplyBlob", "BonusRainbow", "BonusReshuffle"}));
    EXPECT_TRUE(ab.Shop);
    EXPECT_FALSE(ab.NewLevels);
    EXPECT_EQ(RemoteConfigLoader::AdConditionConfig().AdFrequencyByDay, (std::vector<std::int32_t>{60, 50, 40, 30}));
}

TEST_F(RemoteConfigLoaderTest, SecondLoaderAndSceneLoadsNeverPublishAgain) {
    Start(R"({"AbTestConfig": {"Combo": true}})");
    app->app().RegisterScene("next", [](Scene& s) { s.CreateNode("loader2")->AddComponent<RemoteConfigLoader>(); });
    app->Frames(30);
    ASSERT_EQ(raised, 1);
    app->app().LoadSceneNow("next");
    // More than 5 s, so a fallback started by the second loader would have run out within these
    // frames.
    app->Frames(400);
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(RemoteConfigLoader::AbTestConfig().Combo);
    std::vector<RemoteConfigLoader*> loaders;
    app->scene().FindObjectsOfType(loaders);
    EXPECT_EQ(loaders.size(), 2u) << "the first loader survives the scene load";
}

}  // namespace
