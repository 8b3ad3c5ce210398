/*
 * Sets up nodes that cover the visible area and keeps them fitted to it. Initialisation reads the
 * visible size from the Director; a later change arrives through onVisibleSizeChanged, which
 * passes it on to the children too. A coloured layer may have a size of its own instead:
 * fullScreen_ tells the two kinds apart, and draw turns the current content size into one quad.
 */
#include "engine/scene/Scene.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/Director.h"

namespace eng {

namespace {

// Scenes and layers cover the visible area and are placed by their
// bottom-left corner; scale and rotation turn about their centre.
void makeFullScreen(Node& node)
{
    node.setAnchorPoint(Vec2(0.5f, 0.5f));
    node.setIgnoreAnchorPointForPosition(true);
    node.setContentSize(Director::getInstance()->getVisibleSize());
}

} // namespace

RefPtr<Scene> Scene::create()
{
    return createWith<Scene>();
}

bool Scene::init()
{
    if (!Node::init()) return false;
    makeFullScreen(*this);
    return true;
}

void Scene::onVisibleSizeChanged(const Size& visible)
{
    setContentSize(visible);
    Node::onVisibleSizeChanged(visible);
}

RefPtr<Layer> Layer::create()
{
    return createWith<Layer>();
}

bool Layer::init()
{
    if (!Node::init()) return false;
    makeFullScreen(*this);
    return true;
}

void Layer::onVisibleSizeChanged(const Size& visible)
{
    if (fullScreen_) setContentSize(visible);
    Node::onVisibleSizeChanged(visible);
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color)
{
    const Size s = Director::getInstance()->getVisibleSize();
    RefPtr<LayerColor> layer = create(color, s.width, s.height);
    // The sized create called above has just cleared the flag, so it is set again; otherwise the
    // layer would keep its first size after a resize.
    if (layer) layer->fullScreen_ = true;
    return layer;
}

RefPtr<LayerColor> LayerColor::create(const Color4B& color, float width, float height)
{
    RefPtr<LayerColor> layer(new LayerColor());
    if (!layer->initWithColor(color, width, height)) return nullptr;
    layer->fullScreen_ = false;
    return layer;
}

bool LayerColor::init()
{
    const Size s = Director::getInstance()->getVisibleSize();
    return initWithColor(Color4B{0, 0, 0, 0}, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height)
{
    // Qualified because a plain init() would dispatch to LayerColor::init, which calls back here
    // without end. It also sets the visible size as content size, so setContentSize must come
    // later.
    if (!Layer::init()) return false;
    setColor(Color3B{color.r, color.g, color.b});
    setOpacity(color.a);
    setContentSize(Size(width, height));
    return true;
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags)
{
    const float w = contentSize_.width, h = contentSize_.height;
    const Vec2 corners[4] = {{0.f, 0.f}, {w, 0.f}, {0.f, h}, {w, h}};
    // Alpha is not multiplied into the colour, as the blend mode below expects.
    const Color4B color{displayedColor_.r, displayedColor_.g, displayedColor_.b, displayedOpacity_};
    QuadCommand quad;
    for (int i = 0; i < 4; ++i) {
        quad.verts[i].pos = transform.apply(corners[i]);
        quad.verts[i].color = color;
    }
    quad.blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    queue.addQuad(quad);
}

} // namespace eng
