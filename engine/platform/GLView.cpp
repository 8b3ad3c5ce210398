/*
 * Makes windowless views through the protected constructor, which outside callers can't reach.
 */
#include "engine/platform/GLView.h"

namespace eng {

RefPtr<GLView> GLView::create(const std::string& viewName, const Size& frameSize)
{
    return RefPtr<GLView>(new GLView(viewName, frameSize));
}

} // namespace eng
