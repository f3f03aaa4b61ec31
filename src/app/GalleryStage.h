#pragma once
// The 3D part of the gallery, seen through the window card of the page: two skinned blobs
// bending (one with a pulsing outline), an aim line, a repeating particle burst with
// confetti, and cubes fading into fog with distance.
//
// Each frame the orthographic camera is fitted so that the window's rectangle on screen
// shows WORLD_HEIGHT units of the xy plane around the origin, whatever the screen size,
// and the exhibits are spread across the window's width under their captions.
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderSamples.h"

namespace blob {

class Camera;
class Canvas;
class Outline;
class ParticleSystem;
class RectTransform;

class GalleryStage : public Component {
public:
    static constexpr float WORLD_HEIGHT = 3.0f;
    static constexpr int EXHIBITS = 5;
    // Centres of the exhibits across the window, as fractions of its width.
    static constexpr float EXHIBIT_X[EXHIBITS] = {0.1f, 0.3f, 0.5f, 0.7f, 0.9f};

    // Builds the world under a new node; `window` is where it shows, `card` the whole
    // card around it (the backdrop fills the card so no page colour shows at its edges).
    static GalleryStage* Build(Scene& scene, Canvas* canvas, RectTransform* window, RectTransform* card);

    Camera* GetCamera() const { return camera; }
    const std::vector<samples::SampleBlob>& Blobs() const { return blobs; }

protected:
    void Update() override;
    void LateUpdate() override;

private:
    void BuildExhibits();
    void FitCamera();

    Canvas* canvas = nullptr;
    RectTransform* window = nullptr;
    RectTransform* card = nullptr;
    Camera* camera = nullptr;
    Node* backdrop = nullptr;
    Node* exhibits[EXHIBITS] = {};
    std::vector<samples::SampleBlob> blobs;
    Outline* rim = nullptr;    // the first blob's steady outline
    Outline* pulse = nullptr;  // the second blob's pulsing one
    std::vector<Node*> cubes;
    std::vector<ParticleSystem*> bursts;
    float nextBurst = 0.5f;
};

}  // namespace blob
