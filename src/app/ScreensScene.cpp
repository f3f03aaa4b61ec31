#include "app/ScreensScene.h"

#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSamples.h"
#include "framework/LevelManager.h"
#include "framework/ScoreManager.h"
#include "game/blobs/InputManager.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/ui/GameScreensBuilder.h"

namespace blob {

namespace {

using namespace Hypercasual::Core;

constexpr float SCREENS_PROGRESS_PER_TOUCH = 0.125f;
constexpr int SCREENS_POINTS_PER_TOUCH = 40;

// Stands in for the field: touches score and fill the level bar.
class ScreensDriver : public Component {
protected:
    void Start() override {
        LevelManager* levels = LevelManager::Instance();
        InputManager* input = InputManager::Instance();
        if (!levels || !input) return;
        levels->OnLevelStart.Add([this] { startFrame = Time::FrameCount(); });
        input->OnInputStart.Add([this](Vector2) { Score(); });
        input->OnSwipeDown.Add([] {
            if (LevelManager::Instance()->IsPlaying()) LevelManager::Instance()->LoseLevel();
        });
    }

private:
    // The touch that started the level does not score.
    void Score() {
        LevelManager* levels = LevelManager::Instance();
        if (!levels->IsPlaying() || Time::FrameCount() == startFrame) return;
        ScoreManager* score = ScoreManager::Instance();
        score->SetScore(score->Score() + SCREENS_POINTS_PER_TOUCH * levels->Level());
        levels->SetProgress(levels->Progress() + SCREENS_PROGRESS_PER_TOUCH);
        if (levels->Progress() >= 1) levels->WinLevel();
    }

    std::int64_t startFrame = -1;
};

}  // namespace

void RegisterScreensScene(App& app) {
    app.RegisterScene("screens", [&app](Scene& s) {
        app.SetClearColor(Color::FromHex(0x7ec8e3));
        // A camera as the field has one, so the win confetti shows.
        samples::AddCamera(s, 20, false, 60, Color::FromHex(0x7ec8e3));
        s.CreateNode("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
        Node* managers = s.CreateNode("managers");
        managers->AddComponent<ScoreManager>();
        managers->AddComponent<LevelManager>();
        BuildGameScreens(s);
        s.CreateNode("ScreensDriver")->AddComponent<ScreensDriver>();
        // A new level starts at no progress, as the field manager's points would.
        LevelManager* levels = managers->GetComponent<LevelManager>();
        levels->OnLevelInit.Add([levels] { levels->SetProgress(0); });
        Log::Info("screens: touch to start, touch to score, swipe down to lose");
    });
}

}  // namespace blob
