#include "app/GameScene.h"

#include "app/GameBot.h"
#include "app/GameTrace.h"
#include "app/PoolPrewarmer.h"
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/blobs/Physics2DController.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobPalette.h"
#include "game/blobs/BlobSpawner.h"
#include "game/blobs/BlobTemplates.h"
#include "game/blobs/BlobsCollisionHandler.h"
#include "game/blobs/BonusSystemsBuilder.h"
#include "game/blobs/ConnectionManager.h"
#include "game/blobs/KeyboardInput.h"
#include "game/blobs/PlaySystemsBuilder.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/services/RemoteConfigLoader.h"
#include "game/ui/GameScreensBuilder.h"
#include "game/ui/LevelProgressPanel.h"

namespace blob {

namespace {

constexpr float AIM_LINE_LENGTH = 30;
constexpr float AIM_LINE_WIDTH = 0.08f;
// Puts the camera over the top of the stage the level controller built on its first
// frame (stages hang wherever the generator joined them); the launcher follows it.
class FrameTheStage : public Component {
public:
    Node* camera = nullptr;

protected:
    void Start() override {
        const LevelController* controller = LevelController::Instance();
        Node* stage = controller ? controller->CurrentLevel() : nullptr;
        Node* top = stage ? stage->Find("Beginning") : nullptr;
        if (!top || !camera) return;
        Vector3 p = camera->Position();
        p.y = top->Position().y + GameScene::CAMERA_START_Y;
        camera->SetPosition(p);
    }
};

void EnsureRemoteRecords(Scene& scene) {
    if (RemoteConfigLoader::IsLoaded()) return;
    // Opened without the first scene (--scene game): read the records at once, so that
    // every manager built below sees them on creation.
    auto* loader = scene.CreateNode("RemoteConfigLoader")->AddComponent<RemoteConfigLoader>();
    loader->InitializeABTest();
}

Node* BuildCamera(Scene& scene) {
    Node* n = scene.CreateNode("Main Camera");
    n->SetTag("MainCamera");
    n->SetPosition({0, GameScene::CAMERA_START_Y, -GameScene::CAMERA_DISTANCE});
    auto* camera = n->AddComponent<Camera>();
    camera->SetFieldOfView(GameScene::CAMERA_FOV);
    camera->SetFarClipPlane(200);
    camera->SetBackgroundColor(Color::FromHex(0x7ec8e3));
    return n;
}

BlobManager* BuildField(Scene& scene, Node* camera) {
    Node* n = scene.CreateNode("BlobManager");
    n->AddComponent<BlobsCollisionHandler>();
    auto* field = n->AddComponent<BlobManager>();
    field->blobTemplate = &BlobTemplates::Blob();
    field->camera = camera;
    field->pointsPerLevelRange = {20, 60};
    // Stages are 26 units tall and blobs fall at up to 7 units/s: at the default half a
    // unit per second the camera took close to a minute to follow them into the next one.
    field->cameraFollowSpeed = 4;
    scene.CreateNode("ConnectionManager")->AddComponent<ConnectionManager>()->blobConnectionTemplate =
        &BlobTemplates::Connection();
    return field;
}

void BuildLauncher(Scene& scene, Node* camera) {
    Node* n = scene.CreateNode("BlobSpawner");
    n->SetPosition({0, GameScene::CAMERA_START_Y + GameScene::LAUNCHER_ABOVE_CAMERA, 0});
    Node* aim = scene.CreateNode("AimLine", n);
    auto* line = aim->AddComponent<LineRenderer>();
    const Vector3 points[] = {{0, 0, 0.2f}, {0, -AIM_LINE_LENGTH, 0.2f}};
    line->SetUseWorldSpace(false);
    line->SetPositions(points, std::size(points));
    line->SetStartWidth(AIM_LINE_WIDTH);
    line->SetEndWidth(AIM_LINE_WIDTH * 0.5f);

    auto* spawner = n->AddComponent<BlobSpawner>();
    spawner->blobTemplate = &BlobTemplates::Blob();
    spawner->rainbowBlobTemplate = &BlobTemplates::RainbowBlob();
    spawner->maxX = GameScene::LAUNCHER_MAX_X;
    spawner->aimLine = line;
    spawner->camera = camera;
    spawner->angle = 6;
    spawner->xOffset = 0.6f;
}

}  // namespace

void GameScene::Build(Scene& scene, const GameSceneOptions& options) {
    EnsureRemoteRecords(scene);
    // The stepper first: it steps before the blobs push, so each push meets the next step.
    Physics2DController* physics = BlobTemplates::AddPhysics(scene);
    // A frame holds no more game time than the stepper can simulate: on a slow frame the
    // game runs slower instead of its clock (cooldowns, pushes, per-step pressure) running
    // ahead of the bodies, which left blobs hanging under the launcher at 17 frames/s.
    Time::SetMaximumDeltaTime(physics->fixedStep * static_cast<float>(physics->physicsCap));
    Scene::BuildScope scope(scene);

    auto* colors = scene.CreateNode("BlobColorUtility")->AddComponent<BlobColorUtility>();
    BlobPalette::Load(BlobPalette::DefaultPath(), *colors);
    colors->ChangeSkin(0);

    BuildLevelSystems(scene);
    Node* camera = BuildCamera(scene);
    BlobManager* field = BuildField(scene, camera);
    BuildLauncher(scene, camera);
    scene.CreateNode("FrameTheStage")->AddComponent<FrameTheStage>()->camera = camera;
    BuildGameScreens(scene);
    BuildBonusSystems(scene);
    // Combos, multiplier gates, the quit screen and what the advertisements show.
    BuildPlaySystems(scene);
    // Merge points fly to the progress bar's ends on the field's plane (the score sits
    // under the bar's right end).
    if (auto* bar = scene.FindObjectOfType<LevelProgressPanel>(true)) {
        field->scoreStart = bar->scoreStart;
        field->scoreEnd = bar->scoreEnd;
        field->scoreValue = bar->scoreEnd;
    }
    scene.CreateNode("KeyboardInput")->AddComponent<KeyboardInput>();
    scene.CreateNode("PoolPrewarmer")->AddComponent<PoolPrewarmer>();

    if (options.bot) scene.CreateNode("GameBot")->AddComponent<GameBot>();
    if (!options.tracePath.empty()) {
        auto* trace = scene.CreateNode("GameTrace")->AddComponent<GameTrace>();
        trace->every = options.traceEvery;
        trace->Open(options.tracePath);
    }
}

void RegisterGameScene(App& app, const GameSceneOptions& options) {
    app.RegisterScene("game", [&app, options](Scene& s) {
        app.SetClearColor(Color::FromHex(0x7ec8e3));
        GameScene::Build(s, options);
    });
}

}  // namespace blob
