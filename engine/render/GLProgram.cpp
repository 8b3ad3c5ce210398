/*
 * Compiles and links shader programs and holds the uniform values to be used with them. A
 * GLProgram keeps its sources, so it can be created without a GL context and built later by
 * ensureBuilt, or built again when the context has changed. The program name and the cached
 * uniform locations belong to the context they were made in. GLProgramState stores named values on
 * the CPU and counts their changes; nothing in it calls GL.
 */
#include "engine/render/GLProgram.h"

#include "engine/base/Log.h"
#include "engine/render/GLFunctions.h"

namespace eng {

namespace {

// GL's log length counts the closing NUL, so a length of 1 is an empty log. The NUL and trailing
// newlines are cut off to keep the log message tidy.
std::string shaderLog(GLuint object, bool isProgram)
{
    GLint length = 0;
    if (isProgram) gl::GetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else gl::GetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    if (length <= 1) return "no log";
    std::string text(size_t(length), '\0');
    if (isProgram) gl::GetProgramInfoLog(object, length, nullptr, text.data());
    else gl::GetShaderInfoLog(object, length, nullptr, text.data());
    while (!text.empty() && (text.back() == '\0' || text.back() == '\n')) text.pop_back();
    return text;
}

// Returns 0 on failure, which GL never uses as the name of a shader. The prelude goes in as the
// first of two strings because GLSL wants the version line ahead of all other code; the null
// lengths mean both strings end at their NUL.
GLuint compile(GLenum type, const std::string& source)
{
    const std::string& prelude = gl::shaderPrelude(type == GL_FRAGMENT_SHADER);
    const char* parts[] = {prelude.c_str(), source.c_str()};
    GLuint shader = gl::CreateShader(type);
    gl::ShaderSource(shader, 2, parts, nullptr);
    gl::CompileShader(shader);
    GLint ok = GL_FALSE;
    gl::GetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        logError(std::string("shader: ") + (type == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                 " shader does not compile: " + shaderLog(shader, false));
        gl::DeleteShader(shader);
        return 0;
    }
    return shader;
}

} // namespace

// Null only when a context is there and the build fails. Without a context the program comes back
// unbuilt, and errors in its source show up at the first ensureBuilt that finds one.
RefPtr<GLProgram> GLProgram::createWithByteArrays(const std::string& vertexSource,
                                                  const std::string& fragmentSource)
{
    RefPtr<GLProgram> program(new GLProgram());
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) return nullptr;
    return program;
}

GLProgram::~GLProgram()
{
    // Names are numbers local to a context: in another one the same number could be someone else's
    // program, so it is deleted only where it was made.
    if (program_ && gl::ready() && gl::context() == context_) gl::DeleteProgram(program_);
}

bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource)
{
    vertexSource_ = vertexSource;
    fragmentSource_ = fragmentSource;
    if (!gl::ready()) return true;
    return build();
}

// True when the program can be used in the context gl::context() reports. A build that failed is
// remembered and not tried again, which keeps a broken shader from being compiled and logged on
// each call.
bool GLProgram::ensureBuilt()
{
    if (program_ && gl::context() == context_) return true;
    program_ = 0;  // its context is gone
    if (buildFailed_ || !gl::ready()) return false;
    return build();
}

bool GLProgram::build()
{
    GLuint vs = compile(GL_VERTEX_SHADER, vertexSource_);
    // With no vertex shader the fragment shader isn't compiled, so a failure there logs one error.
    GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, fragmentSource_) : 0;
    if (!vs || !fs) {
        if (vs) gl::DeleteShader(vs);
        buildFailed_ = true;
        return false;
    }
    GLuint program = gl::CreateProgram();
    gl::AttachShader(program, vs);
    gl::AttachShader(program, fs);
    // Attribute slots take effect at linking, so they are bound before it. Fixed slots let one
    // vertex layout serve different programs; a name the shader lacks, such as a_texCoord in the
    // colour shader, is no error.
    gl::BindAttribLocation(program, POSITION, "a_position");
    gl::BindAttribLocation(program, COLOR, "a_color");
    gl::BindAttribLocation(program, TEX_COORD, "a_texCoord");
    gl::BindAttribLocation(program, VALUE, "a_value");
    gl::LinkProgram(program);
    // GL keeps attached shaders alive as long as the program needs them, so they can be released
    // here whether or not the link worked.
    gl::DeleteShader(vs);
    gl::DeleteShader(fs);
    GLint ok = GL_FALSE;
    gl::GetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        logError("shader: program does not link: " + shaderLog(program, true));
        gl::DeleteProgram(program);
        buildFailed_ = true;
        return false;
    }
    program_ = program;
    context_ = gl::context();
    // Locations cached from an earlier build may not fit the new program.
    locations_.clear();
    return true;
}

