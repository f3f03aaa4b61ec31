/*
 * Builds the gallery's small 3D world once and then fits and animates it every frame. Build sets
 * the canvas, window, card and camera pointers before BuildExhibits fills five empty exhibit nodes
 * with blobs, a line, particles and cubes. Update drives what depends on game time, while
 * FitCamera, called from LateUpdate, converts the window's screen rectangle to world units, places
 * the exhibits and stretches the backdrop behind them.
 */
#include "app/GalleryStage.h"

#include <cmath>

#include "app/GalleryLayout.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace blob {

namespace {

constexpr float CAMERA_DISTANCE = 10;
constexpr float EXHIBIT_Y = 0.22f;  // above the captions along the window's bottom
// Longer than both start lifetimes below (1.4 and 1.3), so one burst has died away before the next
// begins.
constexpr float BURST_PERIOD = 1.6f;

const Color BURST_COLORS[] = {Color::FromHex(0xFF6B6B), Color::FromHex(0xFFD93D), Color::FromHex(0x6BCB77),
                              Color::FromHex(0x4D96FF), Color::FromHex(0xB983FF)};

// Only sets the system up; the returned pointer goes into bursts, and Update plays it from there.
ParticleSystem* AddBurst(Scene& scene, Node* parent) {
    Node* n = scene.CreateNode("Burst", parent);
    auto* ps = n->AddComponent<ParticleSystem>();
    auto& s = ps->GetSettings();
    s.startColor = Color::FromHex(0xFF8A3D);
    s.startSize = 0.2f;
    s.startSizeRandom = 0.05f;
    s.startSpeed = 1.3f;
    s.startSpeedRandom = 0.3f;
    s.startLifetime = 1.4f;
    s.gravity = {0, -0.8f, 0};
    s.drag = 0.6f;
    s.burstCount = 28;
    s.endSizeFactor = 0.4f;
    return ps;
}

ParticleSystem* AddConfetti(Scene& scene, Node* parent) {
    Node* n = scene.CreateNode("Confetti", parent);  // the cone points up the node's y
    auto* ps = n->AddComponent<ParticleSystem>();
    auto& s = ps->GetSettings();
    s.confetti = true;
    s.palette.assign(std::begin(BURST_COLORS), std::end(BURST_COLORS));
    s.shape = ParticleSystem::Shape::Cone;
    s.coneAngle = 30;
    s.startSize = 0.2f;
    s.startSpeed = 2.0f;
    s.startSpeedRandom = 0.4f;
    s.startLifetime = 1.3f;
    s.gravity = {0, -1.6f, 0};
    s.drag = 0.8f;
    s.burstCount = 24;
    return ps;
}

}  // namespace

GalleryStage* GalleryStage::Build(Scene& scene, Canvas* canvas, RectTransform* window, RectTransform* card) {
    Scene::BuildScope build(scene);
    Node* root = scene.CreateNode("Gallery Stage");
    auto* stage = root->AddComponent<GalleryStage>();
    stage->canvas = canvas;
    stage->window = window;
    stage->card = card;
    // The size passed here, 1.5, is only a starting value: FitCamera sets it again as soon as the
    // window has a height.
    stage->camera = samples::AddCamera(scene, CAMERA_DISTANCE, true, WORLD_HEIGHT * 0.5f, gallery::PAGE);
    samples::AddSunLight(scene);
    stage->BuildExhibits();
    return stage;
}

void GalleryStage::BuildExhibits() {
    Scene& scene = GetScene();
    // These come first because everything except the backdrop is parented to them. They get no
    // position here; FitCamera spreads them out.
    for (int i = 0; i < EXHIBITS; ++i) exhibits[i] = scene.CreateNode("Exhibit " + std::to_string(i), NodePtr());

    // Far behind everything, so the fog turns it into the fog colour.
    auto backMaterial = std::make_shared<Material>("Unlit", "gallery backdrop");
    backMaterial->SetMainColor(gallery::SKY);
    backdrop = scene.CreateNode("Backdrop", NodePtr());
    auto* back = backdrop->AddComponent<MeshRenderer>();
    back->SetSharedMesh(Mesh::Quad(1));
    back->SetSharedMaterial(backMaterial);

    // Skinned blobs: the first bends, the second bends with a pulsing outline.
    blobs = samples::AddBlobs(scene, 2, 24, true);
    for (std::size_t i = 0; i < blobs.size(); ++i) {
        blobs[i].radius = 0.58f;
        // Phases 0 and 1.7 keep the two blobs from bending in step.
        blobs[i].phase = float(i) * 1.7f;
        blobs[i].node->SetParent(exhibits[i], false);
        blobs[i].node->SetLocalPosition({0, 0, 0});
    }
    rim = blobs[0].node->GetComponent<Outline>();
    pulse = blobs[1].node->GetComponent<Outline>();
    pulse->SetOutlineColor(gallery::HEADER);

    // An aim line from a launcher above, bending off the first thing it meets.
    Node* lineNode = scene.CreateNode("Aim Line", exhibits[2]);
    auto* line = lineNode->AddComponent<LineRenderer>();
    // Points are relative to the exhibit node, so the line follows when FitCamera moves that node.
    line->SetUseWorldSpace(false);
    const Vector3 points[] = {{0, 1.0f, 0}, {0, -0.2f, 0}, {0.55f, -0.75f, 0}};
    line->SetPositions(points, 3);
    line->SetStartWidth(0.14f);
    line->SetEndWidth(0.04f);
    line->SetStartColor(Color::FromHex(0x5B6CFF));
    line->SetEndColor(Color::FromHex(0xFF5E7E, 0.6f));

    // A burst of round sparks with a puff of confetti, again and again.
    bursts.push_back(AddBurst(scene, exhibits[3]));
    bursts.push_back(AddConfetti(scene, exhibits[3]));

    // Cubes further and further away, fading into the fog (smaller, as they would be).
    auto cubeMaterial = std::make_shared<Material>("Standard", "gallery cube");
    cubeMaterial->SetMainColor(Color::FromHex(0xF4A261));
    cubeMaterial->SetFloat("_Glossiness", 0.7f);
    for (int i = 0; i < 4; ++i) {
        Node* cube = scene.CreateNode("Fog Cube " + std::to_string(i), exhibits[4]);
        const float f = float(i);
        // The camera is orthographic, so depth alone would not shrink a cube; the scale has to do
        // it. The last cube (i = 3) sits at x 0.58, y 0.64, z 21 with scale 0.62 * 0.512, about
        // 0.32.
        cube->SetLocalPosition({-0.5f + 0.36f * f, -0.5f + 0.38f * f, 7.0f * f});
        cube->SetLocalScale(0.62f * std::pow(0.8f, f));
        auto* r = cube->AddComponent<MeshRenderer>();
        r->SetSharedMesh(Mesh::Cube(1));
        r->SetSharedMaterial(cubeMaterial);
        cubes.push_back(cube);
    }
    // These settings are shared, not owned by the stage. The fog colour must equal the backdrop's,
    // or far cubes would fade to a visible tint. With the camera at z -10, the cubes are 10, 17,
    // 24 and 31 units deep, inside the fog range of 10 to 36.
    RenderSettings& rs = RenderSettings::Get();
    rs.fog = true;
    rs.fogColor = gallery::SKY;
    rs.fogStartDistance = CAMERA_DISTANCE;
    rs.fogEndDistance = CAMERA_DISTANCE + 26;
}

