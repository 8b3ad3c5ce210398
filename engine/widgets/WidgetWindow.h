#pragma once

#include "engine/scene/Scene.h"

namespace eng {

// Root of a panel's widgets: a full-screen layer that receives touches
// (one-by-one, swallowing) and hands each to the topmost widget inside it
// that accepts it. With a touch area set, only touches that begin inside it
// are taken.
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
    bool touchEnabled_ = true;
    bool hasTouchArea_ = false;
    Rect touchArea_;
};

} // namespace eng
