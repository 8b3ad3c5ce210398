#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <string>

namespace eng {

// The surface the game is drawn on. The desktop frame loop installs one
// with a window and a current GL context before launching the application;
// headless, a view has only its frame size.
class GLView : public Ref {
public:
    // A view without a window (nothing is drawn).
    static RefPtr<GLView> create(const std::string& viewName, const Size& frameSize = {1136.f, 640.f});
    // A view over the GL context a frame loop made current: OpenGL ES 2
    // (in the browser WebGL 1) when `gles`, else desktop GL 2.1.
    static RefPtr<GLView> createWithContext(const std::string& viewName, const Size& frameSize, bool gles);

    const std::string& getViewName() const { return viewName_; }
    // Size of the drawable in pixels.
    const Size& getFrameSize() const { return frameSize_; }
    // True when a GL context belongs to this view and is current.
    virtual bool hasGLContext() const { return false; }
    // True for an OpenGL ES 2 context, false for desktop GL 2.1.
    virtual bool isOpenGLES() const { return false; }

protected:
    GLView(std::string viewName, const Size& frameSize) : viewName_(std::move(viewName)), frameSize_(frameSize) {}
    std::string viewName_;
    Size frameSize_;
};

} // namespace eng
