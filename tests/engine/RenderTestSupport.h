#pragma once

// Shared pieces of the drawing tests: a scratch folder, file helpers and a
// GL context on the offscreen video driver.

#include "engine/io/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <unistd.h>

namespace rendertest {

inline std::string renderFixtures()
{
    return std::string(QUARVO_FIXTURES) + "/render";
}

// A fresh folder per test process.
inline std::filesystem::path scratchDir()
{
    static const std::filesystem::path dir = [] {
        std::filesystem::path p = std::filesystem::temp_directory_path() /
                                  ("quarvo-render-" + std::to_string(::getpid()));
        std::filesystem::remove_all(p);
        std::filesystem::create_directories(p);
        return p;
    }();
    return dir;
}

inline std::string readFile(const std::string& path)
{
    return eng::FileUtils::readFile(path).value_or("");
}

inline std::string writeScratch(const std::string& name, const std::string& bytes)
{
    const std::string path = (scratchDir() / name).string();
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// Straight-alpha picture of one colour.
inline eng::Image solidImage(int w, int h, eng::Color4B c)
{
    eng::Image image;
    image.width = w;
    image.height = h;
    for (int i = 0; i < w * h; ++i) image.rgba.insert(image.rgba.end(), {c.r, c.g, c.b, c.a});
    return image;
}

inline eng::Color4B pixelAt(const eng::Image& image, int x, int y)
{
    const uint8_t* p = &image.rgba[(size_t(y) * image.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
}

// Colours within `tolerance` per channel (alpha ignored).
inline ::testing::AssertionResult near(eng::Color4B actual, eng::Color4B expected, int tolerance = 3)
{
    auto close = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "), expected (" << int(expected.r) << "," << int(expected.g) << ","
                                         << int(expected.b) << ")";
}

// A hidden window with a current GL context: OpenGL ES 2 or desktop GL 2.1,
// as the frame loop asks for them. Null window (with the reason) when the
// driver has none.
struct GLContext {
    SDL_Window* window = nullptr;
    SDL_GLContext gl = nullptr;
    std::string error;
};

inline GLContext makeGLContext(bool gles, int width, int height)
{
    GLContext made;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        made.error = SDL_GetError();
        return made;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 1);
    SDL_Window* window = SDL_CreateWindow("test", 0, 0, width, height, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext gl = window ? SDL_GL_CreateContext(window) : nullptr;
    if (!gl) {
        made.error = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        return made;
    }
    made.window = window;
    made.gl = gl;
    return made;
}

// A context of that size, ES 2 where there is one, made on first use and kept
// for the process: the GL driver leaks a little each time one goes away.
inline const GLContext& lastingContext(int width, int height)
{
    static std::map<std::pair<int, int>, GLContext> made;
    auto [entry, fresh] = made.try_emplace({width, height});
    if (fresh) {
        entry->second = makeGLContext(true, width, height);
        if (!entry->second.window) entry->second = makeGLContext(false, width, height);
    }
    return entry->second;
}

// A SIZE x SIZE view with a GL context (ES 2 where there is one), made once
// per process and current during each test of the fixture.
class GLTest : public ::testing::Test {
public:
    static constexpr int SIZE = 256;

protected:
    void SetUp() override
    {
        const GLContext& c = context();
        if (!c.window) GTEST_SKIP() << "no GL context can be made here: " << c.error;
        SDL_GL_MakeCurrent(c.window, c.gl);
        // What another test cached was made without this context (or in
        // another one): its textures draw nothing here.
        eng::SpriteFrameCache::getInstance()->removeSpriteFrames();
        eng::TextureCache::getInstance()->removeAllTextures();
    }
    void TearDown() override
    {
        if (context().window) SDL_GL_MakeCurrent(context().window, nullptr);
    }

private:
    static const GLContext& context() { return lastingContext(SIZE, SIZE); }
};

} // namespace rendertest
