/*
 * Draws a frame into an offscreen target, cameras first in depth order and the UI on top, then
 * resolves it and copies it to the window if asked. For each camera, Collect turns the renderers
 * into sorted items, Build merges equal neighbours into commands while filling the instance and
 * dynamic arrays, Upload sends those arrays and the bones to the GPU, and Execute draws. This
 * order is fixed, since commands hold offsets into the uploaded buffers and the next camera
 * overwrites them. m_pass, raised per camera, tells whether a program's uniforms are still
 * current.
 */
#include "engine/render/FrameRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/GlAttribs.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Outline.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/UiBatch.h"

// Index:
//   batch keys      MaterialKey: a hash of everything but the per-object colours
//   collection      Collect, AddBones: one item per renderer and pass
//   building        Build, BuildInstances, BuildDynamic: commands and buffer contents
//   drawing         Upload, Execute, DrawInstanced, DrawDynamic, DrawUi

namespace blob {
namespace {

constexpr int KIND_MESH = 0, KIND_SKINNED = 1, KIND_DYNAMIC = 2;
// From this queue on, items are drawn far to near, blended and without depth writes; below it they
// are grouped for batching.
constexpr int TRANSPARENT_QUEUE = 2500;
// A bone takes three texels, one per matrix row, so a texture row is 768 texels wide. Bone 300
// starts in row 1 at texel (300 - 256) * 3 = 132.
constexpr int BONES_PER_ROW = 256;

// ---------------------------------------------------------------- batch keys

struct Hasher {
    std::uint64_t h = 1469598103934665603ull;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    // Hashes the raw bytes, so T must have no padding, whose contents are undefined and would
    // split equal values.
    template <class T> void Value(const T& v) { Bytes(&v, sizeof v); }
    // The length goes in as well, so that adjoining texts cannot run together: ab then c differs
    // from a then bc.
    void Text(std::string_view s) { Bytes(s.data(), s.size()), Value(s.size()); }
};

// These colours travel with each instance instead of as uniforms, so they stay out of the batch
// key. A colour added here must also get a place in Instance, or the objects of a batch would show
// the first one's value.
bool PerObjectColor(std::string_view name) {
    return name == "_Color" || name == "_BaseColor" || name == "_EmissionColor" || name == "_RootColor";
}

Color Mul(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Materials equal in all but their per-object colours share a key, so their objects batch.
const Material::DrawCache& MaterialKey(const Material& m) {
    Material::DrawCache& cache = m.GetDrawCache();
    // The cache is good until the material's revision changes, so an unchanged material is not
    // hashed again for each renderer and camera.
    if (cache.revision == m.Revision()) return cache;
    Hasher h;
    h.Text(m.Shader());
    h.Value(m.RenderQueue());
    for (const auto& [name, c] : m.Colors())
        if (!PerObjectColor(name)) h.Text(name), h.Value(c);
    for (const auto& [name, f] : m.Floats()) h.Text(name), h.Value(f);
    for (const auto& [name, v] : m.Vectors()) h.Text(name), h.Value(v);
    for (const auto& [name, t] : m.Textures()) h.Text(name), h.Value(t.get());
    cache.key = h.h;
    cache.color = Mul(m.GetColor("_Color"), m.GetColor("_BaseColor"));
    cache.emission = m.GetColor("_EmissionColor", Color(0, 0, 0, 0));
    cache.second = m.GetColor("_RootColor");
    cache.revision = m.Revision();
    return cache;
}

std::uint64_t Mix(std::uint64_t a, std::uint64_t b) { return (a ^ (b + 0x9e3779b97f4a7c15ull + (a << 6) + (a >> 2))); }

const Mesh* MeshOf(const Renderer* r) {
    if (r->GetKind() == Renderer::Kind::Mesh) return static_cast<const MeshRenderer*>(r)->SharedMesh().get();
    if (r->GetKind() == Renderer::Kind::SkinnedMesh) return static_cast<const SkinnedMeshRenderer*>(r)->SharedMesh().get();
    return nullptr;
}

Vector4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }

// The queue decides first. Transparent items then go by sorting order and depth, ahead of the
// batching keys, because blending needs far before near: depth 12 is drawn before depth 8 even if
// that splits a batch. Opaque items go straight to pass, kind and key, which brings batchable ones
// side by side.
bool ItemLess(const auto& a, const auto& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    if (a.queue >= TRANSPARENT_QUEUE) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;  // far first
    }
    // Pass 0 is the outline and pass 1 the surface, so outlines go down first.
    if (a.pass != b.pass) return a.pass < b.pass;
    if (a.kind != b.kind) return a.kind < b.kind;
    if (a.key != b.key) return a.key < b.key;
    // Settles ties by registry order; std::sort does not keep equal items in place, and the order
    // could otherwise change between frames.
    return a.serial < b.serial;
}

// Works on the bound vertex array and array buffer, so the caller binds both first. Divisor 1
// moves the attribute on once per instance rather than per vertex.
void SetVec4Attrib(unsigned loc, std::size_t offset, std::size_t stride) {
    glEnableVertexAttribArray(loc);
    glVertexAttribPointer(loc, 4, GL_FLOAT, GL_FALSE, GLsizei(stride), reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(loc, 1);
}

}  // namespace

FrameRenderer::FrameRenderer(std::string shaderDirectory) : m_shaders(std::move(shaderDirectory)) {
    static std::uint64_t renderers = 0;
    // Counts up from 1 without reuse, so DrawInstanced can tell whether a mesh's instance
    // attributes were set by this renderer.
    m_id = ++renderers;
    glGenBuffers(1, &m_instanceVbo);
    glGenVertexArrays(1, &m_dynVao);
    glGenBuffers(1, &m_dynVbo);
    glGenBuffers(1, &m_dynIbo);
    // The vertex array remembers the attribute pointers and the index buffer. Upload may later
    // give the buffers new storage without repeating this, because their names stay the same.
    glBindVertexArray(m_dynVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_dynVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_dynIbo);
    const auto dstride = GLsizei(sizeof(DynamicVertex));
    glEnableVertexAttribArray(gl::A_POSITION);
    glVertexAttribPointer(gl::A_POSITION, 3, GL_FLOAT, GL_FALSE, dstride, reinterpret_cast<const void*>(offsetof(DynamicVertex, position)));
    glEnableVertexAttribArray(gl::A_UV);
    glVertexAttribPointer(gl::A_UV, 2, GL_FLOAT, GL_FALSE, dstride, reinterpret_cast<const void*>(offsetof(DynamicVertex, uv)));
    glEnableVertexAttribArray(gl::A_COLOR);
    glVertexAttribPointer(gl::A_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, dstride, reinterpret_cast<const void*>(offsetof(DynamicVertex, color)));
    glEnableVertexAttribArray(gl::A_SLOT);
    glVertexAttribPointer(gl::A_SLOT, 1, GL_FLOAT, GL_FALSE, dstride, reinterpret_cast<const void*>(offsetof(DynamicVertex, slot)));

    glGenVertexArrays(1, &m_uiVao);
    glGenBuffers(1, &m_uiVbo);
    glGenBuffers(1, &m_uiIbo);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIbo);
    std::vector<std::uint16_t> quadIndices(UiBatch::MAX_QUADS_PER_DRAW * 6);
    // Six indices per quad of four vertices; quad 1 gets 4 5 6 4 6 7. They are 16 bits wide, so
    // MAX_QUADS_PER_DRAW must not exceed 16384, whose last vertex is 65535.
    for (std::size_t q = 0; q < UiBatch::MAX_QUADS_PER_DRAW; ++q)
        for (int k = 0; k < 6; ++k) quadIndices[q * 6 + k] = std::uint16_t(q * 4 + (k < 3 ? k : (k == 3 ? 0 : k - 2)));
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(quadIndices.size() * 2), quadIndices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);

    m_items.reserve(256);
    m_commands.reserve(64);
    m_instances.reserve(256);
    m_bones.reserve(3 * 4096);
    m_cameras.reserve(4);
    EnsureBoneTexture(4);
}

