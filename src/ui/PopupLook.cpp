/*
 * Gives the popups a common panel, button style and coordinate system. The order of calls matters:
 * addPanel() stores the panel as the popup's background, placeWidgetWindow() hangs the widget
 * window on that panel, and addButton() places buttons in that window. The helpers that make a
 * widget return null, with nothing attached, when it can't be created.
 */
#include "src/ui/PopupLook.h"

#include "engine/scene/Director.h"
#include "src/framework/LayerDisplay.h"

const char* const PopupLook::FONT = "fonts/GROBOLD.ttf";
const eng::Color4B PopupLook::TEXT_COLOR{53, 30, 95, 255};
const char* const PopupLook::BUTTON = "GUI/btn.png";

namespace {

eng::Vec2 visibleCentre()
{
    eng::Director* director = eng::Director::getInstance();
    const eng::Size visible = director->getVisibleSize();
    return director->getVisibleOrigin() + eng::Vec2(visible.width / 2, visible.height / 2);
}

} // namespace

eng::ImageView* PopupLook::addPanel(LayerDisplay& popup, const std::string& picture)
{
    eng::RefPtr<eng::ImageView> panel = eng::ImageView::create(picture);
    if (!panel) return nullptr;
    panel->setPosition(visibleCentre());
    popup.addChild(panel.get());
    popup.setBackground(panel.get());
    popup.keepTo(LayerDisplay::Keep::CENTRE, panel.get());
    return panel.get();
}

void PopupLook::placeWidgetWindow(LayerDisplay& popup)
{
    // The panel's bottom-left corner at full size, as it lies on the design
    // screen (the visible area centred on the design one): the window's
    // origin is that screen's, whatever the height of the visible area.
    eng::ImageView* panel = popup.getBackground();
    eng::WidgetWindow* window = popup.getWidgetWindow();
    const eng::Size design = eng::Director::getInstance()->getDesignResolutionSize();
    const eng::Vec2 shift = visibleCentre() - eng::Vec2(design.width / 2, design.height / 2);
    // With a 1136 x 640 visible area at origin 0, shift is 0. A 500 x 400 panel then has its
    // corner at (318, 120), the window goes to (-318, -120) inside it, and a button at x 318
    // starts at the panel's left edge. The panel must be unscaled here, as its bounding box
    // depends on its scale.
    window->setPosition(shift - panel->getBoundingBox().origin);
    panel->addChild(window);
}

eng::Button* PopupLook::addButton(LayerDisplay& popup, const std::string& caption, float y)
{
    eng::RefPtr<eng::Button> button = eng::Button::create(BUTTON);
    if (!button || !button->setTitle(caption, FONT, BUTTON_TEXT_SIZE)) return nullptr;
    button->setTitleColor(eng::Color3B{TEXT_COLOR.r, TEXT_COLOR.g, TEXT_COLOR.b});
    button->setIgnoreAnchorPointForPosition(true);
    // A button 200 wide starts at 468 and ends at 668, so it is centred on 568 whatever its
    // picture.
    button->setPosition(CENTRE_X - button->getContentSize().width / 2, y);
    popup.getWidgetWindow()->addChild(button.get());
    return button.get();
}

eng::RefPtr<eng::Sprite> PopupLook::addSprite(eng::Node* parent, const std::string& file, const eng::Vec2& centre)
{
    eng::RefPtr<eng::Sprite> sprite = eng::Sprite::create(file);
    if (!sprite) return nullptr;
    sprite->setPosition(centre);
    parent->addChild(sprite.get());
    return sprite;
}
