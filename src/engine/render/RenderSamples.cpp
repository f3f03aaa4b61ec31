/*
 * Fills a scene with demo content: textures computed pixel by pixel, lit meshes, effects and
 * wobbling blobs posed through their bones. BuildShowcase runs the smaller builders first, then
 * looks their nodes up by name to move them, so the names in both places have to match. From then
 * on ShowcaseAnimator drives the scene from game time; it owns the blob list, and the UI source
 * reads that same list to place its labels. The label and panel textures and the blob mesh are
 * kept in statics and shared between calls.
 */
#include "engine/render/RenderSamples.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"

namespace blob::samples {
namespace {

const Color PALETTE[] = {Color::FromHex(0xff6b6b), Color::FromHex(0xffd93d), Color::FromHex(0x6bcB77),
                         Color::FromHex(0x4d96ff)};

// A round picture with a soft edge and a darker rim, RGBA, N x N; both edges are blended
// over a pixel, so the picture stays smooth when a sprite shows it larger.
TextureRef MakeRound(int n, Color fill, Color rim, float cornerRadius) {
    std::vector<std::uint8_t> px(std::size_t(n) * n * 4);
    // The shape is a square core of half side `inner`, grown outwards by the corner radius. A 96
    // pixel picture with radius 24 has a core of 24 and becomes a rounded square; 128 with radius
    // 64 has a core of 0 and becomes a circle.
    const float half = n * 0.5f, inner = half - cornerRadius, rimWidth = n * 0.08f;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Distance from the pixel centre to the core, per axis. The clamp to 0 keeps the sides
            // straight, as only one axis then counts; in the corners both do.
            const float dx = std::max(std::abs(x + 0.5f - half) - inner, 0.0f);
            const float dy = std::max(std::abs(y + 0.5f - half) - inner, 0.0f);
            const float d = std::sqrt(dx * dx + dy * dy) - cornerRadius;  // < 0 inside
            // Coverage over one pixel: d = -0.5 gives 1, d = 0 gives 0.5 and d = 0.5 gives 0.
            const float a = std::clamp(0.5f - d, 0.0f, 1.0f);
            // The rim takes over one pixel wide, rimWidth inside the edge. For n = 128 rimWidth is
            // 10.24, so the fill ends at d = -10.74 and the pure rim colour starts at d = -9.74.
            const Color c = Lerp(fill, rim, std::clamp(d + rimWidth + 0.5f, 0.0f, 1.0f));
            std::uint8_t* p = &px[(std::size_t(y) * n + x) * 4];
            // The cast truncates, so adding 0.5 rounds to the nearest byte.
            p[0] = std::uint8_t(c.r * 255 + 0.5f), p[1] = std::uint8_t(c.g * 255 + 0.5f), p[2] = std::uint8_t(c.b * 255 + 0.5f);
            p[3] = std::uint8_t(a * 255 + 0.5f);
        }
    return Texture::FromPixels(n, n, px.data());
}

}  // namespace

Camera* AddCamera(Scene& scene, float distance, bool ortho, float size, const Color& background) {
    Node* n = scene.CreateNode("Main Camera");
    n->SetTag("MainCamera");
    n->SetPosition({0, 0, -distance});
    auto* c = n->AddComponent<Camera>();
    c->SetOrthographic(ortho);
    // The same number goes to both projections; the flag set above decides which meaning applies.
    c->SetOrthographicSize(size);
    c->SetFieldOfView(size);
    c->SetBackgroundColor(background);
    return c;
}

void AddSunLight(Scene& scene) {
    Node* n = scene.CreateNode("Sun");
    n->SetLocalEulerAngles({35, 25, 0});
    n->AddComponent<Light>()->SetIntensity(0.9f);
}

