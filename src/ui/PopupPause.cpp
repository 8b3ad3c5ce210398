/*
 * Adds a hint line to the two-button popup, and a way to play on: an exit with no step pending
 * after it resumes the game.
 */
#include "src/ui/PopupPause.h"

#include "engine/render/Label.h"
#include "src/ui/PopupLook.h"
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
    // How to go on, which the panel's two buttons don't say.
    eng::RefPtr<eng::Label> hint = eng::Label::createWithTTF(HINT, PopupLook::FONT, HINT_SIZE);
    if (!hint) return false;
    hint->setTextColor(PopupLook::TEXT_COLOR);
    hint->setPosition(getBackground()->getContentSize().width / 2, HINT_Y);
    getBackground()->addChild(hint.get());
    return true;
}

void PopupPause::onExitTransition()
{
    // An exit while the popup isn't shown is ignored, so it can't resume the game again.
    if (!isShown()) return;
    CPopup::onExitTransition();
    // Restart sets its callback before the exit begins, so the resume is skipped then.
    if (!hasOnExitCallback()) MainGameScene::_instance->resumeGame();
}
