#pragma once
// What the first scene shows while it waits: the game's name on the sky, three blobs
// bobbing and a bar that fills over the wait. Builds its own canvas. Meanwhile it
// synthesises the game's sounds, which the game scene would otherwise make on its first
// frame.
namespace blob {
class Scene;
}

class PreLoadScene;

void BuildLoadingScreen(blob::Scene& scene, const PreLoadScene* preload);
