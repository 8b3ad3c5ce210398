/*
 * Moves a panel's kept nodes by the change in visible height since the last layout, so successive
 * changes add up and no original positions are stored.
 */
#include "src/framework/LayerDisplay.h"

#include "engine/scene/Director.h"

LayerDisplay::LayerDisplay()
    : widgetWindow(eng::WidgetWindow::create()), laidOutFor_(eng::Director::getInstance()->getVisibleSize())
{
}

void LayerDisplay::keepTo(Keep keep, eng::Node* node)
{
    // A node added twice is also moved twice.
    kept_.emplace_back(keep, node);
}

void LayerDisplay::onVisibleSizeChanged(const eng::Size& visible)
{
    // The design width always fills the width: only the height changes.
    const float rise = visible.height - laidOutFor_.height;
    // If the height goes from 960 to 1000, `rise` is 40: TOP nodes go up 40, CENTRE nodes 20.
    if (rise != 0.f) {
        laidOutFor_ = visible;
        for (const auto& [keep, node] : kept_)
            node->setPosition(node->getPosition() + eng::Vec2(0.f, keep == Keep::TOP ? rise : rise / 2));
        layout(rise);
    }
    eng::Layer::onVisibleSizeChanged(visible);
}

eng::RefPtr<LayerDisplay> LayerDisplay::create()
{
    eng::RefPtr<LayerDisplay> created(new LayerDisplay());
    return created->init() ? created : nullptr;
}
