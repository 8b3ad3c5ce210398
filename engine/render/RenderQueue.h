#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <vector>

namespace eng {

class Texture2D;
class GLProgramState;

struct V2F_C4B_T2F {
    Vec2 pos;
    Color4B color;
    float u = 0.f, v = 0.f;
};

// One textured (or plain coloured, texture null) quad in world space.
struct QuadCommand {
    V2F_C4B_T2F verts[4];  // bottom-left, bottom-right, top-left, top-right
    Texture2D* texture = nullptr;
    BlendFunc blend = BlendFunc::ALPHA_PREMULTIPLIED;
    // Custom program of the sprite; null for the standard program.
    GLProgramState* program = nullptr;
};

// Quads of one frame in draw order; the renderer batches consecutive quads
// that share texture, program and blend function.
class RenderQueue {
public:
    void addQuad(const QuadCommand& quad);
    const std::vector<QuadCommand>& quads() const { return quads_; }
    void clear();

private:
    std::vector<QuadCommand> quads_;
};

} // namespace eng
