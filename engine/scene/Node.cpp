/*
 * Implements the scene tree: parents own their children, children point back with a plain pointer,
 * and enter, exit, cleanup, opacity, colour and drawing all pass from a node down to its children.
 * Actions, timers and event listeners live in the managers held by the Director, filed under the
 * node; entering resumes them, leaving pauses them, and the destructor removes them. Changes to
 * children only mark the list unsorted, and it is sorted when next drawn or asked for. An optional
 * ChildGrid mirrors the child list, so each insertion and removal must reach both.
 */
#include "engine/scene/Node.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scheduler.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

namespace {

// One counter serves all nodes, so no two insertions share a number until it wraps. It settles the
// order among siblings of equal z, which std::sort alone would not preserve.
unsigned nextArrival()
{
    static unsigned arrival = 0;
    return ++arrival;
}

Scheduler& scheduler()
{
    return *Director::getInstance()->getScheduler();
}

ActionManager& actions()
{
    return *Director::getInstance()->getActionManager();
}

EventDispatcher& events()
{
    return *Director::getInstance()->getEventDispatcher();
}

} // namespace

// Child lists are walked as copies (std::vector(children_)) wherever callbacks
// run, since a callback may add or remove children.

Node::Node() = default;

Node::~Node()
{
    // A child may outlive its parent through references held elsewhere, and must not keep a
    // pointer to it.
    for (auto& child : children_) child->parent_ = nullptr;
    actions().removeAllActionsFromTarget(this);
    // A node can be paused with nothing scheduled. Resuming after each removal lifts that pause,
    // so that a later node at the same address does not start out paused.
    actions().resumeTarget(this);
    scheduler().unscheduleAllForTarget(this);
    scheduler().resumeTarget(this);
    events().removeEventListenersForTarget(this);
    events().resumeEventListenersForTarget(this);
}

RefPtr<Node> Node::create()
{
    RefPtr<Node> node(new Node());
    if (!node->init()) return nullptr;
    return node;
}

bool Node::init()
{
    return true;
}

// --- hierarchy

void Node::insertChild(Node* child, int localZOrder)
{
    if (!child || child == this) return;
    if (child->parent_) {
        logError("addChild: the node already has a parent");
        return;
    }
    child->parent_ = this;
    child->localZOrder_ = localZOrder;
    // Set before the child is filed or sorted, since z and arrival decide its place among its
    // siblings.
    child->orderOfArrival_ = nextArrival();
    children_.emplace_back(child);
    childrenDirty_ = true;
    if (childGrid_) childGrid_->add(child);
    // Gaining a first child matters to this node's own place in its parent's grid, where only
    // childless nodes qualify for a cell.
    if (children_.size() == 1) extentChanged();
    child->updateCascadeOpacity();
    child->updateCascadeColor();
    // A child added to a running node enters at once. The second callback follows only if this
    // node has already had its own; otherwise the child receives it along with the parent.
    if (running_) {
        child->onEnter();
        if (transitionFinished_ && child->parent_ == this) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child)
{
    if (child) insertChild(child, child->localZOrder_);
}

void Node::addChild(Node* child, int localZOrder)
{
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (!child) return;
    // Set before insertion so that the child's onEnter already sees its tag.
    child->tag_ = tag;
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child) return;
    child->name_ = name;
    insertChild(child, localZOrder);
}

void Node::detachChild(Node* child, bool cleanup)
{
    // children_ may hold the last reference, and the child is still used after being erased from
    // it.
    RefPtr<Node> keep(child);
    // The child exits and is cleaned up while parent_ is still set, so its callbacks can reach the
    // parent and siblings.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    // The exit callbacks may have moved it already.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    // The grid holds plain pointers, so the child leaves it before the owning reference is
    // dropped.
    if (childGrid_) childGrid_->remove(child);
    child->parent_ = nullptr;
    children_.erase(it);
    if (children_.empty()) extentChanged();
    // Without a parent the child inherits nothing, so its displayed opacity and colour return to
    // its own values.
    child->updateCascadeOpacity();
    child->updateCascadeColor();
}

