#pragma once
// Fur: a stack of LayerCount shell copies of the blob's plain body, each with its own
// material of the fur shader, drawn outward one after the other (render queues 2900 +
// index) so that the fur pattern thins toward the tips. The controller owns its shells;
// it builds them when enabled under the fur skin and drops them when disabled.
//
// ClearShellEditor removes every shell in the scene (tag "Shell"), whoever built it; every
// controller whose shells went that way forgets them, so none touches a removed shell.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace blob { class Renderer; class Texture; }
class BlobComputer;

class ShellController : public blob::Component {
public:
    static constexpr const char* SHELL_TAG = "Shell";
    static constexpr int BASE_QUEUE = 2900;

    // --- authored
    blob::Renderer* Target = nullptr;  // the plain body the shells copy
    std::string ShellShader = "BlobFur";
    blob::MaterialRef BaseMat;         // kept for the template; nothing reads it
    blob::Color FurColor = blob::Color::White();
    blob::Color FurRootColor = blob::Color::White();
    blob::Color FurSpecularColor{1, 1, 1, 1};
    blob::Color FurRimColor{1, 1, 1, 1};
    float Shininess = 12;
    float RimPower = 2;
    float FurShadow = 0.35f;
    std::shared_ptr<blob::Texture> FurPattern;
    std::int32_t LayerCount = 10;
    float FurLength = 0.5f;
    blob::Vector3 FurForce{0, -0.12f, 0};
    float FurTenacity = 1;
    bool isEditFur = false;

    const std::vector<blob::Node*>& Layers() const { return layers; }

    void CreateShell();
    void ClearShellRunTime();
    void UpdateShellRunTime();
    void ClearShellEditor();
    void UpdateShellEditor();
    void UpdateShellTrans();

    // The fur pattern made in code: strands as dots of random height (red channel).
    static const std::shared_ptr<blob::Texture>& DefaultFurPattern();

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Forget() { layers.clear(); }

    std::vector<blob::Node*> layers;
    BlobComputer* blobComputer = nullptr;
};
