#include "src/ui/PopupLevelFailed.h"

eng::RefPtr<PopupLevelFailed> PopupLevelFailed::create()
{
    eng::RefPtr<PopupLevelFailed> popup(new PopupLevelFailed());
    return popup->init() ? popup : nullptr;
}

bool PopupLevelFailed::init()
{
    if (!initWithLook({"FAIL", "Try again", "Back", "Sound/Effect/ui_fail.mp3", 1.0f})) return false;
    setLayerId(LAYER_LEVEL_FAILED);
    setLayerIndex(POPUP_LAYER);
    // Escape and B are the way back, as on every screen: "Back".
    widgetWindow->setBackListener([this] { onClick(leaveButton.get()); });
    return true;
}

bool PopupLevelFailed::onTouchBegan(eng::Touch*, eng::Event*)
{
    return true;
}
