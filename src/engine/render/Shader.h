#pragma once
// A linked GLES 3.0 program built from assets/shaders/NAME.vert and NAME.frag with a set
// of variant switches (#define SKINNED, OUTLINE, ...). Uniform locations are looked up
// once per name and cached. Internal to the renderer; needs a current GL context.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace blob {

class Shader {
public:
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    // Compiles and links; null with `error` filled when a stage does not compile.
    static std::unique_ptr<Shader> Build(std::string name, const std::string& vertex, const std::string& fragment,
                                         std::string_view defines, std::string* error);

    const std::string& Name() const { return m_name; }
    unsigned Program() const { return m_program; }
    void Use() const;
    // -1 when the program has no active uniform of that name.
    int Location(std::string_view uniform) const;

    // The program's material properties: active uniforms named with a leading '_'
    // (float, vec2..4, sampler2D). Every draw sets each of them, from the material or,
    // when it lacks one, from the default (0; white for a colour or a texture), so no
    // value lingers from the material drawn before.
    struct MaterialUniform {
        std::string name;
        int location;
        unsigned type;  // GL type enum
    };
    const std::vector<MaterialUniform>& MaterialUniforms() const { return m_materialUniforms; }

    // Renderer-private: what the renderer last set on this program (uniforms are the
    // program's own state), so a draw sets again only what changed.
    struct DrawState {
        std::uint64_t framePass = 0;  // the camera pass whose frame uniforms are set
        bool located = false;
        int frameLocations[12] = {};
        std::uint64_t materialPass = 0;  // material uniforms: set in this pass, for this
        const void* material = nullptr;  // material at this revision, samplers too or not
        std::uint64_t materialRevision = 0;
        bool materialTextures = false;
    };
    DrawState& GetDrawState() const { return m_drawState; }

private:
    Shader() = default;
    std::string m_name;
    unsigned m_program = 0;
    mutable std::map<std::string, int, std::less<>> m_locations;
    std::vector<MaterialUniform> m_materialUniforms;
    mutable DrawState m_drawState;
};

// Shaders by name and variant, read from one folder. A name that has no files there, or
// that does not compile, logs once and draws with the built-in magenta "error" shader.
class ShaderLibrary {
public:
    explicit ShaderLibrary(std::string directory);
    ~ShaderLibrary();

    enum Variant : unsigned { PLAIN = 0, SKINNED = 1, OUTLINE = 2, INSTANCED = 4 };
    const Shader& Get(std::string_view name, unsigned variant);
    const std::string& Directory() const { return m_directory; }
    // Names are turned into file names with only letters, digits, '_' and '-' kept
    // ("Shader Graphs/Gradient" -> "Shader_Graphs_Gradient"), so no name reaches outside
    // the folder.
    static std::string FileStem(std::string_view name);

private:
    const Shader& Fallback(unsigned variant);

    std::string m_directory;
    std::map<unsigned, std::map<std::string, std::unique_ptr<Shader>, std::less<>>> m_shaders;  // by variant, name
    std::map<unsigned, std::unique_ptr<Shader>> m_fallbacks;
    std::map<std::string, bool, std::less<>> m_failed;
};

}  // namespace blob
