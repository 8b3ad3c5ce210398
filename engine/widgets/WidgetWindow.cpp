/*
 * Routes touches, keys and controller input to the widgets below one layer. A touch is offered to
 * the widgets from the topmost down; the one that takes it is held in touched_ under the touch's
 * id and gets the later events, unless a scroll container takes the drag over. Keys, buttons and
 * the stick all come down to navigate, activate or back, which work on focused_. While navigation
 * is on, update drops a focus that no longer holds and places the frame again.
 */
#include "engine/widgets/WidgetWindow.h"

#include "engine/input/EventDispatcher.h"
#include "engine/input/Touch.h"
#include "engine/scene/Director.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/Widget.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace eng {

namespace {

// Depth first: children with negative z, the node itself, then the other children. An invisible
// node hides its whole subtree. The split at the first z of 0 or more counts on the children being
// sorted by z.
void collectInDrawOrder(Node* node, std::vector<Widget*>& out)
{
    if (!node->isVisible()) return;
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collectInDrawOrder(children[i].get(), out);
    if (auto* w = dynamic_cast<Widget*>(node)) out.push_back(w);
    for (; i < children.size(); ++i) collectInDrawOrder(children[i].get(), out);
}

// The nearest scroll container around a widget, or null.
Widget* scrollerAround(const Widget* w)
{
    for (Node* n = w->getParent(); n; n = n->getParent())
        if (auto* s = dynamic_cast<Widget*>(n); s && s->isScrollContainer()) return s;
    return nullptr;
}

// Inside every scroll container around the widget.
bool unclipped(const Widget* w, const Vec2& p)
{
    // Nested containers each clip, so the point has to pass the hit test of every one on the way
    // up.
    for (const Widget* s = scrollerAround(w); s; s = scrollerAround(s))
        if (!s->hitTest(p)) return false;
    return true;
}

// The middle of the content rectangle, whatever the anchor, so navigate compares widgets of
// different anchors alike.
Vec2 worldCentre(const Widget* w)
{
    const Size& s = w->getContentSize();
    return w->convertToWorldSpace(Vec2(s.width * 0.5f, s.height * 0.5f));
}

} // namespace

RefPtr<WidgetWindow> WidgetWindow::create()
{
    RefPtr<WidgetWindow> window(new WidgetWindow());
    if (!window->init()) return nullptr;
    return window;
}

WidgetWindow::~WidgetWindow() = default;

bool WidgetWindow::init()
{
    if (!Layer::init()) return false;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event*) { return touchBegan(t); };
    listener_->onTouchMoved = [this](Touch* t, Event*) { touchMoved(t); };
    listener_->onTouchEnded = [this](Touch* t, Event*) {
        RefPtr<Widget> w = touchedWidget(t->getId());
        // The entry goes before the hook runs, so the hook finds the touch already released; the
        // RefPtr keeps the widget alive once the map's reference is gone.
        touched_.erase(t->getId());
        if (w) w->onTouchEnded(t);
    };
    listener_->onTouchCancelled = [this](Touch* t, Event*) {
        RefPtr<Widget> w = touchedWidget(t->getId());
        touched_.erase(t->getId());
        if (w) w->onTouchCancelled(t);
    };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
    return true;
}

void WidgetWindow::setTouchEnabled(bool enabled)
{
    // Read only when a touch begins: one already held still reaches its widget until it ends.
    touchEnabled_ = enabled;
}

void WidgetWindow::setTouchArea(const Rect& area)
{
    touchArea_ = area;
    hasTouchArea_ = true;
}

void WidgetWindow::clearTouchArea()
{
    hasTouchArea_ = false;
}

std::vector<Widget*> WidgetWindow::widgetsTopmostFirst()
{
    std::vector<Widget*> widgets;
    for (auto& child : getChildren()) collectInDrawOrder(child.get(), widgets);
    std::reverse(widgets.begin(), widgets.end());
    return widgets;
}

bool WidgetWindow::touchBegan(Touch* touch)
{
    if (!touchEnabled_) return false;
    const Vec2 p = touch->getLocation();
    if (hasTouchArea_ && !touchArea_.containsPoint(p)) return false;
    // Done before any widget is asked, so a touch that nobody takes clears the focus too. Touches
    // refused above leave it alone.
    setFocusedWidget(nullptr);
    // A hook may remove widgets from the tree while the list is being walked, so the list holds
    // references. Each widget's state is tested only at its turn, which takes in what earlier
    // hooks changed.
    std::vector<RefPtr<Widget>> candidates;
    for (Widget* w : widgetsTopmostFirst()) candidates.emplace_back(w);
    for (auto& w : candidates) {
        if (!w->isTouchable() || !w->hitTest(p) || !unclipped(w.get(), p)) continue;
        if (w->onTouchBegan(touch)) {
            Widget* scroller = scrollerAround(w.get());
            // Only the nearest container can take the drag over, and only if it was touchable when
            // the touch began.
            touched_[touch->getId()] = {w, scroller && scroller->isTouchable() ? scroller : nullptr};
            return true;
        }
    }
    return false;
}