FrameRenderer::~FrameRenderer() {
    const GLuint buffers[] = {m_instanceVbo, m_dynVbo, m_dynIbo, m_uiVbo, m_uiIbo};
    glDeleteBuffers(5, buffers);
    const GLuint vaos[] = {m_dynVao, m_uiVao};
    glDeleteVertexArrays(2, vaos);
    if (m_boneTexture) glDeleteTextures(1, &m_boneTexture);
}

// Grows by doubling and does not shrink: if 4 rows exist and 9 are needed, it makes 16.
void FrameRenderer::EnsureBoneTexture(int rows) {
    if (rows <= m_boneRows) return;
    int n = std::max(4, m_boneRows);
    while (n < rows) n *= 2;
    if (!m_boneTexture) glGenTextures(1, &m_boneTexture);
    // The unit after the material slots belongs to the bones, so binding material textures does
    // not displace them.
    glActiveTexture(GL_TEXTURE0 + gl::TEXTURE_SLOTS);
    glBindTexture(GL_TEXTURE_2D, m_boneTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, BONES_PER_ROW * 3, n, 0, GL_RGBA, GL_FLOAT, nullptr);
    // 32-bit float textures cannot be filtered in plain ES 3.0, and the default minifying filter
    // would need mipmaps that are not there.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    m_boneRows = n;
}

