/*
 * Turns shader files into linked GL programs and keeps them for reuse. ShaderLibrary::Get reads
 * the two stage files, expands their includes, prepends the variant's defines and hands the text
 * to Shader::Build, which compiles, links, fixes the sampler units and lists the material
 * uniforms. A step that fails marks the name as failed, and Get then returns the built-in error
 * program. Building changes GL state: the new program is left in use, so callers must call Use()
 * on the one they want to draw with.
 */
#include "engine/render/Shader.h"

#include <GLES3/gl3.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/render/GlAttribs.h"

namespace blob {
namespace {

// Used when a material names a shader that is missing or broken: loud magenta, lit by nothing.
constexpr const char* FALLBACK_VS = R"(
in vec3 a_Position;
uniform mat4 u_ViewProj;
#ifdef INSTANCED
in mat4 i_Model;
void main() { gl_Position = u_ViewProj * i_Model * vec4(a_Position, 1.0); }
#else
void main() { gl_Position = u_ViewProj * vec4(a_Position, 1.0); }
#endif
)";
// The precision line is required: GLSL ES gives fragment shaders no default precision for float.
constexpr const char* FALLBACK_FS = R"(
precision mediump float;
out vec4 o_Color;
void main() { o_Color = vec4(1.0, 0.0, 1.0, 1.0); }
)";

// Returns 0 on failure, after deleting the shader object and storing the log, cut to 2047
// characters, behind the name of the stage.
unsigned Compile(GLenum stage, const std::string& source, std::string* error) {
    GLuint s = glCreateShader(stage);
    const char* src = source.c_str();
    glShaderSource(s, 1, &src, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetShaderInfoLog(s, sizeof log, nullptr, log);
        if (error) *error = std::string(stage == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log;
        glDeleteShader(s);
        return 0;
    }
    return s;
}

bool ReadFile(const std::string& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

// `#include "File.glsl"` lines pull in a file of the same folder (names checked like
// shader names; nested up to four deep).
bool Expand(const std::string& dir, std::string& text, int depth, std::string* missing) {
    // The result is built aside and swapped in only at the end, so a failed include leaves `text`
    // as it was.
    std::string out;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(pos, end - pos);
        // For a last line without a newline this gives size + 1, which still ends the loop.
        pos = end + 1;
        const std::size_t q0 = line.find('"');
        // The directive must start in column 0. At depth 4 the line is copied as plain text, so
        // files that include each other stop recursing.
        if (line.rfind("#include", 0) == 0 && q0 != std::string::npos && depth < 4) {
            const std::size_t q1 = line.find('"', q0 + 1);
            std::string name = line.substr(q0 + 1, q1 == std::string::npos ? std::string::npos : q1 - q0 - 1);
            const std::size_t dot = name.rfind('.');
            // Stem and extension are cleaned separately so that the dot between them survives:
            // "../a.glsl" splits into "../a" and "glsl" and becomes "___a.glsl", which stays
            // inside `dir`.
            const std::string stem = ShaderLibrary::FileStem(name.substr(0, dot));
            const std::string ext = dot == std::string::npos ? "" : ShaderLibrary::FileStem(name.substr(dot + 1));
            std::string inc;
            if (!ReadFile(dir + "/" + stem + (ext.empty() ? "" : "." + ext), inc) || !Expand(dir, inc, depth + 1, missing)) {
                // The innermost call writes first and the outer ones find the string filled, so
                // the log names the file that is really absent, not the one including it.
                if (missing && missing->empty()) *missing = name;
                return false;
            }
            out += inc;
            out += '\n';
        } else {
            out += line;
            out += '\n';
        }
    }
    text.swap(out);
    return true;
}

// Each set bit adds one line: variant 5 (1 + 4) defines SKINNED and INSTANCED, variant 0 gives an
// empty string.
std::string Defines(unsigned variant) {
    // A table rather than three appends: g++ 12 at -O3 reports a false array-bounds error on those.
    static constexpr std::pair<unsigned, std::string_view> kDefines[] = {
        {ShaderLibrary::SKINNED, "#define SKINNED 1\n"},
        {ShaderLibrary::OUTLINE, "#define OUTLINE 1\n"},
        {ShaderLibrary::INSTANCED, "#define INSTANCED 1\n"},
    };
    std::string d;
    for (const auto& [bit, text] : kDefines)
        if (variant & bit) d.append(text);
    return d;
}

}  // namespace

Shader::~Shader() {
    if (m_program) glDeleteProgram(m_program);
}