std::vector<SampleBlob> AddBlobs(Scene& scene, int count, int ringBones, bool outlines) {
    static MeshRef mesh;
    // A skinned disc has one bind pose per ring bone plus one for the centre, so 32 ring bones
    // mean 33. The mesh is rebuilt only when the bone count changes; sharing it is what lets the
    // blobs be drawn together.
    if (!mesh || int(mesh->bindPoses.size()) != ringBones + 1) mesh = Mesh::SkinnedDisc(ringBones);
    std::vector<MaterialRef> mats;
    for (const Color& c : PALETTE) {
        auto m = std::make_shared<Material>("Standard", "blob");
        m->SetMainColor(c);
        m->SetFloat("_Glossiness", 0.6f);
        mats.push_back(m);
    }
    std::vector<SampleBlob> out;
    // Makes the grid taller than wide: 100 blobs give 8 columns and 13 rows, 4 blobs give 2
    // columns.
    const int perRow = std::max(1, int(std::ceil(std::sqrt(count * 0.6f))));
    for (int i = 0; i < count; ++i) {
        SampleBlob b;
        b.node = scene.CreateNode("blob" + std::to_string(i));
        const int row = i / perRow, col = i % perRow;
        // Radii cycle through 0.6, 0.75 and 0.9. Even two of the largest, 1.8 together, fit the
        // grid step of 2 before any wobble.
        b.radius = 0.6f + 0.15f * float(i % 3);
        // Columns are centred on x = 0. The row offset uses whole-number division: for 4 blobs x
        // is -1 or 1 and y is -2 or 0.
        b.node->SetPosition({(float(col) - (perRow - 1) * 0.5f) * 2.0f, (float(row) - (count / perRow) * 0.5f) * 2.0f, 0});
        b.renderer = b.node->AddComponent<SkinnedMeshRenderer>();
        b.renderer->SetSharedMesh(mesh);
        b.renderer->SetSharedMaterial(mats[std::size_t(i) % mats.size()]);
        b.bones = SkinnedMeshRenderer::CreateBoneNodes(b.node, *mesh);
        b.renderer->SetBones(b.bones);
        // A different phase per blob keeps them from wobbling in step.
        b.phase = float(i) * 0.7f;
        if (outlines) b.node->AddComponent<Outline>()->SetOutlineWidth(2);
        out.push_back(std::move(b));
    }
    // The radius reaches a blob only through its bones, so this first pose also gives each one its
    // size.
    WobbleBlobs(out, 0);
    return out;
}

// Poses every blob from t alone, so the same t gives the same pose and no state builds up between
// calls. Each blob needs its bones already, with the centre bone last.
void WobbleBlobs(std::vector<SampleBlob>& blobs, float t) {
    for (SampleBlob& b : blobs) {
        const int n = int(b.bones.size()) - 1;
        // Ranges from -0.18 to 0.18; positive means flattened.
        const float squash = 0.18f * std::sin(t * 3 + b.phase);
        for (int i = 0; i < n; ++i) {
            const float a = 2 * PI * float(i) / float(n);
            // Wider and lower while squashed, with a ripple running round the rim.
            const float ripple = 1 + 0.06f * std::sin(a * 3 + t * 5 + b.phase);
            // Opposite signs keep the area nearly constant: at 0.18 the blob is 1.18 wide and 0.82
            // high, a product of about 0.97.
            const Vector3 p(std::cos(a) * (1 + squash), std::sin(a) * (1 - squash), 0);
            b.bones[std::size_t(i)]->SetLocalPosition(p * (b.radius * ripple));
        }
        // The centre sinks as the blob flattens and rises as it stretches.
        b.bones.back()->SetLocalPosition({0, -squash * 0.3f * b.radius, 0});
        // The ring bones carry the radius in their positions; the centre bone has to carry it as
        // scale.
        b.bones.back()->SetLocalScale(b.radius);
    }
}