// ---------------------------------------------------------------- frame

void FrameRenderer::Render(const RenderQuality& quality, Vector2 screen, bool toWindow, const Color& clearColor,
                           UiBatch& ui, RenderStats& stats) {
    m_drawCalls = 0;
    stats = RenderStats{};
    // At scale 0.5 a 1080x1920 screen is drawn as 540x960. DrawCamera clamps the same way, so
    // outline widths match the target.
    const float scale = std::clamp(quality.renderScale, 0.25f, 2.0f);
    m_target.Ensure(int(std::lround(screen.x * scale)), int(std::lround(screen.y * scale)), quality.msaaSamples);
    m_targetSize = {float(m_target.Width()), float(m_target.Height())};
    m_target.BindForDrawing();
    glDisable(GL_CULL_FACE);
    // glClear obeys the scissor and the depth mask, and DrawUi leaves depth writes off, so both
    // are reset before clearing.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);

    m_cameras.assign(RenderRegistry::Cameras().begin(), RenderRegistry::Cameras().end());
    std::sort(m_cameras.begin(), m_cameras.end(), [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });
    for (const Camera* c : m_cameras) DrawCamera(*c, quality, stats);

    DrawUi(ui, screen, stats);
    glBindVertexArray(0);
    m_target.Resolve();
    if (toWindow) m_target.BlitToScreen(int(screen.x), int(screen.y));
    stats.drawCalls = m_drawCalls;
}

void FrameRenderer::DrawCamera(const Camera& camera, const RenderQuality& quality, RenderStats& stats) {
    // A new number makes the frame and material uniforms of the last camera stale in each program.
    ++m_pass;
    m_target.BindForDrawing();
    const Color& bg = camera.BackgroundColor();
    // SolidColor and DepthOnly both clear depth, so the camera draws over what came before.
    // DepthOnly keeps the picture of earlier cameras, and Nothing keeps their depth too. The mask
    // is set first, since a transparent draw may have turned depth writes off.
    if (camera.GetClearFlags() == Camera::ClearFlags::SolidColor) {
        glDepthMask(GL_TRUE);
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (camera.GetClearFlags() == Camera::ClearFlags::DepthOnly) {
        glDepthMask(GL_TRUE);
        glClear(GL_DEPTH_BUFFER_BIT);
    }
    const auto t0 = std::chrono::steady_clock::now();
    Collect(camera, quality);
    Build(camera, std::clamp(quality.renderScale, 0.25f, 2.0f));
    stats.buildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    Upload();
    Execute(camera, stats);
}

// ---------------------------------------------------------------- collection

void FrameRenderer::Collect(const Camera& camera, const RenderQuality& quality) {
    m_items.clear();
    m_bones.clear();
    const Vector3 camPos = camera.GetNode().Position(), camFwd = camera.GetNode().Forward();
    const unsigned mask = camera.CullingMask();
    std::uint32_t serial = 0;
    for (Renderer* r : RenderRegistry::Renderers()) {
        // Counted before the tests below, so a renderer's serial does not shift when others are
        // skipped.
        ++serial;
        // The & 31 keeps the shift within the mask: layer 33 is tested as bit 1.
        if ((mask & (1u << (r->GetNode().Layer() & 31))) == 0) continue;
        Material* mat = r->ActiveMaterial();
        if (!mat) continue;
        const Renderer::Kind kind = r->GetKind();
        const Mesh* mesh = MeshOf(r);
        if (kind != Renderer::Kind::Dynamic && (!mesh || mesh->indices.empty())) continue;
        const Material::DrawCache& mk = MaterialKey(*mat);
        Item it{};
        it.queue = mat->RenderQueue();
        it.sortingOrder = r->SortingOrder();
        // Measured from the node's origin along the camera's forward, so objects side by side at
        // equal distance tie however far off centre they are.
        it.depth = glm::dot(r->GetNode().Position() - camPos, camFwd);
        it.kind = std::uint8_t(kind == Renderer::Kind::Mesh ? KIND_MESH : kind == Renderer::Kind::SkinnedMesh ? KIND_SKINNED : KIND_DYNAMIC);
        it.pass = 1;
        // Adding the mesh to the key lets objects batch only if mesh and material settings both
        // agree. For dynamic items the mesh is null and the material alone counts.
        it.key = Mix(mk.key, reinterpret_cast<std::uintptr_t>(mesh));
        it.serial = serial;
        it.renderer = r;
        it.material = mat;
        it.color = mk.color;
        it.emission = mk.emission;
        it.second = mk.second;
        // Done before the outline copies the item, so both passes read the same bones through one
        // boneBase.
        if (it.kind == KIND_SKINNED) AddBones(it);
        m_items.push_back(it);
        const Outline* o = r->GetOutline();
        if (o && quality.outlines && it.kind != KIND_DYNAMIC && o->OutlineWidth() > 0 && o->OutlineColor().a > 0) {
            Item ol = it;
            ol.pass = 0;
            // The material is left out, because the outline shader gets no material values:
            // objects of different materials but the same mesh and queue can share an outline
            // draw.
            ol.key = Mix(reinterpret_cast<std::uintptr_t>(mesh), 0x071u);
            ol.color = o->OutlineColor();
            ol.emission = Color(o->OutlineWidth(), 0, 0, 0);  // width rides along here
            m_items.push_back(ol);
        }
    }
    std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) { return ItemLess(a, b); });
}

