#pragma once

#include "engine/base/Types.h"
#include "engine/scene/Sprite.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/ImageView.h"

#include <string>

class LayerDisplay;

// What the popups over a level share: their font, colour and buttons.
struct PopupLook {
    static const char* const FONT;
    static const eng::Color4B TEXT_COLOR;
    static const char* const BUTTON;
    static constexpr float BUTTON_TEXT_SIZE = 36.f;
    // The design width's centre, where the buttons are centred.
    static constexpr float CENTRE_X = 568.f;

    // The popup's panel picture centred on the visible area (and kept there),
    // as its background; null when the picture can't be loaded.
    static eng::ImageView* addPanel(LayerDisplay& popup, const std::string& picture);
    // Puts the popup's widget window into its panel so that the window's
    // origin lies on the design screen's (1136 x 640, centred on the visible
    // area): buttons are placed in those points, stay on the panel at any
    // height and scale with it.
    static void placeWidgetWindow(LayerDisplay& popup);
    // A button with `caption`, its bottom-left corner at (centred, y) on the
    // screen, in the popup's widget window; null when its picture or font
    // can't be loaded.
    static eng::Button* addButton(LayerDisplay& popup, const std::string& caption, float y);
    // A picture centred on `centre` in `parent`; null when it can't be loaded.
    static eng::RefPtr<eng::Sprite> addSprite(eng::Node* parent, const std::string& file, const eng::Vec2& centre);
};