void AddSpritesLinesParticles(Scene& scene) {
    Scene::BuildScope build(scene);  // the effects wake (and burst) once set up
    Node* s = scene.CreateNode("badge sprite");
    s->SetPosition({-1.2f, 1.2f, 0});
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->SetSprite(Sprite::FromTexture(LabelTexture(), 128));
    Node* p = scene.CreateNode("panel sprite");
    p->SetPosition({1.2f, 1.2f, 0});
    p->SetLocalEulerAngles({0, 0, 20});
    auto* pr = p->AddComponent<SpriteRenderer>();
    pr->SetSprite(Sprite::FromTexture(PanelTexture(), 96));
    pr->SetColor(Color::FromHex(0x9be7ff));

    Node* l = scene.CreateNode("aim line");
    auto* line = l->AddComponent<LineRenderer>();
    const Vector3 pts[] = {{0, 2.6f, 0}, {0, 0.5f, 0}, {0.8f, -0.6f, 0}};
    line->SetPositions(pts, 3);
    line->SetStartWidth(0.12f);
    line->SetEndWidth(0.03f);
    line->SetStartColor(Color(1, 1, 1, 1));
    line->SetEndColor(Color(1, 1, 1, 0.2f));

    Node* burst = scene.CreateNode("burst");
    burst->SetPosition({-1, -1.5f, 0});
    auto* ps = burst->AddComponent<ParticleSystem>();
    ps->GetSettings().startColor = Color::FromHex(0xffe066);
    ps->GetSettings().startSize = 0.25f;
    ps->GetSettings().startSpeed = 2.5f;
    ps->GetSettings().gravity = {0, -2, 0};
    ps->GetSettings().burstCount = 30;
    ps->GetSettings().startLifetime = 2;
    ps->GetSettings().playOnEnable = true;

    Node* conf = scene.CreateNode("confetti");
    conf->SetPosition({1.2f, -1.2f, 0});
    auto* cs = conf->AddComponent<ParticleSystem>();
    auto& c = cs->GetSettings();
    c.confetti = true;
    // With a palette set, each particle picks its colour from it, so startColor is left at its
    // default.
    c.palette.assign(std::begin(PALETTE), std::end(PALETTE));
    c.startSize = 0.3f;
    c.startSpeed = 3;
    c.startSpeedRandom = 1;
    c.shape = ParticleSystem::Shape::Cone;
    c.coneAngle = 35;
    c.gravity = {0, -4, 0};
    c.burstCount = 40;
    c.startLifetime = 3;
    c.fadeOut = false;
    c.playOnEnable = true;
}

void AddLitMeshes(Scene& scene) {
    auto mat = std::make_shared<Material>("Standard", "lit");
    mat->SetMainColor(Color::FromHex(0xf4a261));
    mat->SetFloat("_Glossiness", 0.8f);
    Node* cube = scene.CreateNode("cube");
    cube->SetPosition({-1, 0.6f, 0});
    cube->SetLocalEulerAngles({30, 40, 0});
    auto* cr = cube->AddComponent<MeshRenderer>();
    cr->SetSharedMesh(Mesh::Cube(1.2f));
    cr->SetSharedMaterial(mat);
    Node* sphere = scene.CreateNode("sphere");
    sphere->SetPosition({1, -0.6f, 6});  // further away: fogged
    auto* sp = sphere->AddComponent<MeshRenderer>();
    sp->SetSharedMesh(Mesh::Sphere(1.0f, 32));
    sp->SetSharedMaterial(mat);
    sp->GetMaterial()->SetMainColor(Color::FromHex(0x2a9d8f));  // own copy, still one batch
    // These settings belong to the process, not to the scene, so the fog stays on for later scenes
    // until it is changed or Reset.
    RenderSettings& rs = RenderSettings::Get();
    rs.fog = true;
    rs.fogColor = Color::FromHex(0xc8d8e8);
    // Linear fog from 8 to 24. Seen from the showcase camera, 10 units back, the cube at z = 0 is
    // about 13% fogged and the sphere, moved there to z = 12, about 88%.
    rs.fogStartDistance = 8;
    rs.fogEndDistance = 24;
}

const TextureRef& LabelTexture() {
    static TextureRef t = MakeRound(128, Color::FromHex(0xffffff), Color::FromHex(0x333344), 64);
    return t;
}

const TextureRef& PanelTexture() {
    static TextureRef t = MakeRound(96, Color::FromHex(0xffffff), Color::FromHex(0xdddddd), 24);
    return t;
}

