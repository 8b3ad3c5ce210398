#pragma once

#include "engine/render/BlendFunc.h"
#include "engine/base/Types.h"

#include <cstdint>
#include <vector>

namespace eng {

class Texture2D;
class GLProgramState;
struct UniformValue;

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
    // Index into RenderQueue::uniformSnapshots(); set by addQuad when
    // program is not null.
    uint32_t uniforms = 0;
    // Index into RenderQueue::clipRects() of the rectangle the quad is cut
    // to, 0 for none; set by addQuad.
    uint32_t clip = 0;
    // The program's per-quad value, a_value of all four vertices (see
    // GLProgram): quads of one program with different values share a draw call.
    float programValue = 0.f;
};

// Vertex colour of a quad over a premultiplied texture: the colour scaled by
// the opacity, the opacity as alpha.
constexpr Color4B premultipliedColor(const Color3B& c, uint8_t opacity)
{
    return {uint8_t(c.r * opacity / 255), uint8_t(c.g * opacity / 255), uint8_t(c.b * opacity / 255), opacity};
}

// Quads of one frame in draw order; the renderer batches consecutive quads
// that share texture, program (with the same uniform values) and blend
// function.
class RenderQueue {
public:
    RenderQueue();
    ~RenderQueue();
    // Copies the quad and, for a custom program, the program's uniform
    // values as they are now. A quad wholly outside the cull rectangle is
    // dropped.
    void addQuad(const QuadCommand& quad);
    // World rectangle that is drawn; none (the default) keeps every quad.
    void setCullRect(const Rect& rect);
    void clearCullRect();
    // Whether a quad with these four world corners would be dropped by the cull.
    bool isCulled(const Vec2 (&corners)[4]) const;
    // The cull rectangle; null while nothing is culled.
    const Rect* getCullRect() const { return culling_ ? &cullRect_ : nullptr; }
    // Quads added until the matching pop are cut to this world rectangle
    // (within any enclosing one); those wholly outside it are dropped.
    void pushClipRect(const Rect& rect);
    void popClipRect();
    // Entry 0 is no clip.
    const std::vector<Rect>& clipRects() const { return clips_; }
    const std::vector<QuadCommand>& quads() const { return quads_; }
    const std::vector<std::vector<UniformValue>>& uniformSnapshots() const { return snapshots_; }
    void clear();

private:
    std::vector<QuadCommand> quads_;
    std::vector<std::vector<UniformValue>> snapshots_;
    bool culling_ = false;
    Rect cullRect_;
    std::vector<Rect> clips_{Rect()};
    std::vector<uint32_t> clipStack_;
    const GLProgramState* lastProgram_ = nullptr;
    uint64_t lastRevision_ = 0;
};

} // namespace eng
