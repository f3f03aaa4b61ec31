/*
 * Registers a "stages" scene and builds it in order: blob physics and templates, the colour
 * palette, camera and light, the blob manager with its collision handler and connections, the
 * level systems, the outlines, and last a component that plays by itself. Each frame that
 * component reads the level and blob managers through their singletons, moves the level flow on,
 * and at set intervals spawns a blob above the camera. Where a manager or the main camera is
 * absent, it skips the step that needs it.
 */
#include "game/level/StageScene.h"

#include <algorithm>

#include "engine/app/App.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "framework/LevelManager.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"
#include "game/blobs/BlobManager.h"
#include "game/blobs/BlobPalette.h"
#include "game/blobs/BlobTemplates.h"
#include "game/blobs/BlobsCollisionHandler.h"
#include "game/blobs/ConnectionManager.h"
#include "game/blobs/SoftBodyOutlines.h"
#include "game/blobs/SoftBodyScene.h"
#include "game/level/LevelController.h"
#include "game/level/LevelSceneBuilder.h"
#include "game/level/StageTemplates.h"
#include "game/services/RemoteConfigLoader.h"

using namespace blob;
using Hypercasual::Core::LevelManager;

namespace {

// Plays the level flow by itself: starts the level, completes a won one, and drops a blob
// every `period` frames near the top of the view.
class StageSceneDropper : public Component {
public:
    int period = 50;
    int maxBlobs = 16;

protected:
    void Update() override {
        LevelManager* levels = LevelManager::Instance();
        if (levels && levels->IsNotPlaying()) levels->StartLevel();
        // The increment stands last in the condition, so only won frames are counted. The level
        // completes on the 61st of them, and the reset makes the next win wait as long.
        if (levels && levels->IsWon() && ++wonFrames > 60) {
            wonFrames = 0;
            levels->CompleteLevel();
        }
        // Drops fall on frames divisible by the period, such as 50, 100 and 150; the period must
        // not be 0, as it is the divisor.
        if (Time::FrameCount() % period != 0) return;
        BlobManager* field = BlobManager::Instance();
        Camera* cam = Camera::Main();
        if (!field || !cam || static_cast<int>(field->Blobs().size()) >= maxBlobs) return;
        Random& rnd = Random::Shared();
        const std::int32_t size = rnd.RangeInclusive(1, 3);
        const float halfWidth = StageTemplates::Shared().Field().halfWidth;
        float x = rnd.Range(-2.5f, 2.5f);
        // The first blob of the same size in the list decides the column; without one the random x
        // stands.
        for (const BlobComputer* b : field->Blobs())
            if (b->Size() == size) {
                x = b->GetNode().Position().x;
                break;
            }
        // Larger blobs get less room beside the walls. With a half-width of 5, size 3 gives 4.5 -
        // 1.6 * 1.3 = 2.42, so a random x of 2.5 is pulled in to 2.42, while size 1 has 2.74. The
        // clamp needs this value to be at least 0.
        const float room = halfWidth - 0.5f - 1.6f * (1.0f + 0.1f * static_cast<float>(size));
        x = std::clamp(x, -room, room);
        SoftBodyScene::SpawnBlob(size, {x, cam->GetNode().Position().y + 7.5f});
    }

private:
    int wonFrames = 0;
};

void BuildStageScene(Scene& scene) {
    // Empty records are set only when none are loaded yet, so records set earlier are kept.
    if (!RemoteConfigLoader::IsLoaded()) RemoteConfigLoader::SetRecords({}, {}, {});
    BlobTemplates::AddPhysics(scene);
    Node* colors = scene.CreateNode("BlobColorUtility");
    auto* palette = colors->AddComponent<BlobColorUtility>();
    BlobPalette::Load(BlobPalette::DefaultPath(), *palette);
    palette->ChangeSkin(0);

    Node* camNode = scene.CreateNode("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->SetPosition({0, -10, -19});
    auto* cam = camNode->AddComponent<Camera>();
    cam->SetFieldOfView(60);
    cam->SetBackgroundColor(Color::FromHex(0x7ec8e3));
    Node* sun = scene.CreateNode("Sun");
    sun->SetLocalEulerAngles({35, 25, 0});
    sun->AddComponent<Light>()->SetIntensity(0.9f);

    {
        Scene::BuildScope scope(scene);
        Node* field = scene.CreateNode("BlobManager");
        field->AddComponent<BlobsCollisionHandler>();
        auto* manager = field->AddComponent<BlobManager>();
        manager->camera = camNode;
        manager->cameraFollowSpeed = 6;
        manager->blobTemplate = &BlobTemplates::Blob();
        scene.CreateNode("ConnectionManager")->AddComponent<ConnectionManager>()->blobConnectionTemplate =
            &BlobTemplates::Connection();
    }
    BuildLevelSystems(scene);
    scene.CreateNode("Outlines")->AddComponent<SoftBodyOutlines>();
    scene.CreateNode("Dropper")->AddComponent<StageSceneDropper>();
}

}  // namespace

void RegisterStageScene(App& app) { app.RegisterScene("stages", [](Scene& s) { BuildStageScene(s); }); }
