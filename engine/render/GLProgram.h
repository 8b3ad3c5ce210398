#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

namespace eng {

// A shader program built from GLSL source text.
//
// Sources are written in GLSL ES 1.00 style (attribute / varying,
// texture2D, gl_FragColor) without a #version line and without a
// `precision` statement: the engine puts a version and precision prelude in
// front of every source, fitting the context (ES 2 or desktop GL). Precision
// qualifiers on declarations (lowp, mediump, highp) are fine.
//
// The standard sprite vertex shader (spriteVertexShader()) takes quads whose
// vertices are already in world space (design points) and hands on:
//
//   attribute vec4 a_position;   // world position (x, y)
//   attribute vec4 a_color;      // vertex colour, premultiplied by opacity
//   attribute vec2 a_texCoord;   // texture coordinate
//   attribute float a_value;     // the quad's program value (QuadCommand::programValue)
//   uniform   mat4 u_mvp;        // world -> clip (set by the renderer)
//   varying lowp vec4 v_fragmentColor;  // = a_color
//   varying vec2 v_texCoord;            // = a_texCoord
//   varying float v_value;              // = a_value
//
// A fragment shader for it reads the texture through
//
//   uniform sampler2D u_texture; // texture unit 0 (set by the renderer)
//
// Textures hold premultiplied alpha; the standard sprite fragment shader is
// gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord).
//
// Without a GL context (headless) a program keeps its sources and compiles
// the first time it is drawn with a context; drawn with another context
// than the one it was built in, it is built again there.
class GLProgram : public Ref {
public:
    // Attribute slots bound before linking.
    enum Attribute : uint32_t { POSITION = 0, COLOR = 1, TEX_COORD = 2, VALUE = 3 };

    // Null (and one logged error with the compiler's log) when a context is
    // current and the sources don't compile or link.
    static RefPtr<GLProgram> createWithByteArrays(const std::string& vertexSource,
                                                  const std::string& fragmentSource);
    ~GLProgram() override;

    virtual bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);

    static const std::string& spriteVertexShader();
    static const std::string& spriteFragmentShader();
    // Untextured coloured quads (a_position, a_color; v_fragmentColor).
    static const std::string& colorVertexShader();
    static const std::string& colorFragmentShader();

    const std::string& getVertexSource() const { return vertexSource_; }
    const std::string& getFragmentSource() const { return fragmentSource_; }
    // GL name, 0 when not built (headless).
    uint32_t getProgram() const { return program_; }

    // Builds with the current context when not built in it yet; false on
    // failure (logged once).
    bool ensureBuilt();
    // Location of a uniform, -1 when the program has none of that name.
    int getUniformLocation(const std::string& name);

protected:
    GLProgram() = default;

private:
    bool build();

    std::string vertexSource_;
    std::string fragmentSource_;
    uint32_t program_ = 0;
    const void* context_ = nullptr;  // the GL context program_ was built in
    bool buildFailed_ = false;
    std::unordered_map<std::string, int> locations_;
};

// A uniform value set by name.
struct UniformValue {
    enum class Kind : uint8_t { FLOAT, VEC2, VEC3, VEC4, INT };
    std::string name;
    Kind kind = Kind::FLOAT;
    float f[4] = {0.f, 0.f, 0.f, 0.f};
    int i = 0;
    bool operator==(const UniformValue& o) const = default;
};

// A program together with the uniform values of one user (one sprite).
// The render queue copies the values when a quad is queued, so a value set
// after queueing takes effect in the next frame, not this one.
class GLProgramState : public Ref {
public:
    // Null when program is null.
    static RefPtr<GLProgramState> create(GLProgram* program);

    GLProgram* getGLProgram() const { return program_.get(); }

    void setUniformFloat(const std::string& name, float v);
    void setUniformVec2(const std::string& name, const Vec2& v);
    void setUniformVec3(const std::string& name, float x, float y, float z);
    void setUniformVec4(const std::string& name, float x, float y, float z, float w);
    void setUniformInt(const std::string& name, int v);

    // Null when never set.
    const UniformValue* getUniform(const std::string& name) const;
    const std::vector<UniformValue>& getUniforms() const { return uniforms_; }
    // Changes whenever a value changes.
    uint64_t getRevision() const { return revision_; }

private:
    GLProgramState() = default;
    void set(const UniformValue& value);

    RefPtr<GLProgram> program_;
    std::vector<UniformValue> uniforms_;
    uint64_t revision_ = 0;
};

} // namespace eng
