#pragma once

#include "engine/scene/Node.h"

namespace eng {

// The root of a screen's node tree. Its content size is the visible size;
// like layers it is placed by its bottom-left corner (anchor ignored for
// position) and scales and turns about its centre.
class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    // Takes the new visible size, then passes it on.
    void onVisibleSizeChanged(const Size& visible) override;
};

// A full-screen container node; it keeps to the visible size as it changes.
class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
    void onVisibleSizeChanged(const Size& visible) override;

protected:
    // False for a layer of a size of its own.
    bool fullScreen_ = true;
};

// A layer filled with one colour: draws one untextured quad in its colour
// and opacity as displayed (straight alpha, not premultiplied).
class LayerColor : public Layer {
public:
    static RefPtr<LayerColor> create(const Color4B& color);
    static RefPtr<LayerColor> create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    void draw(RenderQueue& queue, const AffineTransform& transform, uint32_t flags) override;
};

} // namespace eng