void FrameRenderer::AddBones(Item& item) {
    const auto* smr = static_cast<const SkinnedMeshRenderer*>(item.renderer);
    const Mesh& mesh = *smr->SharedMesh();
    const std::size_t first = m_bones.size();
    // Counts bones, not vectors: 60 vectors already stored give base 20.
    item.boneBase = static_cast<std::uint32_t>(first / 3);
    const auto& bones = smr->Bones();
    m_bones.resize(first + 3 * mesh.bindPoses.size());
    Vector4* out = m_bones.data() + first;
    // Only the three rows the shader reads, each element summed in the order a full
    // matrix product sums it, so the bones come out bit for bit the same.
    for (std::size_t i = 0; i < mesh.bindPoses.size(); ++i, out += 3) {
        // The renderer may list fewer bones than the mesh has bind poses; the rest are treated as
        // missing.
        const Node* b = i < bones.size() ? bones[i] : nullptr;
        if (!b) {
            // A missing bone keeps its bind pose: the vertex stays where the mesh puts it.
            const Matrix4& m = smr->GetNode().LocalToWorld();
            for (int r = 0; r < 3; ++r) out[r] = {m[0][r], m[1][r], m[2][r], m[3][r]};
            continue;
        }
        const Matrix4& a = b->LocalToWorld();
        const Matrix4& p = mesh.bindPoses[i];
        // glm indexes the column first, so out[r] gathers row r of bone times bind pose, with the
        // translation in its last element.
        for (int r = 0; r < 3; ++r) {
            Vector4& row = out[r];
            for (int c = 0; c < 4; ++c)
                row[c] = a[0][r] * p[c][0] + a[1][r] * p[c][1] + a[2][r] * p[c][2] + a[3][r] * p[c][3];
        }
    }
}

// ---------------------------------------------------------------- building

void FrameRenderer::Build(const Camera& camera, float renderScale) {
    m_commands.clear();
    m_instances.clear();
    m_dynamic.Clear();
    for (std::size_t i = 0; i < m_items.size();) {
        std::size_t j = i + 1;
        const Item& a = m_items[i];
        // Only neighbours merge, so the sorted order is kept. Transparent items with keys A A B A
        // become three commands, of 2, 1 and 1 items.
        while (j < m_items.size() && m_items[j].queue == a.queue && m_items[j].pass == a.pass &&
               m_items[j].kind == a.kind && m_items[j].key == a.key)
            ++j;
        if (a.kind == KIND_DYNAMIC) BuildDynamic(i, j, camera);
        else BuildInstances(i, j, renderScale);
        i = j;
    }
}

