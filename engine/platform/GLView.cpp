/*
 * Two factories hand out views: create gives a plain GLView, which answers no to both context
 * questions, while createWithContext gives a private subclass that reports a context and remembers
 * whether it is OpenGL ES.
 */
#include "engine/platform/GLView.h"

namespace eng {

namespace {

class ContextGLView : public GLView {
public:
    ContextGLView(const std::string& name, const Size& frameSize, bool gles) : GLView(name, frameSize), gles_(gles) {}
    bool hasGLContext() const override { return true; }
    bool isOpenGLES() const override { return gles_; }

private:
    bool gles_;
};

} // namespace

RefPtr<GLView> GLView::create(const std::string& viewName, const Size& frameSize)
{
    return RefPtr<GLView>(new GLView(viewName, frameSize));
}

RefPtr<GLView> GLView::createWithContext(const std::string& viewName, const Size& frameSize, bool gles)
{
    return RefPtr<GLView>(new ContextGLView(viewName, frameSize, gles));
}

} // namespace eng
