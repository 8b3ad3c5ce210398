#include "engine/render/RenderQueue.h"

#include "engine/render/GLProgram.h"

#include <algorithm>

namespace eng {

RenderQueue::RenderQueue() = default;
RenderQueue::~RenderQueue() = default;

void RenderQueue::setCullRect(const Rect& rect)
{
    culling_ = true;
    cullRect_ = rect;
}

void RenderQueue::clearCullRect()
{
    culling_ = false;
}

void RenderQueue::addQuad(const QuadCommand& quad)
{
    if (culling_) {
        float x0 = quad.verts[0].pos.x, x1 = x0, y0 = quad.verts[0].pos.y, y1 = y0;
        for (const V2F_C4B_T2F& v : quad.verts) {
            x0 = std::min(x0, v.pos.x);
            x1 = std::max(x1, v.pos.x);
            y0 = std::min(y0, v.pos.y);
            y1 = std::max(y1, v.pos.y);
        }
        if (x1 < cullRect_.getMinX() || x0 > cullRect_.getMaxX() || y1 < cullRect_.getMinY() ||
            y0 > cullRect_.getMaxY())
            return;
    }
    quads_.push_back(quad);
    const GLProgramState* program = quad.program;
    if (!program) return;
    // Consecutive quads of one unchanged program share a snapshot.
    if (snapshots_.empty() || program != lastProgram_ || program->getRevision() != lastRevision_) {
        snapshots_.push_back(program->getUniforms());
        lastProgram_ = program;
        lastRevision_ = program->getRevision();
    }
    quads_.back().uniforms = uint32_t(snapshots_.size() - 1);
}

void RenderQueue::clear()
{
    quads_.clear();
    snapshots_.clear();
    lastProgram_ = nullptr;
    lastRevision_ = 0;
}

} // namespace eng