void FrameRenderer::BuildInstances(std::size_t begin, std::size_t end, float renderScale) {
    const Item& a = m_items[begin];
    Command c{};
    c.kind = a.kind;
    c.pass = a.pass;
    c.material = a.material;
    c.mesh = MeshOf(a.renderer);
    // The command refers to its instances by position, since m_instances may still move as it
    // grows.
    c.first = static_cast<std::uint32_t>(m_instances.size());
    for (std::size_t k = begin; k < end; ++k) {
        const Item& it = m_items[k];
        Instance inst;
        // Bone matrices already lead to world space, so a skinned instance must not apply its
        // node's transform again.
        const Matrix4 model = it.kind == KIND_SKINNED ? Matrix4(1) : it.renderer->GetNode().LocalToWorld();
        for (int col = 0; col < 4; ++col) inst.model[col] = model[col];
        inst.color = ToVec(it.color);
        // In an outline item emission holds the width, which goes into extra instead. A width of 4
        // at render scale 0.5 is stored as 2, in step with the smaller target.
        inst.emission = it.pass == 0 ? Vector4(0) : ToVec(it.emission);
        inst.second = ToVec(it.second);
        inst.extra = {float(it.boneBase), it.pass == 0 ? it.emission.r * renderScale : 0.0f, 0, 0};
        m_instances.push_back(inst);
    }
    c.count = static_cast<std::uint32_t>(end - begin);
    m_commands.push_back(c);
}

void FrameRenderer::BuildDynamic(std::size_t begin, std::size_t end, const Camera& camera) {
    const Item& a = m_items[begin];
    // m_dynamic also holds the runs of earlier groups for this camera; this group's begin here.
    const std::size_t firstRun = m_dynamic.RunMark();
    for (std::size_t k = begin; k < end; ++k) {
        m_dynamic.BreakRun();
        m_items[k].renderer->BuildGeometry(m_dynamic, camera);
    }
    const auto& runs = m_dynamic.Runs();
    auto& verts = m_dynamic.Vertices();
    Command c{};
    c.kind = KIND_DYNAMIC;
    c.pass = 1;
    c.material = a.material;
    bool open = false;
    for (std::size_t r = firstRun; r < runs.size(); ++r) {
        const Texture* t = runs[r].texture ? runs[r].texture : Texture::White().get();
        int slot = -1;
        for (int s = 0; s < c.textureCount; ++s)
            if (c.textures[s] == t) slot = s;
        // Only a texture that is new to a full command closes it. With the slots all taken, a run
        // using one of them is still added.
        if (open && slot < 0 && c.textureCount == gl::TEXTURE_SLOTS) {
            m_commands.push_back(c);
            c.textureCount = 0;
            open = false;
        }
        if (!open) {
            c.first = runs[r].firstIndex;
            c.count = 0;
            open = true;
        }
        if (slot < 0) {
            slot = c.textureCount++;
            c.textures[slot] = t;
        }
        const std::size_t vEnd = r + 1 < runs.size() ? runs[r + 1].firstVertex : verts.size();
        // One float carries the slot and whether the texture is Alpha8: slot 2 becomes 2 or 10.
        // This holds only while there are at most eight slots.
        const float s = float(slot) + (t->GetFormat() == Texture::Format::Alpha8 ? 8.0f : 0.0f);
        for (std::size_t v = runs[r].firstVertex; v < vEnd; ++v) verts[v].slot = s;
        // Runs follow each other in the index array, so the command stretches to this run's end:
        // runs of 6 and 12 indices from index 0 give 18.
        c.count = runs[r].firstIndex + runs[r].indexCount - c.first;
    }
    // A lone strip pair opens a run without indices, and then there is nothing to draw.
    if (open && c.count > 0) m_commands.push_back(c);
}

// ---------------------------------------------------------------- drawing

void FrameRenderer::Upload() {
    // Reset here so a camera without skinned meshes does not add the last camera's bones to the
    // stats.
    m_boneCount = 0;
    if (!m_instances.empty()) {
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
        const std::size_t bytes = m_instances.size() * sizeof(Instance);
        if (bytes > m_instanceCapacity) {
            m_instanceCapacity = std::max(bytes, m_instanceCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_instanceCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), m_instances.data());
    }
    if (!m_bones.empty()) {
        const std::size_t boneCount = m_bones.size() / 3;
        // Taken before the padding below, so the stats count real bones. 300 bones fill two rows:
        // (300 + 255) / 256 = 2.
        m_boneCount = int(boneCount);
        const int rows = int((boneCount + BONES_PER_ROW - 1) / BONES_PER_ROW);
        EnsureBoneTexture(rows);
        // Pad the last row so whole rows can be sent.
        m_bones.resize(std::size_t(rows) * BONES_PER_ROW * 3, Vector4(0));
        glActiveTexture(GL_TEXTURE0 + gl::TEXTURE_SLOTS);
        glBindTexture(GL_TEXTURE_2D, m_boneTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, BONES_PER_ROW * 3, rows, GL_RGBA, GL_FLOAT, m_bones.data());
    }
    const auto& v = m_dynamic.Vertices();
    const auto& idx = m_dynamic.Indices();
    if (!idx.empty()) {
        // The index buffer binding is part of the vertex array, so this has to be bound for the
        // index uploads below to reach m_dynIbo.
        glBindVertexArray(m_dynVao);
        glBindBuffer(GL_ARRAY_BUFFER, m_dynVbo);
        const std::size_t vb = v.size() * sizeof(DynamicVertex), ib = idx.size() * sizeof(std::uint32_t);
        if (vb > m_dynVertexCapacity) {
            m_dynVertexCapacity = std::max(vb, m_dynVertexCapacity * 2);
            glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_dynVertexCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vb), v.data());
        if (ib > m_dynIndexCapacity) {
            m_dynIndexCapacity = std::max(ib, m_dynIndexCapacity * 2);
            glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_dynIndexCapacity), nullptr, GL_STREAM_DRAW);
        }
        glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ib), idx.data());
        glBindVertexArray(0);
    }
}

