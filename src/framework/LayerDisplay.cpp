/*
 * Builds the layer with its widget window ready before init; create returns null when init fails.
 */
#include "src/framework/LayerDisplay.h"

LayerDisplay::LayerDisplay() : widgetWindow(eng::WidgetWindow::create()) {}

eng::RefPtr<LayerDisplay> LayerDisplay::create()
{
    eng::RefPtr<LayerDisplay> created(new LayerDisplay());
    return created->init() ? created : nullptr;
}