void WidgetWindow::touchMoved(Touch* touch)
{
    auto it = touched_.find(touch->getId());
    if (it == touched_.end()) return;
    Held& held = it->second;
    const Vec2 moved = touch->getLocation() - touch->getStartLocation();
    // Straight-line distance from where the touch started, so a slow drag adds up: 3 across and 4
    // up count as 5.
    if (held.scroller && std::hypot(moved.x, moved.y) > ScrollView::DRAG_THRESHOLD) {
        // The scroll container takes the drag over from the widget in it.
        RefPtr<Widget> inner = held.widget;
        // The entry is switched before the hooks run. Clearing scroller makes the takeover happen
        // once per touch; the inner widget then sees a cancel, so its press sends no click, and
        // the container gets a begin followed by this same move.
        held.widget = held.scroller;
        held.scroller = nullptr;
        inner->onTouchCancelled(touch);
        held.widget->onTouchBegan(touch);
    }
    RefPtr<Widget> w = held.widget;
    w->onTouchMoved(touch);
}

Widget* WidgetWindow::touchedWidget(int touchId) const
{
    auto it = touched_.find(touchId);
    return it == touched_.end() ? nullptr : it->second.widget.get();
}

// --- focus

void WidgetWindow::setFocusNavigation(bool enabled)
{
    // Without this, enabling twice would register a second pair of listeners and lose hold of the
    // first.
    if (enabled == focusNavigation_) return;
    focusNavigation_ = enabled;
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        events->removeEventListener(keys_.get());
        events->removeEventListener(pads_.get());
        keys_ = nullptr;
        pads_ = nullptr;
        // Clearing the focus also hides the frame, which update will no longer do once it is
        // unscheduled.
        setFocusedWidget(nullptr);
        unscheduleUpdate();
        return;
    }
    keys_ = EventListenerKeyboard::create();
    keys_->onKeyPressed = [this](KeyCode key, Event* e) {
        // A key the window had no use for goes on to the listeners below.
        if (keyPressed(key)) e->stopPropagation();
    };
    pads_ = EventListenerController::create();
    pads_->onButtonPressed = [this](int, ControllerButton button, Event* e) {
        if (buttonPressed(button)) e->stopPropagation();
    };
    pads_->onAxisMoved = [this](int, ControllerAxis axis, float value, Event* e) {
        if (stickMoved(axis, value)) e->stopPropagation();
    };
    events->addEventListenerWithSceneGraphPriority(keys_.get(), this);
    events->addEventListenerWithSceneGraphPriority(pads_.get(), this);
    scheduleUpdate();
}

std::vector<Widget*> WidgetWindow::focusableWidgets()
{
    std::vector<Widget*> widgets;
    for (auto& child : getChildren()) collectInDrawOrder(child.get(), widgets);
    // Clipping is not tested: a widget scrolled out of view stays in the list, and
    // setFocusedWidget scrolls it into view.
    std::erase_if(widgets, [](Widget* w) { return !w->isFocusable(); });
    return widgets;
}

void WidgetWindow::setFocusedWidget(Widget* widget)
{
    focused_ = widget;
    // Scrolls from the innermost view outwards, and before the frame is placed, as scrolling moves
    // the widget the frame goes round.
    if (widget)
        for (Widget* s = scrollerAround(widget); s; s = scrollerAround(s))
            if (auto* view = dynamic_cast<ScrollView*>(s)) view->scrollToShow(widget);
    placeFocusFrame();
}

bool WidgetWindow::navigate(int dx, int dy)
{
    // The focused widget has first claim; a slider uses left and right itself and leaves up and
    // down to move the focus.
    if (focused_ && focused_->takeArrow(dx, dy)) return true;
    std::vector<Widget*> widgets = focusableWidgets();
    if (widgets.empty()) return false;
    if (!focused_) {
        setFocusedWidget(widgets.front());
        return true;
    }
    // The nearest widget that way, sideways distance counting double.
    const Vec2 from = worldCentre(focused_.get());
    Widget* best = nullptr;
    float bestScore = 0.f;
    for (Widget* w : widgets) {
        if (w == focused_.get()) continue;
        const Vec2 d = worldCentre(w) - from;
        // The offset is split into a part along the arrow and a part across it. For Right, a
        // widget 100 to the right scores 100, while one 60 right and 30 up scores 60 + 2 * 30 =
        // 120, so the first wins. Anything level with or behind the focus is skipped, and on a tie
        // the earlier in draw order stays.
        const float along = d.x * float(dx) + d.y * float(dy);
        if (along <= 0.f) continue;
        const float across = std::fabs(d.x * float(dy) - d.y * float(dx));
        const float score = along + 2.f * across;
        if (!best || score < bestScore) {
            best = w;
            bestScore = score;
        }
    }
    if (best) setFocusedWidget(best);
    // The arrow counts as used even with nothing that way, so it doesn't reach a window below.
    return true;
}

