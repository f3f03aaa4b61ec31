#pragma once
// Small scenes that show the renderer's features one by one. The golden-image tests, the
// render benchmark and the gallery build from these, so what is measured is what is seen.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatch.h"

namespace blob {

class Camera;
class Node;
class Scene;
class SkinnedMeshRenderer;

namespace samples {

// A camera looking at the xy plane from z = -distance; `size` is the orthographic half
// height, or the vertical field of view in degrees for a perspective camera.
Camera* AddCamera(Scene& scene, float distance, bool ortho, float size, const Color& background);
void AddSunLight(Scene& scene);

struct SampleBlob {
    Node* node = nullptr;
    SkinnedMeshRenderer* renderer = nullptr;
    std::vector<Node*> bones;  // ring bones, then the centre bone
    float radius = 1, phase = 0;
};

// `count` blobs of `ringBones` bones each, in rows, coloured from a few shared materials
// ("Standard" shader), each with a black outline when `outlines`.
std::vector<SampleBlob> AddBlobs(Scene& scene, int count, int ringBones, bool outlines);
// Moves the ring bones: a squash-and-wobble at time t, as the soft body would.
void WobbleBlobs(std::vector<SampleBlob>& blobs, float t);

// Sprites, an aim line, a burst of round particles and a confetti burst.
void AddSpritesLinesParticles(Scene& scene);
// A lit cube and sphere in fog.
void AddLitMeshes(Scene& scene);

// A round badge like a blob's number label, and a rounded panel; made once.
const TextureRef& LabelTexture();
const TextureRef& PanelTexture();

// Draws a label at the screen point of each blob and a full screen of panels and icons
// (about `uiQuads` quads). Register it with UiBatch::AddSource.
class SampleUi : public UiDrawSource {
public:
    SampleUi(const Camera* camera, const std::vector<SampleBlob>* blobs, int uiQuads)
        : m_camera(camera), m_blobs(blobs), m_uiQuads(uiQuads) {}
    void DrawUi(UiBatch& batch) override;

private:
    const Camera* m_camera;
    const std::vector<SampleBlob>* m_blobs;
    int m_uiQuads;
};

// Everything above in one animated scene (blobs wobble, bursts repeat, the cube turns, a
// comet trails round a loop):
// the "render" scene of the executable, a manual check in a window.
void BuildShowcase(Scene& scene);

}  // namespace samples
}  // namespace blob
