#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "engine/scene/ChildGrid.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng {

class Action;
class RenderQueue;

// A scene-graph node: children ordered by z (stable for equal z), a local
// transform, cascading opacity and colour, actions and scheduled callbacks.
class Node : public Ref {
public:
    static RefPtr<Node> create();
    ~Node() override;
    virtual bool init();

    // --- hierarchy
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeAllChildren();
    void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();  // with cleanup
    void removeFromParentAndCleanup(bool cleanup);
    Node* getParent() const { return parent_; }
    // Children in draw order (z ascending, insertion order for equal z).
    const std::vector<RefPtr<Node>>& getChildren();
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    void reorderChild(Node* child, int localZOrder);
    int getLocalZOrder() const { return localZOrder_; }
    void setLocalZOrder(int z);

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }

    // --- geometry
    const Vec2& getPosition() const { return position_; }
    virtual void setPosition(const Vec2& p)
    {
        position_ = p;
        if (parent_ && parent_->childGrid_ && !gridFiling_.moved && !parent_->childGrid_->keeps(gridFiling_, p))
            parent_->childGrid_->moved(this);
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    virtual void setAnchorPoint(const Vec2& a);
    Vec2 getAnchorPointInPoints() const;
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchor_; }
    void setIgnoreAnchorPointForPosition(bool ignore);
    const Size& getContentSize() const { return contentSize_; }
    virtual void setContentSize(const Size& s);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    virtual void setScale(float s);
    virtual void setScale(float sx, float sy);
    void setScaleX(float sx);
    void setScaleY(float sy);
    // Degrees, clockwise positive.
    float getRotation() const { return rotation_; }
    virtual void setRotation(float degrees);
    bool isVisible() const { return visible_; }
    virtual void setVisible(bool v) { visible_ = v; }

    // --- opacity and colour, cascading to children when enabled
    uint8_t getOpacity() const { return opacity_; }
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    virtual void setOpacity(uint8_t o);
    const Color3B& getColor() const { return color_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void setColor(const Color3B& c);
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setCascadeOpacityEnabled(bool e);
    bool isCascadeColorEnabled() const { return cascadeColor_; }
    void setCascadeColorEnabled(bool e);
    virtual void updateDisplayedOpacity(uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);

    // --- transforms
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // The visible area has changed size (the window was resized): passed on
    // to the children, in and out of the scene alike.
    virtual void onVisibleSizeChanged(const Size& visible);

    // --- life in the running scene graph
    // onEnter runs when the node joins the running scene (its children after
    // it), then onEnterTransitionDidFinish; onExit when it leaves. A node
    // outside the running scene keeps its actions, scheduled callbacks and
    // touch listeners paused.
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    // Runs at the end of every onEnter, when the node and its children run.
    void setOnEnterCallback(std::function<void()> cb) { onEnterCallback_ = std::move(cb); }
    // Runs whenever the node leaves the running scene graph.
    void setOnExitCallback(std::function<void()> cb) { onExitCallback_ = std::move(cb); }
    bool hasOnExitCallback() const { return bool(onExitCallback_); }
    bool isRunning() const { return running_; }
    // Stops actions and scheduled callbacks of this node and its children.
    virtual void cleanup();

    // --- actions (seconds of the action clock)
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- scheduling
    virtual void update(float dt) {}
    void scheduleUpdate();
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // Interval callback under a key; interval 0 means every frame.
    void schedule(std::function<void(float)> cb, float interval, const std::string& key);
    void schedule(std::function<void(float)> cb, float interval, unsigned repeat, float delay, const std::string& key);
    void scheduleOnce(std::function<void(float)> cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();
    // Pauses and resumes this node's actions, scheduled callbacks and event
    // listeners (not its children's).
    void pause();
    void resume();

    // --- drawing
    // Draws the visible subtree: children with negative z, then the node,
    // then the other children, each with its world transform.
    virtual void visit(RenderQueue& queue, const AffineTransform& parentTransform, uint32_t parentFlags);
    virtual void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags) {}
    // True when all that draw would add lies outside the queue's cull
    // rectangle: a node without children is then passed over. Nodes that
    // can't tell answer false.
    virtual bool isOffScreen(const RenderQueue& queue, const AffineTransform& transform) { return false; }
    // True when all that draw adds lies inside the content box.
    virtual bool drawsWithinContentBox() const { return false; }
    // Files the children by square cells of `cellSize` points, so that a
    // culled walk visits only those whose drawing may reach the visible
    // area: see ChildGrid for which children qualify within `reach` points.
    void fileChildrenByCell(float cellSize, float reach);
    // Back to the walk of every child.
    void unfileChildren() { childGrid_.reset(); }

protected:
    Node();
    void sortChildrenIfNeeded();
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void updateCascadeOpacity();
    void updateCascadeColor();
    // Tells the parent's child grid that the drawn extent may have changed.
    void extentChanged()
    {
        if (parent_ && parent_->childGrid_) parent_->childGrid_->resized(this);
    }
    // Draws the children with z below 0, then this node, then the others.
    template <class Children>
    void visitChildren(const Children& children, RenderQueue& queue, const AffineTransform& world, uint32_t flags);
    // The drawing order of siblings: z, then arrival.
    static bool drawsBefore(const Node& a, const Node& b)
    {
        return a.localZOrder_ != b.localZOrder_ ? a.localZOrder_ < b.localZOrder_
                                                : a.orderOfArrival_ < b.orderOfArrival_;
    }

    friend class ChildGrid;
    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    bool childrenDirty_ = false;
    int localZOrder_ = 0;
    unsigned orderOfArrival_ = 0;
    int tag_ = -1;
    std::string name_;

    Vec2 position_;
    ChildGrid::Filing gridFiling_;  // in the parent's grid, read with the position on every move
    Vec2 anchorPoint_;
    bool ignoreAnchor_ = false;
    Size contentSize_;
    float scaleX_ = 1.f;
    float scaleY_ = 1.f;
    float rotation_ = 0.f;
    bool visible_ = true;

    uint8_t opacity_ = 255;
    uint8_t displayedOpacity_ = 255;
    Color3B color_;
    Color3B displayedColor_;
    bool cascadeOpacity_ = false;
    bool cascadeColor_ = false;

    bool running_ = false;
    bool transitionFinished_ = false;
    std::function<void()> onEnterCallback_;
    std::function<void()> onExitCallback_;

    std::unique_ptr<ChildGrid> childGrid_;
};

} // namespace eng
