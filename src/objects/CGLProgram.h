#pragma once

#include "engine/render/GLProgram.h"

#include <string>

namespace eng {
class Sprite;
}

// A sprite program of the game's own: the engine's standard sprite vertex
// shader with a fragment shader that reads one float per quad (v_value).
class CGLProgram : public eng::GLProgram {
public:
    // Null when the sources don't build.
    static eng::RefPtr<CGLProgram> createWithByteArrays(const std::string& vertexSource,
                                                        const std::string& fragmentSource);
    // The standard sprite vertex shader with the fragment shader read from
    // `fragmentFile` (search path); null when it doesn't build. An unreadable
    // file is an error of the asset set.
    static eng::RefPtr<CGLProgram> createForSprite(const std::string& fragmentFile);

protected:
    CGLProgram() = default;
};

// A sprite drawn through a CGLProgram, with the program's one value set
// just before each draw. The sprites of one fragment file share its program
// and program state, so that they draw in one call whatever their values.
class SpriteShader {
public:
    // Installs the program of `fragmentFile` on the sprite, keeping the
    // sprite's program state as the previous one. A program that doesn't
    // build leaves the sprite as it was.
    void install(eng::Sprite& sprite, const std::string& fragmentFile);
    // Before the sprite's standard draw: with a program installed, the sprite
    // draws with it and `value`.
    void prepareDraw(eng::Sprite& sprite, float value);

    CGLProgram* getProgram() const { return program_.get(); }
    void setProgram(CGLProgram* program) { program_ = program; }
    eng::GLProgramState* getPrevious() const { return previous_.get(); }

private:
    eng::RefPtr<eng::GLProgramState> previous_;  // null: the standard program
    eng::RefPtr<CGLProgram> program_;
};
