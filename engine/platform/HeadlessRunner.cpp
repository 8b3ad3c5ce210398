/*
 * Drives the shared Director by hand. Construction resets it and installs a view without a
 * renderer; launch then starts the application, and step runs frames. Touches go straight to the
 * event dispatcher and advance no frame themselves.
 */
#include "engine/platform/HeadlessRunner.h"

#include "engine/platform/Application.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"

namespace eng {

HeadlessRunner::HeadlessRunner(const Size& frameSize)
{
    Director* d = Director::getInstance();
    d->reset();
    d->setRenderer(nullptr);
    d->setOpenGLView(GLView::create("quarvo", frameSize).get());
}

HeadlessRunner::~HeadlessRunner()
{
    Director::getInstance()->reset();
}

bool HeadlessRunner::launch(Application& app)
{
    return app.applicationDidFinishLaunching();
}

void HeadlessRunner::step(unsigned frames)
{
    Director* d = Director::getInstance();
    // The interval is read again for each frame, so a change made during one frame counts from the
    // next.
    for (unsigned i = 0; i < frames; ++i) d->mainLoop(d->getAnimationInterval());
}

uint64_t HeadlessRunner::frames() const
{
    return Director::getInstance()->getTotalFrames();
}

void HeadlessRunner::touch(TouchPhase phase, const Vec2& location, int id)
{
    Director::getInstance()->getEventDispatcher()->dispatchTouch(phase, id, location);
}

void HeadlessRunner::tap(const Vec2& location, int id)
{
    touch(TouchPhase::Began, location, id);
    // No frame runs between the two phases.
    touch(TouchPhase::Ended, location, id);
}

} // namespace eng