void FrameRenderer::SetFrameUniforms(const Shader& s, const Camera& camera) {
    // Set once per program and camera pass: they hold the same values for all its draws.
    Shader::DrawState& ds = s.GetDrawState();
    if (ds.framePass == m_pass) return;
    ds.framePass = m_pass;
    enum { VIEW_PROJ, CAMERA_POS, VIEW_DIR, TIME, VIEWPORT, LIGHT_DIR, LIGHT_COLOR, AMBIENT, FOG, FOG_RANGE, COUNT };
    int* loc = ds.frameLocations;
    // Locations are looked up once per program. A uniform the shader lacks gets -1, and the tests
    // below skip it.
    if (!ds.located) {
        static constexpr const char* NAMES[COUNT] = {"u_ViewProj", "u_CameraPos", "u_ViewDir", "u_Time", "u_Viewport",
                                                     "u_LightDir", "u_LightColor", "u_Ambient", "u_Fog", "u_FogRange"};
        for (int i = 0; i < COUNT; ++i) loc[i] = s.Location(NAMES[i]);
        ds.located = true;
    }
    const Matrix4 vp = camera.ViewProjection();
    const Vector3 cam = camera.GetNode().Position();
    const RenderSettings& rs = RenderSettings::Get();
    const Light* light = Light::Main();
    const Vector3 dir = light ? light->Direction() : Vector3(0, 0, 1);
    const Color lc = light ? light->GetColor() : Color::Black();
    const float li = light ? light->Intensity() : 0.0f;
    if (loc[VIEW_PROJ] >= 0) glUniformMatrix4fv(loc[VIEW_PROJ], 1, GL_FALSE, &vp[0][0]);
    if (loc[CAMERA_POS] >= 0) glUniform3f(loc[CAMERA_POS], cam.x, cam.y, cam.z);
    if (loc[VIEW_DIR] >= 0) {
        const Vector3 back = -camera.GetNode().Forward();
        // w tells the projections apart: 1 for orthographic, where one view direction serves the
        // whole picture, 0 for perspective.
        glUniform4f(loc[VIEW_DIR], back.x, back.y, back.z, camera.Orthographic() ? 1.0f : 0.0f);
    }
    if (loc[TIME] >= 0) glUniform1f(loc[TIME], Time::GameTime());
    if (loc[VIEWPORT] >= 0) glUniform2f(loc[VIEWPORT], m_targetSize.x, m_targetSize.y);
    if (loc[LIGHT_DIR] >= 0) glUniform3f(loc[LIGHT_DIR], dir.x, dir.y, dir.z);
    if (loc[LIGHT_COLOR] >= 0) glUniform3f(loc[LIGHT_COLOR], lc.r * li, lc.g * li, lc.b * li);
    if (loc[AMBIENT] >= 0) glUniform3f(loc[AMBIENT], rs.ambientLight.r, rs.ambientLight.g, rs.ambientLight.b);
    // The fog colour's own alpha is not used; w is the on/off switch.
    if (loc[FOG] >= 0) glUniform4f(loc[FOG], rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, rs.fog ? 1.0f : 0.0f);
    if (loc[FOG_RANGE] >= 0) glUniform2f(loc[FOG_RANGE], rs.fogStartDistance, rs.fogEndDistance);
}