// Gives -1 while unbuilt and for names the program doesn't use; GL ignores uniform calls on -1. A
// -1 from GL is cached too, so a missing name is looked up once per build.
int GLProgram::getUniformLocation(const std::string& name)
{
    if (!program_) return -1;
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    int location = gl::GetUniformLocation(program_, name.c_str());
    locations_.emplace(name, location);
    return location;
}

// v_value is passed on though the sprite fragment shader below doesn't read it; another fragment
// shader paired with this one can.
const std::string& GLProgram::spriteVertexShader()
{
    static const std::string source = R"(attribute vec4 a_position;
attribute vec4 a_color;
attribute vec2 a_texCoord;
attribute float a_value;
uniform mat4 u_mvp;
varying lowp vec4 v_fragmentColor;
varying vec2 v_texCoord;
varying float v_value;
void main()
{
    gl_Position = u_mvp * a_position;
    v_fragmentColor = a_color;
    v_texCoord = a_texCoord;
    v_value = a_value;
}
)";
    return source;
}

const std::string& GLProgram::spriteFragmentShader()
{
    static const std::string source = R"(varying lowp vec4 v_fragmentColor;
varying vec2 v_texCoord;
uniform sampler2D u_texture;
void main()
{
    gl_FragColor = v_fragmentColor * texture2D(u_texture, v_texCoord);
}
)";
    return source;
}

const std::string& GLProgram::colorVertexShader()
{
    static const std::string source = R"(attribute vec4 a_position;
attribute vec4 a_color;
uniform mat4 u_mvp;
varying lowp vec4 v_fragmentColor;
void main()
{
    gl_Position = u_mvp * a_position;
    v_fragmentColor = a_color;
}
)";
    return source;
}

const std::string& GLProgram::colorFragmentShader()
{
    static const std::string source = R"(varying lowp vec4 v_fragmentColor;
void main()
{
    gl_FragColor = v_fragmentColor;
}
)";
    return source;
}

// --- GLProgramState ---------------------------------------------------------

RefPtr<GLProgramState> GLProgramState::create(GLProgram* program)
{
    if (!program) return nullptr;
    RefPtr<GLProgramState> state(new GLProgramState());
    state->program_ = program;
    return state;
}

// The revision goes up only when something really changes: setting a new uniform to 1, again to 1
// and then to 2 raises it by two. Comparing revisions is thus enough to notice a change.
void GLProgramState::set(const UniformValue& value)
{
    for (UniformValue& u : uniforms_) {
        if (u.name != value.name) continue;
        if (!(u == value)) {
            u = value;
            ++revision_;
        }
        return;
    }
    uniforms_.push_back(value);
    ++revision_;
}

// Like the setters below, it fills the components its kind doesn't use with zero, so equal values
// make equal records and set sees no change.
void GLProgramState::setUniformFloat(const std::string& name, float v)
{
    set({name, UniformValue::Kind::FLOAT, {v, 0.f, 0.f, 0.f}, 0});
}

void GLProgramState::setUniformVec2(const std::string& name, const Vec2& v)
{
    set({name, UniformValue::Kind::VEC2, {v.x, v.y, 0.f, 0.f}, 0});
}

void GLProgramState::setUniformVec3(const std::string& name, float x, float y, float z)
{
    set({name, UniformValue::Kind::VEC3, {x, y, z, 0.f}, 0});
}

void GLProgramState::setUniformVec4(const std::string& name, float x, float y, float z, float w)
{
    set({name, UniformValue::Kind::VEC4, {x, y, z, w}, 0});
}

// Kept in the integer field rather than among the floats, so large values lose no precision.
void GLProgramState::setUniformInt(const std::string& name, int v)
{
    set({name, UniformValue::Kind::INT, {0.f, 0.f, 0.f, 0.f}, v});
}

// Points at the stored value itself, not at a copy; null when the name was never set.
const UniformValue* GLProgramState::getUniform(const std::string& name) const
{
    for (const UniformValue& u : uniforms_)
        if (u.name == name) return &u;
    return nullptr;
}

} // namespace eng