// Draws the bar, then the grid of panels and icons, then the blob labels, all in screen pixels.
// Sizes follow the screen width, so a width of 1080 gives a unit of 54.
void SampleUi::DrawUi(UiBatch& b) {
    const Vector2 screen = b.ScreenSize();
    const float unit = screen.x / 20;
    // A full screen of widgets: a top bar, rows of buttons with icons, a bottom bar.
    b.AddRect({0, screen.y - unit * 2, screen.x, unit * 2}, Color(0.1f, 0.1f, 0.2f, 0.8f));
    int quads = 1;
    // The bar counts as the first quad and each round adds two, so the total can pass the target
    // by one: 24 asked for gives 12 rounds and 25 quads.
    for (int i = 0; quads < m_uiQuads; ++i) {
        // Cells fill an 8 by 16 grid; from the 129th on they wrap round and lie over the first
        // ones.
        const float x = float(i % 8) * screen.x / 8, y = float(i / 8 % 16) * screen.y / 16;
        b.AddRect({x + 2, y + 2, screen.x / 8 - 4, screen.y / 16 - 4}, Color(1, 1, 1, 0.15f), PanelTexture().get());
        b.AddRect({x + 6, y + 6, unit, unit}, PALETTE[i % 4], LabelTexture().get());
        quads += 2;
    }
    // Without a camera or blobs the grid is still drawn and only the labels are left out.
    if (!m_camera || !m_blobs) return;
    for (const SampleBlob& blob : *m_blobs) {
        // Uses the blob's node, not its bones, so a label stays steady while the body wobbles.
        const Vector3 p = m_camera->WorldToScreenPoint(blob.node->Position());
        const float s = unit * 1.2f;
        b.AddRect({p.x - s / 2, p.y - s / 2, s, s}, Color::White(), LabelTexture().get());
    }
}

}  // namespace blob::samples

