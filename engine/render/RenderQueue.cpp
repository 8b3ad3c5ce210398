#include "engine/render/RenderQueue.h"

namespace eng {

void RenderQueue::addQuad(const QuadCommand& quad)
{
    quads_.push_back(quad);
}

void RenderQueue::clear()
{
    quads_.clear();
}

} // namespace eng
