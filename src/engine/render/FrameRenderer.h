#pragma once
// The GL side of the render system: sorts the frame's renderers into batches, fills the
// per-frame instance, bone and vertex buffers (reused from frame to frame, so steady
// frames allocate nothing) and issues the draws. Internal to the renderer.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DynamicGeometry.h"
#include "engine/render/RenderQuality.h"
#include "engine/render/RenderStats.h"
#include "engine/render/RenderTarget.h"
#include "engine/render/Shader.h"

namespace blob {

class Camera;
class Material;
class Mesh;
class Renderer;
class Texture;
class UiBatch;

class FrameRenderer {
public:
    explicit FrameRenderer(std::string shaderDirectory);
    ~FrameRenderer();

    // Draws one frame into the offscreen target; with `toWindow`, copies it to the window.
    void Render(const RenderQuality& quality, Vector2 screen, bool toWindow, const Color& clearColor, UiBatch& ui,
                RenderStats& stats);
    const RenderTarget& Target() const { return m_target; }

private:
    struct Item {
        int queue, sortingOrder;
        float depth;
        std::uint8_t kind, pass;  // pass 0: outline, 1: the object
        std::uint64_t key;
        std::uint32_t serial, boneBase;
        Renderer* renderer;
        Material* material;
        Color color, emission, second;
    };
    struct Command {
        std::uint8_t kind, pass;
        const Material* material;
        const Mesh* mesh;
        std::uint32_t first, count;  // instances, or dynamic indices
        const Texture* textures[8];
        int textureCount;
    };
    struct Instance {
        Vector4 model[4];
        Vector4 color, emission, extra, second;
    };

    void DrawCamera(const Camera& camera, const RenderQuality& quality, RenderStats& stats);
    void Collect(const Camera& camera, const RenderQuality& quality);
    void AddBones(Item& item);
    void Build(const Camera& camera, float renderScale);
    void BuildInstances(std::size_t begin, std::size_t end, float renderScale);
    void BuildDynamic(std::size_t begin, std::size_t end, const Camera& camera);
    void Upload();
    void Execute(const Camera& camera, RenderStats& stats);
    void DrawInstanced(const Command& c, const Shader& shader);
    void DrawDynamic(const Command& c);
    void SetFrameUniforms(const Shader& shader, const Camera& camera);
    void ApplyMaterial(const Shader& shader, const Material& material, bool bindTextures);
    void SetState(const Command& c);
    void DrawUi(UiBatch& ui, Vector2 screen, RenderStats& stats);
    void EnsureBoneTexture(int rows);

    ShaderLibrary m_shaders;
    RenderTarget m_target;
    std::vector<Camera*> m_cameras;
    std::vector<Item> m_items;
    std::vector<Command> m_commands;
    std::vector<Instance> m_instances;
    std::vector<Vector4> m_bones;
    DynamicGeometry m_dynamic;
    unsigned m_instanceVbo = 0, m_boneTexture = 0;
    int m_boneRows = 0;
    unsigned m_dynVao = 0, m_dynVbo = 0, m_dynIbo = 0;
    unsigned m_uiVao = 0, m_uiVbo = 0, m_uiIbo = 0;
    std::size_t m_instanceCapacity = 0, m_dynVertexCapacity = 0, m_dynIndexCapacity = 0, m_uiCapacity = 0;
    Vector2 m_targetSize{1, 1};
    int m_drawCalls = 0;
    int m_boneCount = 0;
    std::uint64_t m_id;        // tells meshes whose instance buffer their arrays point into
    std::uint64_t m_pass = 0;  // counts camera passes; shaders remember what they got in which
};

}  // namespace blob