bool WidgetWindow::activate()
{
    // Tested again here because the widget may have been disabled or hidden since the last update.
    if (!focused_ || !focused_->isFocusable()) return false;
    // The click may clear the focus or remove the widget; this reference keeps it alive until
    // click returns.
    RefPtr<Widget> w = focused_;
    w->click();
    return true;
}

bool WidgetWindow::back()
{
    if (!backListener_) return false;
    std::function<void()> listener = backListener_;  // it may replace itself
    listener();
    return true;
}

bool WidgetWindow::keyPressed(KeyCode key)
{
    switch (key) {
    case KeyCode::Up: return navigate(0, 1);
    case KeyCode::Down: return navigate(0, -1);
    case KeyCode::Left: return navigate(-1, 0);
    case KeyCode::Right: return navigate(1, 0);
    case KeyCode::Enter:
    case KeyCode::Space: return activate();
    case KeyCode::Escape: return back();
    default: return false;
    }
}

bool WidgetWindow::buttonPressed(ControllerButton button)
{
    switch (button) {
    case ControllerButton::DpadUp: return navigate(0, 1);
    case ControllerButton::DpadDown: return navigate(0, -1);
    case ControllerButton::DpadLeft: return navigate(-1, 0);
    case ControllerButton::DpadRight: return navigate(1, 0);
    case ControllerButton::A: return activate();
    case ControllerButton::B: return back();
    default: return false;
    }
}

bool WidgetWindow::stickMoved(ControllerAxis axis, float value)
{
    if (axis != ControllerAxis::LeftX && axis != ControllerAxis::LeftY) return false;
    // The stick reports a position, not presses, so only a change of lean counts. Readings of 0.3,
    // 0.6, 0.9, 0.2 and -0.7 move the focus twice, at 0.6 and at -0.7. Each axis remembers its own
    // lean.
    const int lean = value >= STICK_PRESS ? 1 : value <= -STICK_PRESS ? -1 : 0;
    int& was = axis == ControllerAxis::LeftX ? stickX_ : stickY_;
    if (lean == was) return false;
    was = lean;
    if (lean == 0) return false;
    return axis == ControllerAxis::LeftX ? navigate(lean, 0) : navigate(0, lean);
}

void WidgetWindow::onEnter()
{
    Layer::onEnter();
    // Leaving with cleanup drops the update.
    if (focusNavigation_) scheduleUpdate();
}

void WidgetWindow::update(float)
{
    // focused_ owns a reference, so a widget taken out of the scene can still be asked here before
    // it is let go.
    if (focused_ && (!focused_->isFocusable() || !focused_->isRunning())) focused_ = nullptr;
    // Placed anew at each update, so the frame follows a widget that moves or scrolls and hides
    // when another window gets the keys first.
    placeFocusFrame();
}

bool WidgetWindow::takesKeysFirst() const
{
    const EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    // Windows with navigation off are passed over; the first with it on decides.
    for (Node* node : events->hearingNodes(Event::Type::Keyboard))
        if (auto* window = dynamic_cast<WidgetWindow*>(node); window && window->focusNavigation_) return window == this;
    return false;
}

void WidgetWindow::placeFocusFrame()
{
    // One frame at a time, and only while input is on: the window keys reach.
    if (!focused_ || !Director::getInstance()->getEventDispatcher()->isEnabled() || !takesKeysFirst()) {
        // Only the frame is hidden; the focus stays and the frame returns when the conditions hold
        // again.
        if (focusFrame_) focusFrame_->setVisible(false);
        return;
    }
    if (!focusFrame_) {
        focusFrame_ = Node::create();
        for (int i = 0; i < 4; ++i) {
            RefPtr<LayerColor> line =
                LayerColor::create(Color4B{FOCUS_COLOR.r, FOCUS_COLOR.g, FOCUS_COLOR.b, 255}, 0.f, 0.f);
            focusFrame_->addChild(line.get());
        }
        // The highest z draws the frame over the window's other children.
        addChild(focusFrame_.get(), std::numeric_limits<int>::max());
    }
    // Around the widget's box, in the window's space.
    const AffineTransform toWindow = getWorldToNodeTransform().concat(focused_->getNodeToWorldTransform());
    const Rect box = toWindow.applyToRect(focused_->getFocusBox());
    // The lines lie just outside the box. For a box at (10, 20) of 100 x 50 and a line of 4, the
    // outer rectangle starts at (6, 16) and is 108 x 58; the top line then sits at y 70, the box's
    // upper edge.
    const float t = FOCUS_LINE, x0 = box.getMinX() - t, y0 = box.getMinY() - t;
    const float w = box.size.width + 2.f * t, h = box.size.height + 2.f * t;
    // Bottom, top, left, right, one for each of the four children made above.
    const Rect lines[4] = {Rect(x0, y0, w, t), Rect(x0, y0 + h - t, w, t), Rect(x0, y0, t, h), Rect(x0 + w - t, y0, t, h)};
    const auto& children = focusFrame_->getChildren();
    for (size_t i = 0; i < 4; ++i) {
        children[i]->setPosition(lines[i].origin);
        children[i]->setContentSize(lines[i].size);
    }
    focusFrame_->setVisible(true);
}

} // namespace eng
