/*
 * Builds a stack of shell nodes over the target body and makes them trail it. CreateShell fills
 * the layer list from the innermost shell outward, and Update then either moves those shells
 * toward the body or, in edit mode, rebuilds them each frame so that changed fur values show. Each
 * controller clears its own shells through its list, while the editor clearing works by tag across
 * the scene and so relies on the shared list of controllers. CreateShell does not remove earlier
 * shells, so callers clear first.
 */
#include "game/blobs/ShellController.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "game/blobs/BlobColorUtility.h"
#include "game/blobs/BlobComputer.h"

using namespace blob;

namespace {
// Every live controller, so the scene-wide removal can tell the owners of what it removed.
std::vector<ShellController*>& Controllers() {
    static std::vector<ShellController*> all;
    return all;
}
}  // namespace

const std::shared_ptr<Texture>& ShellController::DefaultFurPattern() {
    static const std::shared_ptr<Texture> t = [] {
        constexpr int SIZE = 128;
        std::vector<std::uint8_t> px(std::size_t(SIZE) * SIZE * 4, 0);
        // The fixed seed gives the same pattern on each run.
        Random r(1877);
        // Strands: each texel a strand of its own random height, in clumps a little taller
        // at their middles, so the tips break up unevenly.
        for (int y = 0; y < SIZE; ++y)
            for (int x = 0; x < SIZE; ++x) {
                const float clump = 0.5f + 0.5f * std::sin(float(x) * 0.55f) * std::sin(float(y) * 0.47f);
                // The clump value lies between 0 and 1 and scales the random height by 0.6 to 1: a
                // strand of 0.5 becomes 0.3 between clumps and stays 0.5 at a clump's middle.
                const float h = std::clamp(r.Range(0.0f, 1.0f) * (0.6f + 0.4f * clump), 0.0f, 1.0f);
                std::uint8_t* p = &px[(std::size_t(y) * SIZE + std::size_t(x)) * 4];
                p[0] = p[1] = p[2] = std::uint8_t(h * 255.0f);
                p[3] = 255;
            }
        Texture::Options o;
        o.repeat = true;
        o.linear = false;
        return Texture::FromPixels(SIZE, SIZE, px.data(), o);
    }();
    return t;
}

void ShellController::OnCreate() {
    blobComputer = GetComponent<BlobComputer>();
    if (!FurPattern) FurPattern = DefaultFurPattern();
    Controllers().push_back(this);
}

void ShellController::OnDestroy() {
    ClearShellRunTime();
    auto& all = Controllers();
    // A destroyed controller must leave the list, or a later ClearShellEditor would call Forget on
    // it.
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void ShellController::OnEnable() {
    const BlobColorUtility* colors = BlobColorUtility::Instance();
    // Rainbow blobs get no fur, nor does a node without a BlobComputer.
    if (colors && colors->isFurShaderExtend && blobComputer && !blobComputer->IsRainbowBlob()) {
        ClearShellRunTime();
        CreateShell();
    }
}

void ShellController::OnDisable() { ClearShellRunTime(); }

void ShellController::CreateShell() {
    if (!Target) return;
    const MaterialRef& targetMat = Target->SharedMaterial();
    const auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(Target);
    const Node& source = Target->GetNode();
    layers.assign(std::size_t(std::max(0, LayerCount)), nullptr);
    for (int i = 0; i < LayerCount; ++i) {
        // Runs from 0 up to just below 1: with 10 layers the shells get 0, 0.1 and so on to 0.9.
        const float f = float(i) / float(LayerCount);
        Node* shell = GetScene().CreateNode(source.Name() + " Shell " + std::to_string(i));
        shell->SetTag(SHELL_TAG);
        shell->SetPositionAndRotation(source.Position(), source.Rotation());
        shell->SetLayer(source.Layer());
        auto m = std::make_shared<Material>(ShellShader, "Fur shell " + std::to_string(i));
        m->SetTexture("_MainTex", targetMat ? targetMat->GetTexture("_MainTex") : nullptr);
        m->SetColor("_Color", FurColor);
        m->SetColor("_RootColor", FurRootColor);
        m->SetColor("_RimColor", FurRimColor);
        m->SetColor("_Specular", FurSpecularColor);
        m->SetFloat("_Shininess", Shininess);
        m->SetFloat("_RimPower", RimPower);
        m->SetFloat("_FurShadow", FurShadow);
        m->SetTexture("_FurTex", FurPattern);
        m->SetFloat("_FurLength", FurLength);
        m->SetFloat("_LayerOffset", f);
        // The bend grows toward the tips. With a tenacity of 1 and the default force, the layer at
        // 0.5 is offset by -0.06 in y and the root layer by nothing; a higher tenacity keeps the
        // bend nearer the tips.
        const Vector3 bend = FurForce * std::pow(f, FurTenacity);
        m->SetVector("_FurOffset", Vector4(bend, 0));
        m->SetRenderQueue(BASE_QUEUE + i);
        if (skinned) {
            auto* r = shell->AddComponent<SkinnedMeshRenderer>();
            // Sharing the body's mesh and bones makes the shells deform along with it.
            r->SetSharedMesh(skinned->SharedMesh());
            r->SetBones(skinned->Bones());
            r->SetSharedMaterial(m);
        }
        // The index has to match the layer, since UpdateShellTrans works out each shell's lag from
        // its place in the list.
        layers[std::size_t(i)] = shell;
    }
}

void ShellController::ClearShellRunTime() {
    for (Node* shell : layers)
        if (shell && !shell->IsDestroyed()) GetScene().Destroy(shell);
    layers.clear();
}

void ShellController::UpdateShellRunTime() {
    ClearShellRunTime();
    CreateShell();
}

void ShellController::ClearShellEditor() {
    // A controller without shells of its own leaves the scene's other shells alone.
    if (layers.empty()) return;
    std::vector<Node*> shells;
    GetScene().FindWithTag(SHELL_TAG, shells);
    for (Node* shell : shells) GetScene().DestroyImmediate(shell);
    // The tag search also removed other controllers' shells, and their lists would still point at
    // them.
    for (ShellController* c : Controllers()) c->Forget();
}

void ShellController::UpdateShellEditor() {
    ClearShellEditor();
    CreateShell();
}

void ShellController::Update() {
    if (const Input* in = Input::Current(); in && in->KeyPressed(Key::Space)) isEditFur = !isEditFur;
    if (isEditFur) {
        ClearShellRunTime();
        CreateShell();
    } else {
        UpdateShellTrans();
    }
}

// Outer shells follow the body more lazily than inner ones.
void ShellController::UpdateShellTrans() {
    if (!Target || layers.empty()) return;
    const Node& target = Target->GetNode();
    const Vector3 to = target.Position();
    const Quaternion turn = target.Rotation();
    const float n = float(layers.size());
    const float dt = Time::DeltaTime();
    for (std::size_t i = 0; i < layers.size(); ++i) {
        Node* shell = layers[i];
        if (!shell) continue;
        // Falls from the full tenacity at the innermost shell to a share of it at the outermost:
        // with 10 shells and a tenacity of 1, from 1 down to 0.1.
        const float r = (n - float(i)) / n * FurTenacity;
        // At a frame time of 0.02 the innermost shell covers 0.4 of the remaining distance and the
        // outermost 0.04; turning goes at half that rate. The cap at 1 makes a long frame land on
        // the body instead of overshooting it.
        shell->SetPosition(glm::mix(shell->Position(), to, std::min(1.0f, r * dt * 20)));
        shell->SetRotation(glm::slerp(shell->Rotation(), turn, std::min(1.0f, r * dt * 10)));
    }
}
