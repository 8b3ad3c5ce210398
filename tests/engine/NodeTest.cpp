/*
 * Checks how scene nodes order their children, pass on opacity and colour, convert coordinates,
 * draw and enter or leave a running scene. Each test sets up a headless runner first and then
 * builds a small tree by hand. Drawing is tested by calling visit() with a local render queue, so
 * no frame has to be shown. Only the enter and exit test hands a scene to the director, because
 * nodes run just while their scene does.
 */
#include "engine/platform/HeadlessRunner.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace eng;

namespace {

// Compares with a small tolerance, since rotation brings rounding errors.
void expectNear(const Vec2& actual, const Vec2& expected)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// Records the order in which nodes are drawn.
class Marker : public Node {
public:
    // The log is held by reference and shared by all markers of a test, so it must outlive them.
    Marker(std::vector<std::string>& log, std::string name) : log_(log), name_(std::move(name)) {}
    // Queues nothing; being called at all is what gets recorded.
    void draw(RenderQueue&, const AffineTransform&, uint32_t) override { log_.push_back(name_); }

private:
    std::vector<std::string>& log_;
    std::string name_;
};

std::vector<std::string> names(Node& parent)
{
    std::vector<std::string> out;
    for (const auto& c : parent.getChildren()) out.push_back(c->getName());
    return out;
}

TEST(Node, ChildrenOrderByZAndStayInArrivalOrderForEqualZ)
{
    HeadlessRunner runner;
    auto parent = Node::create();
    // "gui", "a" and "b" share z 2 but don't arrive together, so they must come out side by side
    // in the order they were added, between "game" at 1 and "effect" at 3.
    for (auto [name, z] : std::vector<std::pair<const char*, int>>{{"base", 0}, {"game", 1}, {"effect", 3}, {"popup", 4},
                                                                    {"gui", 2}, {"loading", 5}, {"a", 2}, {"b", 2}})
        parent->addChild(Node::create().get(), z, name);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"base", "game", "gui", "a", "b", "effect", "popup", "loading"}));

    // Reordering to the same z puts a node after its equals.
    parent->getChildByName("gui")->setLocalZOrder(2);
    EXPECT_EQ(names(*parent), (std::vector<std::string>{"base", "game", "a", "b", "gui", "effect", "popup", "loading"}));
}

TEST(Node, VisitDrawsNegativeZFirstAndSkipsHiddenSubtrees)
{
    HeadlessRunner runner;
    std::vector<std::string> log;
    auto root = makeRef<Marker>(log, "root");
    auto under = makeRef<Marker>(log, "under");
    auto over = makeRef<Marker>(log, "over");
    auto hidden = makeRef<Marker>(log, "hidden");
    auto hiddenChild = makeRef<Marker>(log, "hiddenChild");
    // Added out of drawing order, so arrival alone can't give the expected result.
    root->addChild(over.get(), 1);
    root->addChild(under.get(), -1);
    root->addChild(hidden.get(), 0);
    hidden->addChild(hiddenChild.get());
    hidden->setVisible(false);
    RenderQueue queue;
    root->visit(queue, AffineTransform::identity(), 0);
    // A node draws after its children of negative z and before the others. "hiddenChild" is itself
    // visible but is cut off with its parent.
    EXPECT_EQ(log, (std::vector<std::string>{"under", "root", "over"}));
}

TEST(Node, OpacityAndColourCascadeWhenEnabled)
{
    HeadlessRunner runner;
    auto parent = Node::create();
    auto child = Node::create();
    auto grandChild = Node::create();
    parent->addChild(child.get());
    child->addChild(grandChild.get());
    child->setOpacity(128);
    parent->setOpacity(102);
    EXPECT_EQ(child->getDisplayedOpacity(), 128);  // no cascade yet

    parent->setCascadeOpacityEnabled(true);
    // 128 * 102 / 255 is 51.2, and integer division makes it 51.
    EXPECT_EQ(child->getDisplayedOpacity(), 128 * 102 / 255);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 255);  // the child does not cascade
    child->setCascadeOpacityEnabled(true);
    // The grandchild's own opacity is 255, so it shows exactly its parent's displayed value.
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 128 * 102 / 255);
    parent->setOpacity(0);
    EXPECT_EQ(grandChild->getDisplayedOpacity(), 0);
    // Cascading changes the displayed value only; the node's own setting stays.
    EXPECT_EQ(child->getOpacity(), 128);

    // A child added later inherits; a removed one gets its own back.
    auto late = Node::create();
    parent->setOpacity(51);
    parent->addChild(late.get());
    EXPECT_EQ(late->getDisplayedOpacity(), 51);
    late->removeFromParent();
    EXPECT_EQ(late->getDisplayedOpacity(), 255);

    parent->setCascadeColorEnabled(true);
    parent->setColor(Color3B{255, 0, 128});
    child->setColor(Color3B{128, 255, 255});
    // Each channel is multiplied by itself: red 128 * 255 / 255 = 128, green 255 * 0 / 255 = 0,
    // blue 255 * 128 / 255 = 128.
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{128, 0, 128}));
    parent->setCascadeOpacityEnabled(false);
    // The parent's opacity is still 51, but with the cascade off the child shows its own again.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
}

