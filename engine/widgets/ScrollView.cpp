/*
 * Scrolls by moving one container layer vertically, with x held at 0. Touches move it directly
 * while update measures their speed; after release, update uses that speed to glide. Timed
 * scrolling runs as a tagged action on the container instead, so stopScrolling ends both kinds
 * before a new movement starts. Positions set here pass through clampY.
 */
#include "engine/widgets/ScrollView.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/Touch.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cmath>

namespace eng {

namespace {

constexpr int SCROLL_ACTION_TAG = 0x5C01;

} // namespace

RefPtr<ScrollView> ScrollView::create(const Size& viewSize)
{
    RefPtr<ScrollView> view(new ScrollView());
    return view->initWithSize(viewSize) ? view : nullptr;
}

bool ScrollView::initWithSize(const Size& viewSize)
{
    if (!Widget::init()) return false;
    setTouchEnabled(true);
    setContentSize(viewSize);
    container_ = Layer::create();
    container_->setContentSize(viewSize);
    addChild(container_.get());
    return true;
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    container_->setContentSize(Size(std::max(size.width, contentSize_.width), std::max(size.height, contentSize_.height)));
    setContentOffset(Vec2(0.f, getMinOffsetY()));
}

const Size& ScrollView::getInnerContainerSize() const
{
    return container_->getContentSize();
}

float ScrollView::getMinOffsetY() const
{
    // A view 300 high with a container of 1000 gives -700. The limit of 0 keeps the lower bound
    // from passing the upper one, as std::clamp requires.
    return std::min(0.f, contentSize_.height - container_->getContentSize().height);
}

float ScrollView::clampY(float y) const
{
    return std::clamp(y, getMinOffsetY(), 0.f);
}

Vec2 ScrollView::getContentOffset() const
{
    return container_->getPosition();
}

void ScrollView::stopScrolling()
{
    container_->stopAllActionsByTag(SCROLL_ACTION_TAG);
    speed_ = 0.f;
}

void ScrollView::setContentOffset(const Vec2& offset)
{
    stopScrolling();
    container_->setPosition(Vec2(0.f, clampY(offset.y)));
}

void ScrollView::scrollTo(const Vec2& offset, float duration, float easeInRate)
{
    if (duration <= 0.f) {
        setContentOffset(offset);
        return;
    }
    // An earlier scroll still running would move the container too.
    stopScrolling();
    RefPtr<ActionInterval> move = MoveTo::create(duration, Vec2(0.f, clampY(offset.y)));
    RefPtr<ActionInterval> eased = EaseIn::create(move.get(), easeInRate);
    // The tag goes on the outer action, the one the container runs and stopScrolling looks for.
    eased->setTag(SCROLL_ACTION_TAG);
    container_->runAction(eased.get());
}

void ScrollView::scrollToShow(const Node* descendant)
{
    const AffineTransform toView = getWorldToNodeTransform().concat(descendant->getNodeToWorldTransform());
    const Rect box = toView.applyToRect(Rect(Vec2(), descendant->getContentSize()));
    float y = getContentOffset().y;
    // In a view 300 high, a box reaching 340 moves the container down by 40; one starting at -25
    // moves it up by 25.
    if (box.getMaxY() > contentSize_.height) y -= box.getMaxY() - contentSize_.height;
    if (box.getMinY() < 0.f) y -= box.getMinY();
    // A node already in view leaves a running glide alone.
    if (y != getContentOffset().y) setContentOffset(Vec2(0.f, y));
}

bool ScrollView::onTouchBegan(Touch* touch)
{
    // Touching stops a glide. Widget's handler is not called, so touches neither press nor click
    // the view.
    stopScrolling();
    dragging_ = true;
    // From where the touch began: a drag taken over from a child keeps
    // what it moved before.
    lastY_ = touch->getStartLocation().y;
    frameDrag_ = 0.f;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch)
{
    if (!dragging_) return;
    const float dy = touch->getLocation().y - lastY_;
    lastY_ = touch->getLocation().y;
    frameDrag_ += dy;
    container_->setPosition(Vec2(0.f, clampY(container_->getPositionY() + dy)));
}

void ScrollView::onTouchEnded(Touch* touch)
{
    onTouchMoved(touch);
    dragging_ = false;
}

void ScrollView::onTouchCancelled(Touch*)
{
    dragging_ = false;
    speed_ = 0.f;
}

void ScrollView::onEnter()
{
    Widget::onEnter();
    scheduleUpdate();  // the glide; leaving with cleanup drops it
}

void ScrollView::update(float dt)
{
    // The drag speed below divides by dt.
    if (dt <= 0.f) return;
    if (dragging_) {
        // The speed of the last frames, weighted to the latest.
        speed_ = 0.5f * speed_ + 0.5f * frameDrag_ / dt;
        // From rest, 10 points in 0.02 seconds give 250. A finger held still halves the speed each
        // frame, so pausing before release shortens the glide.
        frameDrag_ = 0.f;
        return;
    }
    if (speed_ == 0.f) return;
    const float y = container_->getPositionY() + speed_ * dt;
    const float clamped = clampY(y);
    container_->setPosition(Vec2(0.f, clamped));
    // The power of dt makes the slowing independent of frame rate: 400 falls to 20 after one
    // second.
    speed_ *= std::pow(GLIDE_KEEP_PER_SECOND, dt);
    if (clamped != y || std::fabs(speed_) < GLIDE_STOP_SPEED) speed_ = 0.f;
}

void ScrollView::visit(RenderQueue& queue, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    if (!visible_) return;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // Pushed before the children are visited and popped after, so the clip covers just this view's
    // subtree.
    queue.pushClipRect(world.applyToRect(Rect(Vec2(), contentSize_)));
    Widget::visit(queue, parentTransform, parentFlags);
    queue.popClipRect();
}

} // namespace eng
