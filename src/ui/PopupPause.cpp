/*
 * Fills the two-button popup with the pause texts and sound, and lets its exit resume the game.
 */
#include "src/ui/PopupPause.h"

#include "src/world/MainGameScene.h"

eng::RefPtr<PopupPause> PopupPause::create()
{
    eng::RefPtr<PopupPause> popup(new PopupPause());
    return popup->init() ? popup : nullptr;
}

bool PopupPause::init()
{
    if (!initWithLook({"PAUSE", "Restart", "Exit", "Sound/Effect/ui_pause.mp3", 0.5f})) return false;
    setLayerId(LAYER_PAUSE);
    setLayerIndex(POPUP_LAYER);
    widgetWindow->setBackListener([this] { onExitTransition(); });
    return true;
}

void PopupPause::onExitTransition()
{
    // An exit while not shown ends here, before it can resume the game.
    if (!isShown()) return;
    CPopup::onExitTransition();
    if (!hasOnExitCallback()) MainGameScene::_instance->resumeGame();
}
