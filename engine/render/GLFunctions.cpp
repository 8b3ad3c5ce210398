/*
 * Loads the GL entry points into global function pointers and keeps a few facts about the context
 * they came from. ready() is the gate: it loads when the current context differs from the last one
 * seen, and the other queries just return what that load stored. Call it before using a pointer or
 * a query.
 */
#include "engine/render/GLFunctions.h"

#include "engine/base/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <cstring>

namespace eng::gl {

#define ENG_GL_DEFINE(type, name) type name = nullptr;
// The same list declares the pointers in the header, defines them here and loads them in loadAll,
// so a new entry point needs one line there.
ENG_GL_FUNCTIONS(ENG_GL_DEFINE)
#undef ENG_GL_DEFINE

GenVertexArraysFn GenVertexArrays = nullptr;
BindVertexArrayFn BindVertexArray = nullptr;

namespace {

SDL_GLContext loadedFor = nullptr;
bool loadedOk = false;
bool contextIsES = false;
int contextMaxTexture = 0;

template <class Fn>
bool loadOne(Fn& fn, const char* name)
{
    fn = reinterpret_cast<Fn>(SDL_GL_GetProcAddress(name));
    return fn != nullptr;
}

// Goes through the whole list even after a failure, so that every absent function is logged in one
// run.
bool loadAll()
{
    bool ok = true;
#define ENG_GL_LOAD(type, name)                                    \
    if (!loadOne(name, "gl" #name)) {                              \
        logError("GL: missing entry point gl" #name);              \
        ok = false;                                                \
    }
    ENG_GL_FUNCTIONS(ENG_GL_LOAD)
#undef ENG_GL_LOAD
    if (!ok) return false;

    const char* version = reinterpret_cast<const char*>(GetString(GL_VERSION));
    contextIsES = version && std::strstr(version, "OpenGL ES") != nullptr;
    // Vertex array objects: core in desktop 3.0 and ES 3.0; an ES 2 context
    // may still hand out the pointer, so only take them where they are core.
    int major = 0;
    if (version) {
        // Skips to the first digit, and atoi stops at the dot: "OpenGL ES 3.2" gives 3, "2.1"
        // gives 2. A null version string leaves 0.
        const char* digits = version;
        while (*digits && (*digits < '0' || *digits > '9')) ++digits;
        major = std::atoi(digits);
    }
    GenVertexArrays = nullptr;
    BindVertexArray = nullptr;
    if (major >= 3) {
        loadOne(GenVertexArrays, "glGenVertexArrays");
        loadOne(BindVertexArray, "glBindVertexArray");
        // Both or neither, so a caller may test one pointer and use the two.
        if (!GenVertexArrays || !BindVertexArray) {
            GenVertexArrays = nullptr;
            BindVertexArray = nullptr;
        }
    }
    GLint size = 0;
    GetIntegerv(GL_MAX_TEXTURE_SIZE, &size);
    contextMaxTexture = size;
    return true;
}

} // namespace

bool ready()
{
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!current) return false;
    if (current != loadedFor) {
        // Stored before loading, so a failed load is remembered and not repeated while this
        // context stays current. Switching to another context and back loads again.
        loadedFor = current;
        loadedOk = loadAll();
    }
    return loadedOk;
}

const void* context()
{
    return loadedFor;
}

bool isES()
{
    return contextIsES;
}

int maxTextureSize()
{
    return contextMaxTexture;
}

const std::string& shaderPrelude(bool fragment)
{
    // GLSL ES 1.00 everywhere; desktop GLSL 1.20 reads the same sources once
    // the precision qualifiers are defined away.
    static const std::string esVertex = "#version 100\n";
    // GLSL ES has no default float precision in fragment shaders, hence the extra line.
    static const std::string esFragment = "#version 100\nprecision mediump float;\n";
    static const std::string desktop = "#version 120\n#define lowp\n#define mediump\n#define highp\n";
    // Before the first load the flag is false and the desktop prelude is returned, so call ready()
    // first.
    if (!contextIsES) return desktop;
    return fragment ? esFragment : esVertex;
}

} // namespace eng::gl
