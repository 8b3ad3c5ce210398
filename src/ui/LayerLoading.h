#pragma once

#include "engine/input/EventListener.h"
#include "src/framework/LayerDisplay.h"

// Blocks the screen while sign-in runs: every touch, key and controller
// event is taken and goes no further. It draws nothing.
class LayerLoading : public LayerDisplay {
public:
    static eng::RefPtr<LayerLoading> create();
    bool init() override;

    // Leaves at once.
    void onExitTransition() override;

protected:
    LayerLoading() = default;
    ~LayerLoading() override;

    eng::RefPtr<eng::EventListenerTouchOneByOne> touchListener;
    eng::RefPtr<eng::EventListenerKeyboard> keyListener;
    eng::RefPtr<eng::EventListenerController> padListener;
};
