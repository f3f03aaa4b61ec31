#pragma once
// The game scene: physics, palette, the level systems and stages, the camera, the field
// manager with its contact detection, the launcher and its aim line, and the screens
// with the input panel, on a 9:16 portrait frame.
#include <string>

namespace blob {

class App;
class Scene;

struct GameSceneOptions {
    bool bot = false;        // an automatic player drives the input
    std::string tracePath;   // one JSON line per traced frame, empty: none
    int traceEvery = 1;
};

class GameScene {
public:
    // The field's layout, shared by the scene and the tools that aim into it.
    static constexpr float CAMERA_DISTANCE = 34;   // in front of the field plane
    static constexpr float CAMERA_FOV = 40;        // vertical, degrees
    static constexpr float CAMERA_START_Y = -5;    // the first stage's upper part in view
    static constexpr float LAUNCHER_ABOVE_CAMERA = 5.5f;  // the held blob clears the score at the top
    static constexpr float LAUNCHER_MAX_X = 4.75f;  // walls stand at +-5

    static void Build(Scene& scene, const GameSceneOptions& options);
};

// Registers "game".
void RegisterGameScene(App& app, const GameSceneOptions& options);

}  // namespace blob
