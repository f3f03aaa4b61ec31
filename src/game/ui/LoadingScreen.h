#pragma once
// What the first scene shows while it waits: the game's name on the sky, three blobs
// bobbing and a bar that fills over the wait. Builds its own canvas.
namespace blob {
class Scene;
}

class PreLoadScene;

void BuildLoadingScreen(blob::Scene& scene, const PreLoadScene* preload);
