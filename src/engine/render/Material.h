#pragma once
// A shader by name plus named properties (colours, floats, vectors, textures) and a render
// queue. Renderers hold a shared material; asking a renderer for its own copy clones it so
// per-object changes do not leak into every user of the shared one.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"

namespace blob {

class Texture;  // GPU texture, defined by the renderer

class Material {
public:
    Material() = default;
    explicit Material(std::string shader, std::string name = {}) : m_shader(std::move(shader)), m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Shader() const { return m_shader; }
    void SetShader(std::string shader) { m_shader = std::move(shader); ++m_revision; }
    // Lower queues draw first; 2000 opaque, 3000 transparent, as usual.
    int RenderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int q) { m_renderQueue = q; ++m_revision; }

    void SetColor(std::string_view name, const Color& c) { Put(m_colors, name, c); }
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const { return Find(m_colors, name, fallback); }
    bool HasColor(std::string_view name) const { return m_colors.find(name) != m_colors.end(); }
    // The main colour, under the property name "_Color".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }

    void SetFloat(std::string_view name, float v) { Put(m_floats, name, v); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const { return Find(m_floats, name, fallback); }
    bool HasFloat(std::string_view name) const { return m_floats.find(name) != m_floats.end(); }

    void SetVector(std::string_view name, const Vector4& v) { Put(m_vectors, name, v); }
    Vector4 GetVector(std::string_view name, const Vector4& fallback = Vector4(0)) const { return Find(m_vectors, name, fallback); }
    bool HasVector(std::string_view name) const { return m_vectors.find(name) != m_vectors.end(); }

    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { Put(m_textures, name, std::move(t)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return Find(m_textures, name, std::shared_ptr<Texture>{}); }
    bool HasTexture(std::string_view name) const { return m_textures.find(name) != m_textures.end(); }

    const std::map<std::string, Color, std::less<>>& Colors() const { return m_colors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return m_floats; }
    const std::map<std::string, Vector4, std::less<>>& Vectors() const { return m_vectors; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return m_textures; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    // Goes up on every change; the renderer re-derives its cached batch key from it.
    std::uint64_t Revision() const { return m_revision; }

    // Renderer-private cache keyed by Revision(); holds no state of the material itself.
    struct DrawCache {
        std::uint64_t revision = ~0ull;
        std::uint64_t key = 0;
        Color color, emission, second;
    };
    DrawCache& GetDrawCache() const { return m_drawCache; }

private:
    // Assigns in place when the name exists, so per-frame colour changes allocate nothing.
    template <class M, class V>
    void Put(M& map, std::string_view name, V&& value) {
        if (auto it = map.find(name); it != map.end()) it->second = std::forward<V>(value);
        else map.emplace(std::string(name), std::forward<V>(value));
        ++m_revision;
    }
    template <class M, class V>
    static V Find(const M& map, std::string_view name, const V& fallback) {
        auto it = map.find(name);
        return it == map.end() ? fallback : it->second;
    }

    std::string m_shader = "Standard";
    std::string m_name;
    int m_renderQueue = 2000;
    std::uint64_t m_revision = 0;
    mutable DrawCache m_drawCache;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Vector4, std::less<>> m_vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace blob
