#pragma once

#include "engine/scene/Scene.h"

#include <map>

namespace eng {

class EventListenerTouchOneByOne;
class Touch;
class Widget;

// Root of a panel's widgets: a full-screen layer that receives touches
// (one-by-one, swallowing) and hands each to the topmost widget inside it
// that accepts it. With a touch area set, only touches that begin inside it
// are taken. A touch no widget takes is left to the listeners below.
class WidgetWindow : public Layer {
public:
    static RefPtr<WidgetWindow> create();
    bool init() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchArea(const Rect& area);  // in world space
    void clearTouchArea();

protected:
    WidgetWindow() = default;
    ~WidgetWindow() override;
    bool touchBegan(Touch* touch);
    Widget* touchedWidget(int touchId) const;
    // Widgets below this window, topmost first.
    std::vector<Widget*> widgetsTopmostFirst();

    bool touchEnabled_ = true;
    bool hasTouchArea_ = false;
    Rect touchArea_;
    RefPtr<EventListenerTouchOneByOne> listener_;
    std::map<int, RefPtr<Widget>> touched_;  // by touch id
};

} // namespace eng
