#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"
#include "src/framework/LayerIds.h"

#include <functional>

namespace eng {
class Node;
}

// What the start scene's screens share: the one input switch, showing and
// hiding panels by id, and placing things on the visible area.
struct FrontEnd {
    static constexpr const char* BUTTON_SOUND = "Sound/Effect/btn_1.mp3";
    static constexpr const char* MAIN_MUSIC = "Sound/BackgroundMusic/bgm_main.mp3";
    static constexpr const char* BACK_BUTTON = "GUI/StartGame/btn_back.png";
    // Where the back buttons (and the high-score button) have their
    // bottom-left corner: this far from the visible area's top-left corner.
    static constexpr eng::Vec2 CORNER_OFFSET{40.f, -100.f};

    // All touch, key and controller input on or off.
    static void setInput(bool on);
    static void playEffect(const char* file);

    // The panel `id` of the scene on screen, shown with a boxed `sender`
    // (0: none), or hidden.
    static bool show(LAYER_ID id, int sender = 0);
    static bool hide(LAYER_ID id);
    // `step` runs once, the next time `node` leaves the scene.
    static void onceOnExit(eng::Node* node, std::function<void()> step);

    static eng::Vec2 visibleCentre();
    static eng::Vec2 visibleTopLeft();
    // A background picture drawn for 640 points of height: centred on the
    // visible area and scaled to its height.
    static void coverVisibleArea(eng::Node* picture);
    // Moves `node` so that its bottom-left corner (at scale 1) lies on `corner`.
    static void placeByCorner(eng::Node* node, const eng::Vec2& corner);
    // The start scene's fading veil to `opacity` in `seconds`.
    static void fadeBackground(float seconds, uint8_t opacity);
};
