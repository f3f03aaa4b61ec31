#pragma once
// A shader by name plus named properties (colours, floats, vectors, textures) and a render
// queue. Renderers hold a shared material; asking a renderer for its own copy clones it so
// per-object changes do not leak into every user of the shared one.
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
    void SetShader(std::string shader) { m_shader = std::move(shader); }
    // Lower queues draw first; 2000 opaque, 3000 transparent, as usual.
    int RenderQueue() const { return m_renderQueue; }
    void SetRenderQueue(int q) { m_renderQueue = q; }

    void SetColor(std::string_view name, const Color& c) { m_colors.insert_or_assign(std::string(name), c); }
    Color GetColor(std::string_view name, const Color& fallback = Color::White()) const { return Find(m_colors, name, fallback); }
    bool HasColor(std::string_view name) const { return m_colors.find(name) != m_colors.end(); }
    // The main colour, under the property name "_Color".
    Color MainColor() const { return GetColor("_Color"); }
    void SetMainColor(const Color& c) { SetColor("_Color", c); }

    void SetFloat(std::string_view name, float v) { m_floats.insert_or_assign(std::string(name), v); }
    float GetFloat(std::string_view name, float fallback = 0.0f) const { return Find(m_floats, name, fallback); }
    bool HasFloat(std::string_view name) const { return m_floats.find(name) != m_floats.end(); }

    void SetVector(std::string_view name, const Vector4& v) { m_vectors.insert_or_assign(std::string(name), v); }
    Vector4 GetVector(std::string_view name, const Vector4& fallback = Vector4(0)) const { return Find(m_vectors, name, fallback); }
    bool HasVector(std::string_view name) const { return m_vectors.find(name) != m_vectors.end(); }

    void SetTexture(std::string_view name, std::shared_ptr<Texture> t) { m_textures.insert_or_assign(std::string(name), std::move(t)); }
    std::shared_ptr<Texture> GetTexture(std::string_view name) const { return Find(m_textures, name, std::shared_ptr<Texture>{}); }
    bool HasTexture(std::string_view name) const { return m_textures.find(name) != m_textures.end(); }

    const std::map<std::string, Color, std::less<>>& Colors() const { return m_colors; }
    const std::map<std::string, float, std::less<>>& Floats() const { return m_floats; }
    const std::map<std::string, Vector4, std::less<>>& Vectors() const { return m_vectors; }
    const std::map<std::string, std::shared_ptr<Texture>, std::less<>>& Textures() const { return m_textures; }

    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

private:
    template <class M, class V>
    static V Find(const M& map, std::string_view name, const V& fallback) {
        auto it = map.find(name);
        return it == map.end() ? fallback : it->second;
    }

    std::string m_shader = "Standard";
    std::string m_name;
    int m_renderQueue = 2000;
    std::map<std::string, Color, std::less<>> m_colors;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, Vector4, std::less<>> m_vectors;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> m_textures;
};

using MaterialRef = std::shared_ptr<Material>;

}  // namespace blob