void Node::removeChild(Node* child, bool cleanup)
{
    // Null and the children of other nodes are ignored, which lets removeChildByTag pass on a
    // failed lookup.
    if (child && child->parent_ == this) detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Removing one child may run callbacks that remove or move others, hence the copy and the
    // check of the parent.
    for (auto& child : std::vector(children_))
        if (child->parent_ == this) detachChild(child.get(), cleanup);
}

void Node::removeFromParent()
{
    removeFromParentAndCleanup(true);
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    // The parent may hold the last reference, so this node can be gone when the call returns.
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::sortChildrenIfNeeded()
{
    if (!childrenDirty_) return;
    std::sort(children_.begin(), children_.end(),
              [](const RefPtr<Node>& a, const RefPtr<Node>& b) { return drawsBefore(*a, *b); });
    childrenDirty_ = false;
}

const std::vector<RefPtr<Node>>& Node::getChildren()
{
    // Sorting here means the caller sees drawing order. The reference is to the live list, so take
    // a copy before adding or removing children while walking it.
    sortChildrenIfNeeded();
    return children_;
}

Node* Node::getChildByTag(int tag) const
{
    // Looks at direct children only and returns the first match in the list's present order, which
    // may not be sorted yet.
    for (const auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    for (const auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

void Node::reorderChild(Node* child, int localZOrder)
{
    if (!child || child->parent_ != this) return;
    child->localZOrder_ = localZOrder;
    // A fresh number puts the child after siblings of the same z even when z is unchanged: with A
    // and B at 0 and arrivals 1 and 2, reordering A to 0 gives it 3 and draws it over B.
    child->orderOfArrival_ = nextArrival();
    childrenDirty_ = true;
}

void Node::setLocalZOrder(int z)
{
    // Goes through the parent, whose child list has to be marked for sorting.
    if (parent_)
        parent_->reorderChild(this, z);
    else
        localZOrder_ = z;
}

// --- geometry

void Node::setAnchorPoint(const Vec2& a)
{
    anchorPoint_ = a;
    // The anchor decides how far the box reaches from the position, which is what the parent's
    // grid measures.
    extentChanged();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    ignoreAnchor_ = ignore;
    extentChanged();
}

void Node::setContentSize(const Size& s)
{
    if (s == contentSize_) return;
    contentSize_ = s;
    extentChanged();
}

void Node::setScale(float s)
{
    scaleX_ = scaleY_ = s;
    extentChanged();
}

void Node::setScale(float sx, float sy)
{
    scaleX_ = sx;
    scaleY_ = sy;
    extentChanged();
}

void Node::setScaleX(float sx)
{
    setScale(sx, scaleY_);
}

void Node::setScaleY(float sy)
{
    setScale(scaleX_, sy);
}

void Node::setRotation(float degrees)
{
    // No extentChanged here: turning about the anchor keeps every distance from it, so a filing in
    // the parent's grid stays valid.
    rotation_ = degrees;
}

// --- opacity and colour

void Node::setOpacity(uint8_t o)
{
    opacity_ = o;
    updateCascadeOpacity();
}

void Node::updateCascadeOpacity()
{
    // A node whose parent does not cascade is treated as if under a fully opaque one.
    const bool inherit = parent_ && parent_->cascadeOpacity_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity)
{
    // An opacity of 128 under a parent showing 128 gives 16384 / 255 = 64, rounded down. A parent
    // at 255 leaves the value unchanged.
    displayedOpacity_ = uint8_t(unsigned(opacity_) * parentOpacity / 255u);
    // Children of a node that does not cascade never took its opacity, so the walk can stop here.
    if (!cascadeOpacity_) return;
    for (auto& c : children_) c->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool e)
{
    if (cascadeOpacity_ == e) return;
    cascadeOpacity_ = e;
    if (e) {
        updateCascadeOpacity();
    } else {
        // The children hold values scaled by this node, so switching off has to recompute them as
        // if under an opaque parent.
        for (auto& c : children_) c->updateDisplayedOpacity(255);
    }
}

void Node::setColor(const Color3B& c)
{
    color_ = c;
    updateCascadeColor();
}

void Node::updateCascadeColor()
{
    const bool inherit = parent_ && parent_->cascadeColor_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::WHITE);
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel is multiplied as opacity is, with white as the neutral parent: 200 under 128
    // gives 25600 / 255 = 100.
    displayedColor_ = {uint8_t(unsigned(color_.r) * parentColor.r / 255u),
                       uint8_t(unsigned(color_.g) * parentColor.g / 255u),
                       uint8_t(unsigned(color_.b) * parentColor.b / 255u)};
    if (!cascadeColor_) return;
    for (auto& c : children_) c->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool e)
{
    if (cascadeColor_ == e) return;
    cascadeColor_ = e;
    if (e) {
        updateCascadeColor();
    } else {
        for (auto& c : children_) c->updateDisplayedColor(Color3B::WHITE);
    }
}

// --- transforms

AffineTransform Node::getNodeToParentTransform() const
{
    // Clockwise rotation in a y-up space, then scale, about the anchor point.
    const float rad = rotation_ * std::numbers::pi_v<float> / 180.f;
    // Without rotation the matrix gets exact ones and zeros and skips the trigonometry. At 90
    // degrees cs is 0 and sn is 1, so the x axis turns to point down.
    const float cs = rotation_ == 0.f ? 1.f : std::cos(rad);
    const float sn = rotation_ == 0.f ? 0.f : std::sin(rad);
    AffineTransform t{cs * scaleX_, -sn * scaleX_, sn * scaleY_, cs * scaleY_, 0.f, 0.f};
    const Vec2 anchor = getAnchorPointInPoints();
    // When the anchor is ignored for placement, the position names the unscaled box's bottom-left
    // corner, so the anchor is added; scale and rotation still act about the anchor.
    const Vec2 placed = ignoreAnchor_ ? position_ + anchor : position_;
    // Chosen so that the anchor lands on `placed`. A 40x20 node anchored at its centre, at (100,
    // 100) with scale 2, gets tx = 100 - 2 * 20 = 60 and ty = 100 - 2 * 10 = 80.
    t.tx = placed.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = placed.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor goes on the left, so the node's own transform applies first and the root's
    // last. Nothing is cached: the cost grows with the depth.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const
{
    return getNodeToWorldTransform().inverse();
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const
{
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const
{
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's space and covers this node's content size alone, not its
    // children.
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), contentSize_));
}

// --- life in the running scene graph

void Node::onVisibleSizeChanged(const Size& visible)
{
    // A child may rearrange its siblings.
    const std::vector<RefPtr<Node>> children = getChildren();
    for (const RefPtr<Node>& child : children) child->onVisibleSizeChanged(visible);
}

void Node::onEnter()
{
    // Set before the children enter, so a child added by one of their callbacks enters through
    // insertChild; the running_ check below keeps a child from entering twice.
    running_ = true;
    transitionFinished_ = false;
    resume();
    for (auto& child : std::vector(children_))
        if (child->parent_ == this && !child->running_) child->onEnter();
    if (onEnterCallback_) {
        // Called through a copy, because the callback may replace or clear onEnterCallback_ while
        // it runs.
        auto cb = onEnterCallback_;
        cb();
    }
}

void Node::onEnterTransitionDidFinish()
{
    transitionFinished_ = true;
    for (auto& child : std::vector(children_))
        if (child->parent_ == this && child->running_) child->onEnterTransitionDidFinish();
}

void Node::onExit()
{
    // Actions and timers are only paused here and go on at the next onEnter; cleanup is what
    // discards them.
    pause();
    running_ = false;
    transitionFinished_ = false;
    for (auto& child : std::vector(children_))
        if (child->parent_ == this && child->running_) child->onExit();
    if (onExitCallback_) {
        auto cb = onExitCallback_;
        cb();
    }
}

void Node::cleanup()
{
    // Unlike the enter and exit walks, this reaches every child whether running or not. Event
    // listeners are left in place until the destructor.
    stopAllActions();
    unscheduleAllCallbacks();
    for (auto& child : std::vector(children_)) child->cleanup();
}

// --- actions

Action* Node::runAction(Action* action)
{
    // On a node that is not running the action is added paused, and the resume in onEnter sets it
    // going.
    actions().addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action)
{
    actions().removeAction(action);
}

void Node::stopActionByTag(int tag)
{
    actions().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag)
{
    actions().removeAllActionsByTag(tag, this);
}

void Node::stopAllActions()
{
    actions().removeAllActionsFromTarget(this);
}

Action* Node::getActionByTag(int tag) const
{
    return actions().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const
{
    return actions().getNumberOfRunningActionsInTarget(this);
}

// --- scheduling

void Node::scheduleUpdate()
{
    scheduleUpdateWithPriority(0);
}

void Node::scheduleUpdateWithPriority(int priority)
{
    // Paused before anything is scheduled, so that no update arrives until the node enters.
    if (!running_) scheduler().pauseTarget(this);
    // The lambda holds a plain `this`, which is why the destructor must unschedule everything for
    // the node.
    scheduler().scheduleUpdate(this, priority, [this](float dt) { update(dt); });
}

void Node::unscheduleUpdate()
{
    scheduler().unscheduleUpdate(this);
}

void Node::schedule(std::function<void(float)> cb, float interval, const std::string& key)
{
    schedule(std::move(cb), interval, Scheduler::REPEAT_FOREVER, 0.f, key);
}

void Node::schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay, const std::string& key)
{
    if (!running_) scheduler().pauseTarget(this);
    scheduler().schedule(std::move(cb), this, interval, repeat, delay, key);
}

void Node::scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key)
{
    // No repeats after the first call, which comes once the delay has passed.
    schedule(std::move(cb), 0.f, 0, delay, key);
}

void Node::unschedule(const std::string& key)
{
    scheduler().unschedule(key, this);
}

bool Node::isScheduled(const std::string& key) const
{
    return scheduler().isScheduled(key, this);
}

void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::pause()
{
    // Affects this node alone; onExit reaches the children by calling theirs.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    events().pauseEventListenersForTarget(this);
}

void Node::resume()
{
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    events().resumeEventListenersForTarget(this);
}

// --- drawing

void Node::visit(RenderQueue& queue, const AffineTransform& parentTransform, uint32_t parentFlags)
{
    // An invisible node hides its whole subtree, since its children are reached only from here.
    if (!visible_) return;
    const AffineTransform world = parentTransform.concat(getNodeToParentTransform());
    // Only a childless node may be skipped, as children can lie outside their parent's box.
    if (children_.empty() && isOffScreen(queue, world)) return;
    sortChildrenIfNeeded();
    // The cull rectangle is brought into this node's space, where the grid files positions. That
    // needs an inverse, which a zero determinant, as from a zero scale, does not have.
    if (const Rect* cull = queue.getCullRect(); childGrid_ && cull && world.a * world.d - world.b * world.c != 0.f) {
        const Rect area = world.inverse().applyToRect(*cull);
        // A tiny scale can blow the area up beyond finite numbers; then every child is visited, as
        // without a grid.
        if (std::isfinite(area.size.width) && std::isfinite(area.size.height)) {
            visitChildren(childGrid_->childrenNear(area), queue, world, parentFlags);
            return;
        }
    }
    visitChildren(children_, queue, world, parentFlags);
}

// A template because the children come either as owning references from children_ or as plain
// pointers from the grid. Both lists must be sorted by z: for z of -1, 0 and 2, the first is
// drawn, then this node, then the other two on top.
template <class Children>
void Node::visitChildren(const Children& children, RenderQueue& queue, const AffineTransform& world, uint32_t flags)
{
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder_ < 0; ++i) children[i]->visit(queue, world, flags);
    draw(queue, world, flags);
    for (; i < children.size(); ++i) children[i]->visit(queue, world, flags);
}

void Node::fileChildrenByCell(float cellSize, float reach)
{
    // Replaces an earlier grid and files the present children anew; insertChild and detachChild
    // keep it up to date from then on.
    childGrid_ = std::make_unique<ChildGrid>(cellSize, reach);
    for (const RefPtr<Node>& child : children_) childGrid_->add(child.get());
}

} // namespace eng
