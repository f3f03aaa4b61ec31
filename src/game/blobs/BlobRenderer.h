#pragma once
// Draws a blob as one smooth skinned body: each frame, after every update, it lays the
// outline bones at equal arc lengths along the particle ring (pushed out by normalOffset
// along each particle's normal) and puts the centre bone on the blob's centre. It picks
// the model of the current skin (plain, face, sugar) and the step's material, and makes
// the blob twinkle when the screens point at it.
//
// Sits on the blob's node beside its BlobComputer and ShellController; pooled with them
// (OnSpawn/OnDespawn come from the pool). Rainbow blobs keep the look their template and
// the launcher gave them: ChangeModel and UpdateMaterial do nothing for them.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/ObjectPool.h"
#include "engine/render/Material.h"
#include "engine/tween/Sequence.h"

namespace blob { class Outline; class Renderer; class SkinnedMeshRenderer; }
class BlobComputer;
class ShellController;

class BlobRenderer : public blob::Component, public blob::Spawnable {
public:
    // Makes and lets go `count` twinkles' worth of tweens on `scratch` (any node), so that
    // the tween pool holds them before a pair is first highlighted in play.
    static void PrewarmTwinkles(blob::Node* scratch, int count);
    static constexpr int PLAIN_MODEL = 0, FACE_MODEL = 1, SUGAR_MODEL = 2;
    // Why -0.25: the particles' colliders have radius 0.25, so two touching rings keep
    // their centres 0.5 apart. Pushing each outline out by a full collider radius puts the
    // drawn edges of two touching blobs exactly on their contact line: no gap (which any
    // smaller push leaves) and no overlap (which a larger one makes). See BlobTemplates.cpp.
    static constexpr float DEFAULT_NORMAL_OFFSET = -0.25f;
    static constexpr float OUTLINE_WIDTH = 2;  // pixels of the dark rim at rest

    // --- authored (the blob template wires these)
    float tweenDuration = 0.5f;  // kept for the template; nothing reads it
    std::vector<blob::Node*> bones;
    blob::Node* centerBone = nullptr;
    blob::Node* centerBoneAngleRef = nullptr;
    blob::Node* blobMeshParent = nullptr;
    std::array<blob::SkinnedMeshRenderer*, 3> skinnedMeshRenderer{};
    ShellController* shellController = nullptr;

    float NormalOffset() const { return normalOffset; }
    // The soft body measures its outline with the same offset.
    void SetNormalOffset(float offset);
    const blob::MaterialRef& Material() const { return material; }
    blob::Color Color() const { return color; }
    void SetColor(const blob::Color& c) { color = c; }
    blob::Color TwinkleColor() const { return m_TwinkleColor; }
    bool IsTwinkling() const { return m_IsTwinkling; }
    std::int32_t SizeSeen() const { return size; }
    blob::SkinnedMeshRenderer* MeshRenderer() const { return meshRenderer; }
    blob::Outline* GetOutline() const { return m_Outline; }
    BlobComputer* GetBlobComputer() const { return blobComputer; }

    void CheckSize();
    void UpdateMaterial();
    void ChangeModel();
    void SetToTwinkle(bool on);
    // The bone layout; public for tests and benchmarks (the engine runs it in LateUpdate).
    void LayBones();

    void OnSpawn() override;
    void OnDespawn() override;

protected:
    void OnCreate() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void ScaleToRadius();
    void PlaceBone(blob::Node* bone, const blob::Vector2& at, const blob::Vector2& normal, const blob::Matrix4& toLocal,
                   float z);
    void StopTwinkle();
    blob::MaterialRef StepMaterial() const;
    blob::MaterialRef OwnCopy(int model);
    static const char* ColorProperty(const blob::Material& m);

    float normalOffset = DEFAULT_NORMAL_OFFSET;
    BlobComputer* blobComputer = nullptr;
    blob::Outline* m_Outline = nullptr;
    blob::SkinnedMeshRenderer* meshRenderer = nullptr;
    blob::MaterialRef material;
    blob::Color color;
    blob::Color m_TwinkleColor;
    std::int32_t size = 1;
    blob::Sequence m_TwinkleTween;
    // What the outline's twinkle tweens read, held here so that their callbacks capture one
    // pointer (kept inline by std::function) instead of a weak reference each.
    struct OutlineTwinkle {
        blob::Weak<blob::Outline> outline;
        float rest = 0;
    };
    OutlineTwinkle m_outlineTwinkle;
    // The twinkle's setter, a named type so that PrewarmTwinkles makes the same kind of tween.
    struct OutlineWidthTo {
        OutlineTwinkle* t;
        void operator()(float w) const;
    };
    bool m_IsTwinkling = false;
    std::uint64_t m_sizeToken = 0;
    std::array<blob::MaterialRef, 3> ownCopies;  // the face and sugar models' own materials
};