void FrameRenderer::ApplyMaterial(const Shader& s, const Material& m, bool bindTextures) {
    // Every property the shader has, so none keeps the value of the material drawn before;
    // when this program last got this very material, unchanged, in this pass, its uniforms
    // still hold and only the texture units (shared by all programs) are bound again.
    Shader::DrawState& ds = s.GetDrawState();
    // bindTextures is part of the test because a draw without textures leaves the sampler uniforms
    // unset.
    const bool same = ds.materialPass == m_pass && ds.material == &m && ds.materialRevision == m.Revision() &&
                      ds.materialTextures == bindTextures;
    ds.materialPass = m_pass;
    ds.material = &m;
    ds.materialRevision = m.Revision();
    ds.materialTextures = bindTextures;
    int unit = 1;  // _MainTex on unit 0, other textures after it
    for (const Shader::MaterialUniform& u : s.MaterialUniforms()) {
        if (u.type == GL_SAMPLER_2D) {
            // DrawDynamic binds its own textures to these units.
            if (!bindTextures) continue;
            // For example, the samplers A, _MainTex and B, in that order, get units 1, 0 and 2.
            const int at = u.name == "_MainTex" ? 0 : unit++;
            if (at >= gl::TEXTURE_SLOTS) continue;
            const auto it = m.Textures().find(u.name);
            const Texture* t = it != m.Textures().end() && it->second ? it->second.get() : Texture::White().get();
            t->Bind(at);
            if (!same) glUniform1i(u.location, at);
        } else if (same) {
            continue;
        } else if (u.type == GL_FLOAT) {
            glUniform1f(u.location, m.GetFloat(u.name));
        } else {
            Vector4 v;
            if (m.HasColor(u.name)) {
                const Color c = m.GetColor(u.name);
                v = {c.r, c.g, c.b, c.a};
            } else {
                // An unset value defaults to ones if the uniform's name contains Color, else to
                // zeros.
                v = m.GetVector(u.name, u.name.find("Color") != std::string::npos ? Vector4(1) : Vector4(0));
            }
            if (u.type == GL_FLOAT_VEC4) glUniform4f(u.location, v.x, v.y, v.z, v.w);
            else if (u.type == GL_FLOAT_VEC3) glUniform3f(u.location, v.x, v.y, v.z);
            else glUniform2f(u.location, v.x, v.y);
        }
    }
}

