#pragma once

// GL entry points of the engine, loaded from the current context. Only the
// ES 2 subset is used so one code path serves ES 2 and desktop GL. Included
// by engine .cpp files only; no public header pulls GL in.

#define GL_GLES_PROTOTYPES 0
#include <GLES2/gl2.h>

#include <string>

namespace eng::gl {

using GenVertexArraysFn = void(GL_APIENTRYP)(GLsizei n, GLuint* arrays);
using BindVertexArrayFn = void(GL_APIENTRYP)(GLuint array);

#define ENG_GL_FUNCTIONS(X)                                  \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                   \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)       \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                       \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                     \
    X(PFNGLBLENDFUNCPROC, BlendFunc)                         \
    X(PFNGLBUFFERDATAPROC, BufferData)                       \
    X(PFNGLCLEARPROC, Clear)                                 \
    X(PFNGLCLEARCOLORPROC, ClearColor)                       \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                 \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                 \
    X(PFNGLCREATESHADERPROC, CreateShader)                   \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                 \
    X(PFNGLDELETESHADERPROC, DeleteShader)                   \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)               \
    X(PFNGLDISABLEPROC, Disable)                             \
    X(PFNGLDRAWELEMENTSPROC, DrawElements)                   \
    X(PFNGLENABLEPROC, Enable)                               \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray) \
    X(PFNGLFINISHPROC, Finish)                               \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                       \
    X(PFNGLGENTEXTURESPROC, GenTextures)                     \
    X(PFNGLSCISSORPROC, Scissor)                             \
    X(PFNGLGETERRORPROC, GetError)                           \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                     \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)         \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                   \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)           \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                     \
    X(PFNGLGETSTRINGPROC, GetString)                         \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)       \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                     \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                       \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                   \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                       \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                 \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                 \
    X(PFNGLUNIFORM1FPROC, Uniform1f)                         \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                         \
    X(PFNGLUNIFORM2FPROC, Uniform2f)                         \
    X(PFNGLUNIFORM3FPROC, Uniform3f)                         \
    X(PFNGLUNIFORM4FPROC, Uniform4f)                         \
    X(PFNGLUNIFORMMATRIX4FVPROC, UniformMatrix4fv)           \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                       \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)     \
    X(PFNGLVIEWPORTPROC, Viewport)

#define ENG_GL_DECLARE(type, name) extern type name;
ENG_GL_FUNCTIONS(ENG_GL_DECLARE)
#undef ENG_GL_DECLARE

// Present on desktop GL 3+ and ES 3 (null elsewhere); a core profile needs one
// vertex array object bound.
extern GenVertexArraysFn GenVertexArrays;
extern BindVertexArrayFn BindVertexArray;

// True when a GL context is current on this thread and the entry points are
// loaded (loading them on first use). False when headless.
bool ready();
// The context ready() last found current (null before any).
const void* context();
// True when the current context is OpenGL ES.
bool isES();
// Version and precision lines put in front of every shader source.
const std::string& shaderPrelude(bool fragment);
// Largest texture side of the current context.
int maxTextureSize();

} // namespace eng::gl
