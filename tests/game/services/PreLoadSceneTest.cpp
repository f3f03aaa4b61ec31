// The first scene opens the game scene no earlier than its minimum wait and never before
// the remote records are published.
#include "game/services/PreLoadScene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "game/services/RemoteConfigLoader.h"
#include "ports/PublisherSdkPump.h"
#include "ports/headless/HeadlessPublisherSdk.h"
#include "support/TestApp.h"

namespace {

using namespace blob;
using Hypercasual::Core::HeadlessPublisherSdk;
using Hypercasual::Core::PublisherSdkBinding;
using Hypercasual::Core::PublisherSdkPump;

class PreLoadSceneTest : public ::testing::Test {
protected:
    void SetUp() override { RemoteConfigLoader::ResetRecords(); }
    void TearDown() override {
        app.reset();
        binding.reset();
        sdk.reset();
        RemoteConfigLoader::ResetRecords();
    }

    // Runs the boot scene until the game scene has been built; returns that frame, or -1.
    std::int64_t FrameOfGameScene(const std::string& sdkSettings, int maxFrames = 600) {
        sdk = std::make_unique<HeadlessPublisherSdk>(sdkSettings);
        binding = std::make_unique<PublisherSdkBinding>(*sdk);
        app = std::make_unique<test::TestApp>();
        app->scene().AddSystem(&pump);
        std::int64_t built = -1;
        bool recordsAtBuild = false;
        app->app().RegisterScene("game", [&](Scene&) {
            built = Time::FrameCount();
            recordsAtBuild = RemoteConfigLoader::IsLoaded();
        });
        app->app().RegisterScene("boot", [](Scene& s) {
            s.CreateNode("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
            s.CreateNode("PreLoadScene")->AddComponent<PreLoadScene>();
        });
        app->app().LoadSceneNow("boot");
        for (int i = 0; i < maxFrames && built < 0; ++i) app->Frame();
        EXPECT_TRUE(built < 0 || recordsAtBuild) << "the game scene opened before the records";
        return built;
    }

    std::unique_ptr<HeadlessPublisherSdk> sdk;
    std::unique_ptr<PublisherSdkBinding> binding;
    std::unique_ptr<test::TestApp> app;
    PublisherSdkPump pump;
};

TEST_F(PreLoadSceneTest, OpensTheGameAfterTheLaterOfOneSecondAndTheRecords) {
    // Frames are 1/60 s and the first frame is frame 1: one second is frame 61.
    struct Case {
        const char* sdk;
        std::int64_t fromFrame, toFrame;
    } cases[] = {
        {R"({"initDelaySeconds": 0.2})", 61, 62},   // records early: the minimum wait decides
        {R"({"initDelaySeconds": 2.5})", 151, 153},  // records late: they decide
        {R"({"initDelaySeconds": null})", 301, 303}, // no SDK notice: the loader's 5 s fallback
    };
    for (const Case& c : cases) {
        const std::int64_t frame = FrameOfGameScene(c.sdk);
        EXPECT_GE(frame, c.fromFrame) << c.sdk;
        EXPECT_LE(frame, c.toFrame) << c.sdk;
        TearDown();
        SetUp();
    }
}

TEST_F(PreLoadSceneTest, RecordsPublishedBeforeTheScenePassAsSoonAsTheWaitIsOver) {
    RemoteConfigLoader::SetRecords({}, {}, {});
    const std::int64_t frame = FrameOfGameScene(R"({"initDelaySeconds": null})");
    EXPECT_GE(frame, 61);
    EXPECT_LE(frame, 62);
}

}  // namespace