void GalleryStage::Update() {
    const float t = Time::GameTime();
    samples::WobbleBlobs(blobs, t);
    // Outline widths are pixels: scale them with the page so a small window is not all rim.
    const float pixelsPerUnit = canvas ? canvas->ScaleFactor() : 1.0f;
    // The sine is mapped to 0..1, so the width swings between 3 and 8 pixels about every 1.6
    // seconds; at a scale factor of 0.5 that becomes 1.5 to 4.
    if (pulse) pulse->SetOutlineWidth((3 + 5 * (0.5f + 0.5f * std::sin(t * 4))) * pixelsPerUnit);
    if (rim) rim->SetOutlineWidth(2.5f * pixelsPerUnit);
    for (std::size_t i = 0; i < cubes.size(); ++i) cubes[i]->SetLocalEulerAngles({25, 30 + t * 40 + float(i) * 20, 0});
    if (t >= nextBurst) {
        // Adding the period to the due time, not to t, keeps the beat at 0.5, 2.1, 3.7 and so on,
        // whatever the frame rate.
        nextBurst += BURST_PERIOD;
        for (ParticleSystem* p : bursts) p->Play();
    }
}

void GalleryStage::LateUpdate() { FitCamera(); }

// Works in pixels first, then converts everything with one factor. Without a window height there
// is no factor to divide out, so the previous fit stays.
void GalleryStage::FitCamera() {
    if (!camera || !canvas || !window) return;
    const Vector2 screen = canvas->ScreenSize();
    const UiFrame w = window->CanvasFrame();
    const Vector2 wMin = canvas->CanvasToScreen(w.CanvasMin()), wMax = canvas->CanvasToScreen(w.CanvasMax());
    const Vector2 wSize = wMax - wMin;
    if (wSize.y <= 0 || screen.y <= 0) return;
    // For a 600 pixel high window on a 1000 pixel high screen this is 0.005, and the orthographic
    // size becomes 2.5: the view is 5 units high and the window covers 3 of them.
    const float unitsPerPixel = WORLD_HEIGHT / wSize.y;
    camera->SetOrthographicSize(screen.y * unitsPerPixel * 0.5f);
    // The window's centre is the world origin.
    const Vector2 offset = ((wMin + wMax) * 0.5f - screen * 0.5f) * unitsPerPixel;
    // The camera moves opposite to the window: if the window's centre lies 0.5 units to the right
    // of the screen's, the camera goes 0.5 to the left and the origin shows up in the window.
    camera->GetNode().SetPosition({-offset.x, -offset.y, -CAMERA_DISTANCE});
    const float worldWidth = wSize.x * unitsPerPixel;
    // In a window 4 units wide the fractions 0.1, 0.5 and 0.9 give x = -1.6, 0 and 1.6.
    for (int i = 0; i < EXHIBITS; ++i) exhibits[i]->SetLocalPosition({(EXHIBIT_X[i] - 0.5f) * worldWidth, EXHIBIT_Y, 0});
    if (card && backdrop) {
        const UiFrame c = card->CanvasFrame();
        const Vector2 cMin = canvas->CanvasToScreen(c.CanvasMin()), cMax = canvas->CanvasToScreen(c.CanvasMax());
        // Subtracting offset turns a position relative to the screen's centre into a world
        // position, whose origin is the window's centre.
        const Vector2 centre = ((cMin + cMax) * 0.5f - screen * 0.5f) * unitsPerPixel - offset;
        const Vector2 size = (cMax - cMin) * unitsPerPixel;
        // At z 30 the backdrop is 40 units from the camera, past the fog's end at 36 and behind
        // the last cube. Its mesh is a unit quad, so the scale is its size in world units.
        backdrop->SetLocalPosition({centre.x, centre.y, 30});
        backdrop->SetLocalScale(Vector3(size.x, size.y, 1));
    }
}

}  // namespace blob
