/*
 * Builds and runs a popup with an animated title and two buttons. A derived init() calls
 * initWithLook() for the widgets; showing the popup then goes through onEnterTransition(), which
 * shrinks the letters and buttons to nothing, and popupTransition(), which pops them in. onClick()
 * handles both buttons: the retry step is put off until the popup exits, while leaving the level
 * is asked for at once.
 */
#include "src/ui/PopupChoice.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/framework/Animator.h"
#include "src/framework/TransitionManager.h"
#include "src/ui/PopupLook.h"
#include "src/world/MainGameScene.h"

namespace {

// Switches the event dispatcher as a whole, not just this popup's input.
void setInput(bool on)
{
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(on);
}

} // namespace

bool PopupChoice::initWithLook(const Look& look)
{
    if (!CPopup::init()) return false;
    // The strings are kept as pointers, so they must outlive the popup, as literals do.
    look_ = look;
    eng::ImageView* panel = PopupLook::addPanel(*this, "GUI/PlayGame/PopupPause/bg.png");
    letterTitle = LetterTitle::create(look.title, PopupLook::FONT, TITLE_SIZE, PopupLook::TEXT_COLOR);
    if (!panel || !letterTitle) return false;
    const eng::Size size = panel->getContentSize();
    letterTitle->setPosition(size.width / 2, size.height / 2 + TITLE_RISE);
    panel->addChild(letterTitle.get());

    // Reads the background that addPanel() has set, so it can't come earlier.
    PopupLook::placeWidgetWindow(*this);
    retryButton = PopupLook::addButton(*this, look.retry, RETRY_Y);
    leaveButton = PopupLook::addButton(*this, look.leave, LEAVE_Y);
    if (!retryButton || !leaveButton) return false;
    for (eng::Button* button : {retryButton.get(), leaveButton.get()})
        button->setClickListener([this](eng::Widget* sender) { onClick(sender); });
    widgetWindow->setFocusNavigation(true);
    return true;
}

void PopupChoice::onEnterTransition()
{
    CPopup::onEnterTransition();
    eng::AudioEngine::getInstance()->playEffect(look_.enterSound);
    for (eng::Node* letter : letterTitle->getLetters()) letter->setScale(0.f);
    retryButton->setScale(0.f);
    leaveButton->setScale(0.f);
    widgetWindow->setFocusedWidget(retryButton.get());
    // Without this, a popup shown again after the shop would still hold the retry step, and
    // PopupPause would not resume the game on its exit. The sender is cleared so that the next
    // showing isn't taken for another return.
    if (getSender()) {
        setOnExitCallback(nullptr);
        setSender(nullptr);
    }
}

void PopupChoice::popupTransition()
{
    Animator::multiPumpIn(LETTER_STEP, letterTitle->getLetters(), 0.f);
    Animator::multiPumpIn(BUTTON_STEP, {retryButton.get(), leaveButton.get()}, 0.f);
    setInput(false);
    runAction(eng::Sequence::create(eng::DelayTime::create(look_.inputPauseAfterPopIn),
                                    eng::CallFunc::create([] { setInput(true); }))
                  .get());
}

void PopupChoice::onClick(eng::Widget* sender)
{
    eng::AudioEngine* audio = eng::AudioEngine::getInstance();
    if (sender == retryButton.get()) {
        setInput(false);
        audio->playEffect("Sound/Effect/ui_restart.mp3");
        // The shop learns from the negative level that it opens inside one.
        const int level = MainGameScene::_instance->getLevelMap();
        // The level is captured by value and the scene is looked up again when the callback runs.
        // Level 7 reaches the shop as -7, unless the game restarts by itself.
        setOnExitCallback([level] {
            MainGameScene* game = MainGameScene::_instance;
            if (game->restartsByItself())
                game->restartLevel();
            else
                TransitionManager::getInstance()->addToSceneByCustomTransition(LAYER_BUY_ITEM,
                                                                               eng::Integer::create(-level).get());
        });
        // The callback has to be in place before this call, as it belongs to the exit that begins
        // here.
        TransitionManager::getInstance()->removeFromSceneByCustomTransition(getLayerId(), nullptr);
    } else if (sender == leaveButton.get()) {
        audio->playEffect("Sound/Effect/ui_quit.mp3");
        MainGameScene::_instance->leaveLevel();
    }
}