TEST(Node, ConvertsBetweenNodeAndWorldSpace)
{
    HeadlessRunner runner;
    struct Case {
        const char* name;
        Vec2 position;
        Vec2 anchor;
        // When set, the position places the node's lower left corner instead of its anchor point.
        bool ignoreAnchor;
        float scaleX, scaleY, rotation;
        // One point in both spaces, so each case is checked in both directions.
        Vec2 local, world;
    };
    // Content 100 x 50 under a parent at (10, 20).
    const Case cases[] = {
        {"plain", {5, 5}, {0, 0}, false, 1, 1, 0, {0, 0}, {15, 25}},
        {"anchor at centre", {100, 100}, {0.5f, 0.5f}, false, 1, 1, 0, {50, 25}, {110, 120}},
        {"anchor ignored", {100, 100}, {0.5f, 0.5f}, true, 1, 1, 0, {0, 0}, {110, 120}},
        {"scaled about the anchor", {100, 100}, {0.5f, 0.5f}, false, 2, 3, 0, {100, 50}, {210, 195}},
        {"mirrored", {100, 100}, {0.5f, 0.5f}, false, -1, 1, 0, {100, 25}, {60, 120}},
        {"turned 90 clockwise", {100, 100}, {0, 0}, false, 1, 1, 90, {10, 0}, {110, 110}},
        {"turned and scaled", {100, 100}, {0.5f, 0.5f}, false, 2, 2, 90, {100, 25}, {110, 20}},
    };
    // A point is taken relative to the anchor, scaled, turned, then moved by the node's and the
    // parent's positions. In "scaled about the anchor", (100, 50) lies (50, 25) from the anchor,
    // becomes (100, 75), and ends at (210, 195). In "turned and scaled", (50, 0) becomes (100, 0),
    // turns clockwise to (0, -100), and ends at (110, 20).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto parent = Node::create();
        parent->setPosition(10.f, 20.f);
        auto node = Node::create();
        node->setContentSize(Size(100.f, 50.f));
        node->setPosition(c.position);
        node->setAnchorPoint(c.anchor);
        node->setIgnoreAnchorPointForPosition(c.ignoreAnchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        parent->addChild(node.get());
        expectNear(node->convertToWorldSpace(c.local), c.world);
        expectNear(node->convertToNodeSpace(c.world), c.local);
    }
}

TEST(Node, BoundingBoxIsInTheParentSpace)
{
    HeadlessRunner runner;
    auto node = Node::create();
    node->setContentSize(Size(40.f, 20.f));
    node->setAnchorPoint(Vec2(0.5f, 0.f));
    node->setPosition(100.f, 10.f);
    node->setScale(1.5f);
    const Rect box = node->getBoundingBox();
    // The scaled width is 60, half of it on each side of x = 100. The anchor is at the bottom, so
    // the height of 30 goes up from y = 10.
    EXPECT_FLOAT_EQ(box.getMinX(), 70.f);
    EXPECT_FLOAT_EQ(box.getMaxX(), 130.f);
    EXPECT_FLOAT_EQ(box.getMinY(), 10.f);
    EXPECT_FLOAT_EQ(box.getMaxY(), 40.f);
}

TEST(Node, LayerColorQueuesOneQuadInItsDisplayedColour)
{
    HeadlessRunner runner;
    auto scene = Scene::create();
    auto layer = LayerColor::create(Color4B{0, 0, 0, 100}, 200.f, 100.f);
    layer->setPosition(10.f, 20.f);
    // Without the cascade the scene's opacity would not reach the layer, and the quad would keep
    // its alpha of 100.
    scene->setCascadeOpacityEnabled(true);
    scene->setOpacity(51);
    scene->addChild(layer.get());
    RenderQueue queue;
    scene->visit(queue, AffineTransform::identity(), 0);
    ASSERT_EQ(queue.quads().size(), 1u);
    const QuadCommand& q = queue.quads()[0];
    // A plain colour quad carries no texture.
    EXPECT_EQ(q.texture, nullptr);
    EXPECT_EQ(q.verts[0].pos, Vec2(10.f, 20.f));
    // The corner opposite the first one: (10 + 200, 20 + 100).
    EXPECT_EQ(q.verts[3].pos, Vec2(210.f, 120.f));
    // The layer's alpha of 100 is scaled by the scene's 51: 100 * 51 / 255 = 20.
    EXPECT_EQ(q.verts[2].color, (Color4B{0, 0, 0, 20}));
    queue.clear();
    EXPECT_TRUE(queue.quads().empty());
}

TEST(Node, EnterAndExitReachTheWholeSubtree)
{
    HeadlessRunner runner;
    std::vector<std::string> log;
    auto scene = Scene::create();
    auto layer = Layer::create();
    auto leaf = Node::create();
    layer->addChild(leaf.get());
    leaf->setOnEnterCallback([&] { log.push_back("leaf enter"); });
    leaf->setOnExitCallback([&] { log.push_back("leaf exit"); });
    layer->setOnEnterCallback([&] { log.push_back("layer enter"); });
    Director::getInstance()->runWithScene(scene.get());
    // The scene must be running before the layer is added, so that adding it makes the subtree
    // enter at once.
    runner.step();
    scene->addChild(layer.get());
    EXPECT_TRUE(leaf->isRunning());
    layer->removeFromParent();
    EXPECT_FALSE(leaf->isRunning());
    // Children enter before their parent. The layer has no exit callback, so only the leaf's exit
    // is logged.
    EXPECT_EQ(log, (std::vector<std::string>{"leaf enter", "layer enter", "leaf exit"}));
}

} // namespace
