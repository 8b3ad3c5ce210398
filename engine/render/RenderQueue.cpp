/*
 * Collects the quads of a frame, dropping those whose bounding box misses the cull or clip
 * rectangle. Clip rectangles and uniform values sit in side lists that quads refer to by index, so
 * their entries must stay in place until clear empties the quads too.
 */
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

namespace {

bool outside(float x0, float y0, float x1, float y1, const Rect& r)
{
    // Strict comparisons keep a box that only touches the edge.
    return x1 < r.getMinX() || x0 > r.getMaxX() || y1 < r.getMinY() || y0 > r.getMaxY();
}

} // namespace

bool RenderQueue::isCulled(const Vec2 (&corners)[4]) const
{
    if (!culling_) return false;
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return outside(x0, y0, x1, y1, cullRect_);
}

void RenderQueue::pushClipRect(const Rect& rect)
{
    Rect clip = rect;
    // The top of the stack is already cut to its enclosing rectangles, so one intersection is
    // enough. Outer 0 to 100 and inner 80 to 150 give x 80, width 20; disjoint ones would give a
    // negative width, hence the clamp to 0.
    if (!clipStack_.empty()) {
        const Rect& outer = clips_[clipStack_.back()];
        const float x0 = std::max(clip.getMinX(), outer.getMinX()), y0 = std::max(clip.getMinY(), outer.getMinY());
        const float x1 = std::min(clip.getMaxX(), outer.getMaxX()), y1 = std::min(clip.getMaxY(), outer.getMaxY());
        clip = Rect(x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0));
    }
    clips_.push_back(clip);
    clipStack_.push_back(uint32_t(clips_.size() - 1));
}

void RenderQueue::popClipRect()
{
    // The rectangle stays in clips_, because quads already added hold its index.
    if (!clipStack_.empty()) clipStack_.pop_back();
}

void RenderQueue::addQuad(const QuadCommand& quad)
{
    float x0 = quad.verts[0].pos.x, x1 = x0, y0 = quad.verts[0].pos.y, y1 = y0;
    for (const V2F_C4B_T2F& v : quad.verts) {
        x0 = std::min(x0, v.pos.x);
        x1 = std::max(x1, v.pos.x);
        y0 = std::min(y0, v.pos.y);
        y1 = std::max(y1, v.pos.y);
    }
    if (culling_ && outside(x0, y0, x1, y1, cullRect_)) return;
    const uint32_t clip = clipStack_.empty() ? 0 : clipStack_.back();
    if (clip && outside(x0, y0, x1, y1, clips_[clip])) return;
    quads_.push_back(quad);
    quads_.back().clip = clip;
    const GLProgramState* program = quad.program;
    // Leaves lastProgram_ alone, so quads of one program on both sides of a plain quad can still
    // share a snapshot.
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
    // Entry 0 stands for no clip and must survive, so that the next push gets index 1. The cull
    // rectangle is kept as well.
    clips_.resize(1);
    clipStack_.clear();
    lastProgram_ = nullptr;
    lastRevision_ = 0;
}

} // namespace eng
