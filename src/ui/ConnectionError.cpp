/*
 * Builds a message panel with one button and, when dismissed, closes itself, shows the loading
 * layer and schedules the retry. The button and the window's back listener both lead to
 * onExitTransition, which does the closing. Opening switches off the event dispatcher for a short
 * time, which affects input for the whole game and not just this popup.
 */
#include "src/ui/ConnectionError.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/framework/SceneDisplay.h"
#include "src/framework/TransitionManager.h"
#include "src/ui/PopupLook.h"

namespace {

void setInput(bool on)
{
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(on);
}

} // namespace

eng::RefPtr<ConnectionError> ConnectionError::create()
{
    eng::RefPtr<ConnectionError> popup(new ConnectionError());
    return popup->init() ? popup : nullptr;
}

bool ConnectionError::init()
{
    if (!CPopup::init()) return false;
    setLayerId(LAYER_CONNECTION_ERROR);
    setLayerIndex(LOADING_LAYER);
    eng::ImageView* panel = PopupLook::addPanel(*this, "GUI/PlayGame/PopupPause/bg.png");
    message = eng::Label::createWithTTF("Connection error\n Please check your internet connection!", PopupLook::FONT,
                                        TEXT_SIZE, eng::Size(), eng::TextHAlignment::CENTER);
    // Checked before the first use of either pointer; a false return makes create() give null.
    if (!panel || !message) return false;
    message->setTextColor(PopupLook::TEXT_COLOR);
    const eng::Size size = panel->getContentSize();
    message->setPosition(size.width / 2, size.height / 2 + TEXT_RISE);
    panel->addChild(message.get());

    PopupLook::placeWidgetWindow(*this);
    tryAgainButton = PopupLook::addButton(*this, "Try Again", BUTTON_Y);
    if (!tryAgainButton) return false;
    tryAgainButton->setClickListener([this](eng::Widget*) { onExitTransition(); });
    widgetWindow->setFocusNavigation(true);
    widgetWindow->setBackListener([this] { onExitTransition(); });
    return true;
}

void ConnectionError::onEnterTransition()
{
    CPopup::onEnterTransition();
    widgetWindow->setFocusedWidget(tryAgainButton.get());
}

void ConnectionError::popupTransition()
{
    setInput(false);
    // Input comes back 0.7 seconds later through an action on this popup, so this action has to
    // run to its end for the dispatcher to be switched on again.
    runAction(eng::Sequence::create(eng::DelayTime::create(INPUT_PAUSE), eng::CallFunc::create([] { setInput(true); }))
                  .get());
}

void ConnectionError::onExitTransition()
{
    // A second dismissal, such as back right after the button, ends here, so the retry isn't
    // scheduled twice.
    if (!isShown()) return;
    CPopup::onExitTransition();
    TransitionManager* transitions = TransitionManager::getInstance();
    transitions->addToSceneByCustomTransition(LAYER_LOADING, nullptr);
    SceneDisplay* scene = transitions->getCurrentScene();
    if (!scene || !retry_) return;
    // The wait runs on the scene because this popup is already on its way out. setRetry has to be
    // called before the dismissal to have an effect.
    scene->runAction(eng::Sequence::create(eng::DelayTime::create(RETRY_DELAY), eng::CallFunc::create(retry_)).get());
}
