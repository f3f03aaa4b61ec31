#include "game/services/PreLoadScene.h"

#include "game/services/AdsFixture.h"

#include "engine/app/App.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;

namespace {

class FirstScene : public AdsScene {
protected:
    void SetUp() override {
        RemoteConfigLoader::ResetRecords();
        t.app().RegisterScene("game", [this](Scene&) { gameLoaded = true; });
        t.app().RegisterScene("preload", [this](Scene& s) {
            auto* p = s.CreateNode("PreLoadScene")->AddComponent<PreLoadScene>();
            p->m_sceneGame = "game";
        });
        t.app().LoadSceneNow("preload");
    }
    void TearDown() override { RemoteConfigLoader::ResetRecords(); }
    bool gameLoaded = false;
};

}  // namespace

TEST_F(FirstScene, TheGameOpensAfterOneSecondAndOnlyOnceTheConfigurationIsIn) {
    t.Frames(30);
    RemoteConfigLoader::SetRecords(AbTestConfig{}, AdConditionConfig{}, AbBonusConfig{});
    RemoteConfigLoader::OnInitFinishedEvent.Raise();
    t.Frames(25);
    EXPECT_FALSE(gameLoaded) << "not before 1 s";
    t.Frames(10);
    EXPECT_TRUE(gameLoaded);
    const auto events = Calls("CustomEvent");
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["event"], "app_loading_show");
    EXPECT_EQ(events[1]["event"], "app_home_show");
}

TEST_F(FirstScene, WithoutTheConfigurationItWaits) {
    t.Frames(300);
    EXPECT_FALSE(gameLoaded);
}