void FrameRenderer::SetState(const Command& c) {
    const int queue = c.material->RenderQueue();
    const bool transparent = queue >= TRANSPARENT_QUEUE;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Transparent surfaces are still tested against depth but do not write it, so they do not hide
    // what is drawn after them.
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
    // Dynamic geometry blends in an opaque queue too, and there it also writes depth.
    if (transparent || c.kind == KIND_DYNAMIC) {
        glEnable(GL_BLEND);
        // Additive draws only brighten. The other mode treats alpha separately so that the
        // target's coverage builds up: 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
        if (c.material->GetFloat("_Additive") > 0.5f) glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}

void FrameRenderer::Execute(const Camera& camera, RenderStats& stats) {
    for (const Command& c : m_commands) {
        SetState(c);
        if (c.kind == KIND_DYNAMIC) {
            const Shader& s = m_shaders.Get(c.material->Shader(), ShaderLibrary::PLAIN);
            s.Use();
            SetFrameUniforms(s, camera);
            ApplyMaterial(s, *c.material, false);
            DrawDynamic(c);
            stats.dynamicQuads += int(c.count / 6);
            stats.triangles += c.count / 3;
            continue;
        }
        const unsigned variant = ShaderLibrary::INSTANCED | (c.kind == KIND_SKINNED ? ShaderLibrary::SKINNED : 0u);
        const Shader& s = m_shaders.Get(c.pass == 0 ? std::string_view("Outline") : std::string_view(c.material->Shader()), variant);
        s.Use();
        SetFrameUniforms(s, camera);
        // Outline colour and width come with the instances.
        if (c.pass == 1) ApplyMaterial(s, *c.material, true);
        DrawInstanced(c, s);
        if (c.pass == 1) stats.instances += int(c.count);
        stats.triangles += std::int64_t(c.mesh->TriangleCount()) * c.count;
    }
    stats.bones += m_boneCount;
}

void FrameRenderer::DrawInstanced(const Command& c, const Shader&) {
    c.mesh->Bind();
    // The mesh's vertex array keeps its instance attributes: set them only when they
    // would point elsewhere (the buffer keeps its name when it grows).
    const std::size_t base = std::size_t(c.first) * sizeof(Instance);
    // ES 3.0 has no base-instance draw, so the first instance is chosen by shifting the attribute
    // offsets: first = 10 starts 10 * sizeof(Instance) bytes in.
    Mesh::InstanceBinding& bound = c.mesh->GetInstanceBinding();
    if (bound.owner != m_id || bound.base != base) {
        glBindBuffer(GL_ARRAY_BUFFER, m_instanceVbo);
        for (unsigned col = 0; col < 4; ++col)
            SetVec4Attrib(gl::I_MODEL + col, base + offsetof(Instance, model) + col * sizeof(Vector4), sizeof(Instance));
        SetVec4Attrib(gl::I_COLOR, base + offsetof(Instance, color), sizeof(Instance));
        SetVec4Attrib(gl::I_EMISSION, base + offsetof(Instance, emission), sizeof(Instance));
        SetVec4Attrib(gl::I_EXTRA, base + offsetof(Instance, extra), sizeof(Instance));
        SetVec4Attrib(gl::I_COLOR2, base + offsetof(Instance, second), sizeof(Instance));
        bound = {m_id, base};
    }
    if (c.kind == KIND_SKINNED) {
        glActiveTexture(GL_TEXTURE0 + gl::TEXTURE_SLOTS);
        glBindTexture(GL_TEXTURE_2D, m_boneTexture);
    }
    glDrawElementsInstanced(GL_TRIANGLES, GLsizei(c.mesh->indices.size()), GL_UNSIGNED_SHORT, nullptr, GLsizei(c.count));
    ++m_drawCalls;
}

void FrameRenderer::DrawDynamic(const Command& c) {
    // Units must equal the slot numbers BuildDynamic wrote into the vertices.
    for (int i = 0; i < c.textureCount; ++i) c.textures[i]->Bind(i);
    glBindVertexArray(m_dynVao);
    glDrawElements(GL_TRIANGLES, GLsizei(c.count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t(c.first) * sizeof(std::uint32_t)));
    ++m_drawCalls;
}

void FrameRenderer::DrawUi(UiBatch& ui, Vector2 screen, RenderStats& stats) {
    const auto t0 = std::chrono::steady_clock::now();
    ui.SetScreenSize(screen);
    ui.CollectSources();
    ui.Finish();
    stats.buildMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    stats.uiQuads = int(ui.QuadCount());
    if (ui.Draws().empty()) return;
    m_target.BindForDrawing();
    const Shader& s = m_shaders.Get("Ui", ShaderLibrary::PLAIN);
    s.Use();
    // Given in screen pixels even when the target is scaled, so the UI layout does not depend on
    // the render scale.
    if (int l = s.Location("u_Screen"); l >= 0) glUniform2f(l, screen.x, screen.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(m_uiVao);
    // Must stay bound through the loop, because each glVertexAttribPointer call records the
    // current array buffer.
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    const std::size_t bytes = ui.Vertices().size() * sizeof(UiBatch::Vertex);
    if (bytes > m_uiCapacity) {
        m_uiCapacity = std::max(bytes, m_uiCapacity * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_uiCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), ui.Vertices().data());
    using V = UiBatch::Vertex;
    for (const UiBatch::Draw& d : ui.Draws()) {
        for (int i = 0; i < d.textureCount; ++i) d.textures[i]->Bind(i);
        // Start the attributes at the draw's first quad, so 16-bit indices always suffice.
        const std::size_t base = std::size_t(d.firstQuad) * 4 * sizeof(V);
        auto at = [&](std::size_t off) { return reinterpret_cast<const void*>(base + off); };
        glEnableVertexAttribArray(gl::A_POSITION);
        glVertexAttribPointer(gl::A_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, x)));
        glEnableVertexAttribArray(gl::A_UV);
        glVertexAttribPointer(gl::A_UV, 2, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, u)));
        glEnableVertexAttribArray(gl::A_COLOR);
        glVertexAttribPointer(gl::A_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V), at(offsetof(V, color)));
        glEnableVertexAttribArray(gl::A_SLOT);
        glVertexAttribPointer(gl::A_SLOT, 1, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, slot)));
        glEnableVertexAttribArray(gl::A_CLIP);
        glVertexAttribPointer(gl::A_CLIP, 4, GL_FLOAT, GL_FALSE, sizeof(V), at(offsetof(V, clip)));
        // quadCount must not pass MAX_QUADS_PER_DRAW, the number of quads the index buffer was
        // filled for.
        glDrawElements(GL_TRIANGLES, GLsizei(d.quadCount * 6), GL_UNSIGNED_SHORT, nullptr);
        ++m_drawCalls;
    }
    glBindVertexArray(0);
    ui.Clear();
}

}  // namespace blob