std::unique_ptr<Shader> Shader::Build(std::string name, const std::string& vertex, const std::string& fragment,
                                      std::string_view defines, std::string* error) {
    const std::string head = "#version 300 es\n" + std::string(defines) + "#line 1\n";
    GLuint vs = Compile(GL_VERTEX_SHADER, head + vertex, error);
    if (!vs) return nullptr;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, head + fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return nullptr;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    // Attribute locations take effect only at link time, so they are bound before glLinkProgram.
    // Index i then means the same attribute in every program built here; null names are skipped.
    for (unsigned i = 0; i < std::size(gl::ATTRIB_NAMES); ++i)
        if (gl::ATTRIB_NAMES[i]) glBindAttribLocation(p, i, gl::ATTRIB_NAMES[i]);
    glLinkProgram(p);
    // This only flags the stages for deletion; GL keeps them while they are attached to the
    // program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048] = {0};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        if (error) *error = std::string("link: ") + log;
        glDeleteProgram(p);
        return nullptr;
    }
    std::unique_ptr<Shader> s(new Shader());
    s->m_name = std::move(name);
    s->m_program = p;
    // Samplers of the batched passes sit on fixed units.
    s->Use();
    // glUniform1i writes to the program in use, hence the Use() just before. Array element i reads
    // from texture unit i; elements the program doesn't use have location -1 and are skipped.
    for (int i = 0; i < gl::TEXTURE_SLOTS; ++i) {
        const std::string u = "u_Tex[" + std::to_string(i) + "]";
        if (int loc = s->Location(u); loc >= 0) glUniform1i(loc, i);
    }
    // The bone texture takes the first unit after the slots, which occupy 0 to TEXTURE_SLOTS - 1.
    if (int loc = s->Location("u_Bones"); loc >= 0) glUniform1i(loc, gl::TEXTURE_SLOTS);
    GLint count = 0;
    glGetProgramiv(p, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char uname[128] = {0};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p, GLuint(i), sizeof uname, nullptr, &size, &type, uname);
        const bool known = type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 || type == GL_FLOAT_VEC4 ||
                           type == GL_SAMPLER_2D;
        // Arrays longer than one element and types outside the list, such as int or a matrix, are
        // left out even when their name starts with '_'.
        if (uname[0] == '_' && size == 1 && known) s->m_materialUniforms.push_back({uname, s->Location(uname), type});
    }
    return s;
}

void Shader::Use() const { glUseProgram(m_program); }

// A result of -1 is cached too, so an absent uniform costs one driver query. The cache is mutable
// because lookups happen on const shaders.
int Shader::Location(std::string_view uniform) const {
    auto it = m_locations.find(uniform);
    if (it != m_locations.end()) return it->second;
    std::string key(uniform);
    const int loc = glGetUniformLocation(m_program, key.c_str());
    m_locations.emplace(std::move(key), loc);
    return loc;
}

ShaderLibrary::ShaderLibrary(std::string directory) : m_directory(std::move(directory)) {}
ShaderLibrary::~ShaderLibrary() = default;

// Different names can meet in one file: "a b" and "a_b" both give "a_b". An empty name gives "_".
std::string ShaderLibrary::FileStem(std::string_view name) {
    std::string s;
    for (char c : name) {
        const bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
        s += keep ? c : '_';
    }
    return s.empty() ? "_" : s;
}

// Looks in the cache for this variant, then in the failed names, then on disk. Failure is stored
// by name alone: if one variant does not build, those not built yet also get the error shader
// without another attempt, while variants already cached keep being returned.
const Shader& ShaderLibrary::Get(std::string_view name, unsigned variant) {
    auto& byName = m_shaders[variant];
    auto it = byName.find(name);
    if (it != byName.end()) return *it->second;
    if (m_failed.count(name)) return Fallback(variant);
    const std::string stem = m_directory + "/" + FileStem(name);
    std::string vs, fs, error;
    if (!ReadFile(stem + ".vert", vs) || !ReadFile(stem + ".frag", fs)) {
        Log::Error("shader '{}': {}.vert/.frag not found; drawing with the error shader", name, stem);
        m_failed.emplace(std::string(name), true);
        return Fallback(variant);
    }
    std::string missing;
    if (!Expand(m_directory, vs, 0, &missing) || !Expand(m_directory, fs, 0, &missing)) {
        Log::Error("shader '{}': included file '{}' not found in {}", name, missing, m_directory);
        m_failed.emplace(std::string(name), true);
        return Fallback(variant);
    }
    auto shader = Shader::Build(std::string(name), vs, fs, Defines(variant), &error);
    if (!shader) {
        Log::Error("shader '{}' (variant {}) does not build: {}", name, variant, error);
        m_failed.emplace(std::string(name), true);
        return Fallback(variant);
    }
    // The reference is taken before the move and points at the heap object, which later map
    // insertions don't relocate, so it stays valid as long as the library.
    const Shader& ref = *shader;
    byName.emplace(std::string(name), std::move(shader));
    return ref;
}

// Built on first use, once per variant. Only INSTANCED changes the error shader's code, so a
// skinned mesh appears in its unskinned positions.
const Shader& ShaderLibrary::Fallback(unsigned variant) {
    auto& slot = m_fallbacks[variant];
    if (!slot) {
        std::string error;
        slot = Shader::Build("error", FALLBACK_VS, FALLBACK_FS, Defines(variant), &error);
        if (!slot) Log::Error("the built-in error shader does not build: {}", error);
    }
    return *slot;
}

}  // namespace blob