namespace blob::samples {
namespace {

// Moves the showcase each frame. BuildShowcase fills in the fields before the component wakes;
// cube, comet and pulse may stay null and are then skipped.
class ShowcaseAnimator : public Component {
public:
    std::vector<SampleBlob> blobs;
    // Holds a pointer to `blobs` above. Being declared after it, the UI source is destroyed first
    // and never outlives the list.
    std::unique_ptr<SampleUi> ui;
    Node* cube = nullptr;
    Node* comet = nullptr;
    Outline* pulse = nullptr;
    float nextBurst = 1.5f;

protected:
    // Registers the raw pointer, so `ui` has to be set before this runs and must not be replaced
    // while the component is enabled.
    void OnEnable() override { UiBatch::AddSource(ui.get()); }
    void OnDisable() override { UiBatch::RemoveSource(ui.get()); }
    void Update() override {
        const float t = Time::GameTime();
        WobbleBlobs(blobs, t);
        // Starts from the tilt AddLitMeshes gave and turns 45 degrees a second, a full turn in 8
        // seconds.
        if (cube) cube->SetLocalEulerAngles({30, 40 + t * 45, 0});
        // An ellipse round (0, 2), one lap in about 2.5 seconds. At t = 0 it gives (0.7, 2.0), the
        // place where BuildShowcase puts the comet.
        if (comet) comet->SetPosition({0.7f * std::cos(t * 2.5f), 2.0f + 0.45f * std::sin(t * 2.5f), -0.2f});
        // The sine is mapped to 0..1 first, so the width swings between 2 and 8 and never goes
        // negative.
        if (pulse) pulse->SetOutlineWidth(2 + 6 * (0.5f + 0.5f * std::sin(t * 4)));
        if (t >= nextBurst) {
            // Adding to the due time, not to t, keeps the rhythm: a burst fired late at 1.6 is
            // still followed by one due at 3.0.
            nextBurst += 1.5f;
            std::vector<ParticleSystem*> systems;
            GetScene().FindObjectsOfType(systems);
            for (ParticleSystem* p : systems) p->Play();
        }
    }
};

}  // namespace

void BuildShowcase(Scene& scene) {
    // Held until the function ends, so ShowcaseAnimator wakes only after its `ui` is set on the
    // last line.
    Scene::BuildScope build(scene);
    Camera* cam = AddCamera(scene, 10, true, 4.2f, Color::FromHex(0x7ec8e3));
    AddSunLight(scene);
    AddSpritesLinesParticles(scene);
    AddLitMeshes(scene);
    Node* host = scene.CreateNode("showcase");
    auto* anim = host->AddComponent<ShowcaseAnimator>();
    // Each feature in a place of its own: sprites at the top, the aim line down the middle,
    // the lit cube and the fogged sphere on either side, the bursts below them and the
    // blobs at the bottom, over the UI bar.
    const std::pair<const char*, Vector3> places[] = {
        {"badge sprite", {-1.5f, 2.9f, 0}}, {"panel sprite", {1.5f, 2.9f, 0}}, {"cube", {-1.3f, 1.1f, 0}},
        {"sphere", {1.5f, 1.4f, 12}},       {"burst", {-1.2f, -0.7f, 0}},     {"confetti", {1.2f, -0.9f, 0}}};
    for (const auto& [name, at] : places)
        if (Node* n = scene.Find(name)) n->SetPosition(at);
    // Far things fade into the sky: beside the far sphere, a near one of the same colour.
    RenderSettings::Get().fogColor = cam->BackgroundColor();
    if (Node* far = scene.Find("sphere")) {
        Node* near = scene.CreateNode("near sphere");
        near->SetPosition({0.9f, 0.6f, 0});
        near->SetLocalScale(0.55f);
        auto* r = near->AddComponent<MeshRenderer>();
        const auto* farRenderer = far->GetComponent<MeshRenderer>();
        r->SetSharedMesh(farRenderer->SharedMesh());
        r->SetSharedMaterial(farRenderer->SharedMaterial());
        // The far sphere's colour sits in its own material copy, not in the shared one, which has
        // the cube's colour. Cloning the active material gives the near sphere that colour without
        // tying the two together.
        r->SetMaterial(farRenderer->ActiveMaterial()->Clone());
    }
    // Outlines have to be on: the first blob's Outline is fetched and used below without a null
    // check.
    anim->blobs = AddBlobs(scene, 4, 32, true);
    for (std::size_t i = 0; i < anim->blobs.size(); ++i) {
        Node* n = anim->blobs[i].node;
        // Replaces the grid layout: x is -1.3 or 1.3, and the right column sits 0.3 lower, so blob
        // 0 is at y = -3.0 and blob 1 at -3.3.
        n->SetPosition({-1.3f + 2.6f * float(i % 2), -3.0f + 1.3f * float(i / 2) - (i % 2 ? 0.3f : 0.0f), 0.5f});
    }
    anim->pulse = anim->blobs[0].node->GetComponent<Outline>();
    anim->pulse->SetOutlineColor(Color::White());
    anim->cube = scene.Find("cube");
    // A comet on a loop, leaving a trail that fades from warm to clear.
    anim->comet = scene.CreateNode("comet");
    anim->comet->SetPosition({0.7f, 2.0f, -0.2f});
    auto* head = anim->comet->AddComponent<SpriteRenderer>();
    head->SetSprite(Sprite::FromTexture(LabelTexture(), 512));
    head->SetColor(Color::FromHex(0xfff3b0));
    head->SetSortingOrder(1);  // over its own trail
    auto* trail = anim->comet->AddComponent<TrailRenderer>();
    trail->SetTime(0.6f);
    trail->SetMinVertexDistance(0.04f);
    trail->SetStartWidth(0.22f);
    trail->SetEndWidth(0.02f);
    trail->SetColorGradient(Gradient(Color::FromHex(0xffd166), Color::FromHex(0xef476f, 0.0f)));
    // Takes the address of the component's own list, so that list must be filled in place and not
    // moved elsewhere.
    anim->ui = std::make_unique<SampleUi>(cam, &anim->blobs, 24);
}

}  // namespace blob::samples
