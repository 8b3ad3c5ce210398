#pragma once

#include "engine/widgets/Widget.h"

namespace eng {

class Layer;

// A vertically scrolling view of a taller inner container: only what lies
// inside the view's rectangle is drawn and can be touched. Dragging
// scrolls; let go, it glides on and slows down, stopping at either end (it
// does not bounce). A drag that begins on a widget inside it is taken over
// by the view once it has moved DRAG_THRESHOLD points, and the widget's
// touch is cancelled.
//
// The content offset is the inner container's position in the view: y = 0
// shows the container's bottom, y = view height - container height its top.
// Anchor (0, 0); touch is on.
class ScrollView : public Widget {
public:
    static constexpr float DRAG_THRESHOLD = 8.f;
    // Per second, the glide keeps this share of its speed (exponentially).
    static constexpr float GLIDE_KEEP_PER_SECOND = 0.05f;
    // Slower than this (points per second), the glide stops.
    static constexpr float GLIDE_STOP_SPEED = 10.f;

    static RefPtr<ScrollView> create(const Size& viewSize);
    virtual bool initWithSize(const Size& viewSize);

    // Children to scroll go here.
    Layer* getInnerContainer() const { return container_.get(); }
    // Never smaller than the view; shows the container's top afterwards.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;

    // Both clamp to the scroll range and stop any glide or scroll under way.
    void setContentOffset(const Vec2& offset);
    // Moves there over `duration` seconds with the ease-in of `easeInRate`
    // (1: even speed); at once when the duration is 0.
    void scrollTo(const Vec2& offset, float duration, float easeInRate = 1.f);
    Vec2 getContentOffset() const;
    // Scrolls at once by the least that brings the node's box into the view.
    void scrollToShow(const Node* descendant);
    float getMinOffsetY() const;
    // The glide's speed, points per second; 0 at rest.
    float getGlideSpeed() const { return speed_; }

    bool isScrollContainer() const override { return true; }
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;
    void update(float dt) override;
    void onEnter() override;
    void visit(RenderQueue& queue, const AffineTransform& parentTransform, uint32_t parentFlags) override;

protected:
    ScrollView() = default;
    float clampY(float y) const;
    void stopScrolling();

    RefPtr<Layer> container_;
    bool dragging_ = false;
    float lastY_ = 0.f;        // of the finger, in world space
    float frameDrag_ = 0.f;    // drag since the last frame
    float speed_ = 0.f;
};

} // namespace eng
