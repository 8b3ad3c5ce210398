#pragma once

#include "engine/input/EventListener.h"
#include "engine/render/Label.h"
#include "src/framework/LayerDisplay.h"

// Blocks the screen while sign-in runs: every touch, key and controller
// event is taken and goes no further. A line at the bottom says that the
// game is signing in.
class LayerLoading : public LayerDisplay {
public:
    static constexpr const char* MESSAGE = "Signing in...";
    static constexpr float MESSAGE_SIZE = 26.f;
    // Below the menu's play button.
    static constexpr float MESSAGE_Y = 30.f;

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
    eng::RefPtr<eng::Label> message;
};
