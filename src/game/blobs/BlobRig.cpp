/*
 * Builds the node trees and components that draw a blob, a droplet and a wall bridge, and leaves
 * them in a starting state for other classes to animate. A body's three skinned models hang on one
 * set of bones, so BlobRenderer can switch models by toggling nodes and still lay the bones just
 * once. The starting materials are function-local statics, made on first use and shared between
 * blobs, so a blob's own colour has to go into a different material or a clone.
 */
#include "game/blobs/BlobRig.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "game/blobs/BlobBodyMesh.h"
#include "game/blobs/BlobConnectionView.h"
#include "game/blobs/BlobLabel.h"
#include "game/blobs/BlobRenderer.h"
#include "game/blobs/ShellController.h"

using namespace blob;

namespace {

MaterialRef BodyMaterial(const char* shader, const char* name) {
    auto m = std::make_shared<Material>(shader, name);
    m->SetFloat("_Glossiness", 0.55f);
    m->SetFloat("_RimPower", 2.5f);
    m->SetColor("_RimColor", Color(1, 1, 1, 1));
    return m;
}

// The models' starting materials; the step's colour comes with the first UpdateMaterial.
const MaterialRef& PlainMaterial() {
    static const MaterialRef m = BodyMaterial("BlobBody", "Blob body");
    return m;
}
// One instance serves the face models of all blobs. BlobRenderer::OwnCopy clones it before
// UpdateMaterial writes the step's colour into _BaseColor and _EmissionColor; the floats set here
// reach the blob through that clone.
const MaterialRef& FaceMaterial() {
    static const MaterialRef m = [] {
        MaterialRef f = BodyMaterial("BlobFace", "Blob face");
        f->SetColor("_BaseColor", Color::White());
        f->SetColor("_EmissionColor", Color::Black());
        f->SetFloat("_EmissionStrength", 0.12f);
        return f;
    }();
    return m;
}
const MaterialRef& SugarMaterial() {
    static const MaterialRef m = [] {
        MaterialRef s = BodyMaterial("BlobSugar", "Blob sugar");
        s->SetColor("_BaseColor", Color::White());
        s->SetColor("_EmissionColor", Color::Black());
        s->SetFloat("_EmissionStrength", 0.12f);
        s->SetFloat("_SugarDensity", 0.55f);
        return s;
    }();
    return m;
}
const MaterialRef& RainbowMaterial() {
    static const MaterialRef m = BodyMaterial("BlobRainbow", "Blob rainbow");
    return m;
}

SkinnedMeshRenderer* Model(Scene& scene, Node* parent, const char* name, const MaterialRef& material,
                           const std::vector<Node*>& bones) {
    Node* n = scene.CreateNode(name, parent);
    auto* r = n->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(BlobBodyMesh::Body());
    r->SetBones(bones);
    r->SetSharedMaterial(material);
    // The outline must sit on the model's own node, because ChangeModel looks it up on the
    // renderer it picks.
    auto* outline = n->AddComponent<Outline>();
    outline->SetOutlineWidth(BlobRenderer::OUTLINE_WIDTH);
    outline->SetOutlineColor(Color::Black());
    return r;
}

}  // namespace

void BlobRig::AddBody(Scene& scene, Node* blob, Node* label, bool rainbow) {
    Node* meshParent = scene.CreateNode("BlobMeshParent", blob);
    Node* armature = scene.CreateNode("Armature", meshParent);
    armature->SetLocalRotation(EulerDegrees(BlobBodyMesh::ARMATURE_EULER));
    const int n = BlobBodyMesh::RING_BONES;
    std::vector<Node*> bones;
    for (int b = 0; b < n; ++b) {
        // Ring bones must be direct children of the armature: LayBones converts all their
        // positions with the inverse of the last bone's parent.
        Node* bone = scene.CreateNode("Bone " + std::to_string(b), armature);
        bone->SetLocalPosition(BlobBodyMesh::BoneBindLocal(b, n));
        bones.push_back(bone);
    }
    Node* centre = scene.CreateNode("CenterBone", armature);
    // The skin needs the centre bone too, but renderer->bones must hold the ring alone, since
    // LayBones divides the perimeter by that list's size. With 4 ring bones and a perimeter of 8
    // the step is 2; a fifth entry would make it 1.6 and leave a gap in the ring.
    std::vector<Node*> all = bones;
    all.push_back(centre);

    auto* renderer = blob->AddComponent<BlobRenderer>();
    renderer->bones = bones;
    renderer->centerBone = centre;
    renderer->centerBoneAngleRef = scene.CreateNode("CenterBoneAngleRef", blob);
    renderer->blobMeshParent = meshParent;
    renderer->skinnedMeshRenderer[BlobRenderer::PLAIN_MODEL] =
        Model(scene, meshParent, "Body", rainbow ? RainbowMaterial() : PlainMaterial(), all);
    renderer->skinnedMeshRenderer[BlobRenderer::FACE_MODEL] = Model(scene, meshParent, "Body Face", FaceMaterial(), all);
    renderer->skinnedMeshRenderer[BlobRenderer::SUGAR_MODEL] = Model(scene, meshParent, "Body Sugar", SugarMaterial(), all);
    // Until the renderer picks, the plain body shows (a rainbow blob keeps it).
    renderer->skinnedMeshRenderer[BlobRenderer::FACE_MODEL]->GetNode().SetActive(false);
    renderer->skinnedMeshRenderer[BlobRenderer::SUGAR_MODEL]->GetNode().SetActive(false);

    auto* shells = blob->AddComponent<ShellController>();
    shells->Target = renderer->skinnedMeshRenderer[BlobRenderer::PLAIN_MODEL];
    // UpdateMaterial writes just the fur's main and root colours, so the specular and rim tints
    // are set here.
    shells->FurSpecularColor = Color(1, 1, 1, 1);
    shells->FurRimColor = Color(1, 0.95f, 0.9f, 1);
    renderer->shellController = shells;

    if (label) label->AddComponent<BlobLabel>();
}

void BlobRig::AddDroplet(Scene& scene, Node* drop) {
    Node* model = scene.CreateNode("Droplet", drop);
    auto* r = model->AddComponent<MeshRenderer>();
    r->SetSharedMesh(BlobBodyMesh::Droplet());
    // UpdateMaterial swaps a plain body's material instead of recolouring this shared one, so
    // droplets keep their look when a blob changes step.
    r->SetSharedMaterial(PlainMaterial());
}

void BlobRig::AddBridge(Scene& scene, Node* bridge, Node* connectionBone) {
    Node* tip = scene.CreateNode("BridgeTip", bridge);
    Node* ribbon = scene.CreateNode("Bridge", bridge);
    auto* r = ribbon->AddComponent<SkinnedMeshRenderer>();
    r->SetSharedMesh(BlobBodyMesh::Bridge());
    // Order matters: the ribbon's skin refers to bones by index, 0 for the bridge's root and 1 for
    // the tip.
    r->SetBones({bridge, tip});
    r->SetSharedMaterial(PlainMaterial());
    auto* view = bridge->AddComponent<BlobConnectionView>();
    view->ribbon = r;
    view->tip = tip;
    view->connectionBone = connectionBone;
}
