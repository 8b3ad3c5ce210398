/*
 * Builds three buttons once, remembers where they rest, and animates them and the scene's logo in
 * and out on every visit. Each entry first puts everything back at rest, then holds input off
 * until the animation has had its time. Leaving works in two stages: the layer fades and counts as
 * hidden at once, but is removed only after a delay. What comes next is hung on that exit by goTo,
 * so the next layer never opens over a menu that is still fading.
 */
#include "src/ui/LayerMenu.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/data/NativeUtils.h"
#include "src/framework/Animator.h"
#include "src/ui/FrontEnd.h"
#include "src/ui/StartGameScene.h"

namespace {

constexpr uint8_t FADE_SHOWN = 0;
constexpr uint8_t FADE_LEAVING = 90;
constexpr float FADE_TIME = 0.3f;
constexpr float DROP_STEP = 0.07f;

} // namespace

eng::RefPtr<LayerMenu> LayerMenu::create()
{
    eng::RefPtr<LayerMenu> layer(new LayerMenu());
    return layer->init() ? layer : nullptr;
}

bool LayerMenu::init()
{
    if (!LayerDisplay::init()) return false;
    setLayerId(LAYER_MENU);
    setLayerIndex(GUI_LAYER);
    addChild(widgetWindow.get());
    const float width = eng::Director::getInstance()->getVisibleSize().width;
    const eng::Vec2 topLeft = FrontEnd::visibleTopLeft();
    // Made at a provisional corner, because centring needs the button's own width. In a view 1000
    // wide, a button of 200 then gets its left edge at 500 - 100 = 400.
    playButton = addButton("GUI/StartGame/SelectMenu/btn_play.png", eng::Vec2());
    highScoreButton = addButton("GUI/StartGame/SelectMenu/btn_highscore.png",
                                topLeft + eng::Vec2(HIGH_SCORE_X, FrontEnd::CORNER_OFFSET.y));
    settingsButton = addButton("GUI/StartGame/SelectMenu/btn_setting.png",
                               topLeft + eng::Vec2(SETTINGS_X, FrontEnd::CORNER_OFFSET.y));
    if (!playButton || !highScoreButton || !settingsButton) return false;
    FrontEnd::placeByCorner(playButton.get(),
                            eng::Vec2(width * 0.5f - playButton->getContentSize().width * 0.5f, PLAY_Y));
    // Taken before any animation runs, as later the buttons may be caught in mid-move.
    playHome = playButton->getPosition();
    highScoreHome = highScoreButton->getPosition();
    settingsHome = settingsButton->getPosition();
    keepTo(Keep::TOP, highScoreButton.get());
    keepTo(Keep::TOP, settingsButton.get());
    widgetWindow->setFocusNavigation(true);
    return true;
}

// Shifts the stored rest places of the two buttons kept to the top. Otherwise the next entry would
// set them back at the old height: with a rise of 20, a home at y = 500 becomes 520. The play
// button is not kept to the top, so its home stays.
void LayerMenu::layout(float rise)
{
    highScoreHome.y += rise;
    settingsHome.y += rise;
}

eng::RefPtr<eng::ImageView> LayerMenu::addButton(const char* picture, const eng::Vec2& corner)
{
    eng::RefPtr<eng::ImageView> button = eng::ImageView::create(picture);
    if (!button) return nullptr;
    // The buttons drop in standing on their bottom edge.
    button->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    FrontEnd::placeByCorner(button.get(), corner);
    button->setTouchEnabled(true);
    button->setClickListener([this](eng::Widget* sender) { onClick(sender); });
    widgetWindow->addChild(button.get());
    return button;
}

void LayerMenu::onEnterTransition()
{
    leaving = false;
    eng::Sprite* logo = StartGameScene::_instance ? StartGameScene::_instance->getLogoImage() : nullptr;
    if (logo) {
        // The zero vector means not yet recorded. The logo's place is read once, on the first
        // entry that finds a logo, since on later visits it may have been moved.
        if (logoHome == eng::Vec2()) logoHome = logo->getPosition();
        logo->stopAllActions();
        logo->setPosition(logoHome);
        logo->runAction(Animator::dropDown(logo, nullptr, 0.f).get());
    }
    // Actions left from the last visit would go on changing the buttons after they are put back
    // below.
    for (eng::ImageView* button : {playButton.get(), highScoreButton.get(), settingsButton.get()})
        button->stopAllActions();
    playButton->setPosition(playHome);
    highScoreButton->setPosition(highScoreHome);
    settingsButton->setPosition(settingsHome);
    playButton->runAction(Animator::mark(playButton.get(), 0.f).get());
    Animator::multiDropDown(DROP_STEP, {highScoreButton.get(), settingsButton.get()}, nullptr);
    // Off before the pause starts, so a click cannot hit a button that is still moving.
    FrontEnd::setInput(false);
    // While sign-in runs, the sign-in switches input on when it is done.
    runAction(eng::Sequence::create(eng::DelayTime::create(INPUT_PAUSE), eng::CallFunc::create([] {
                  if (!StartGameScene::_instance || !StartGameScene::_instance->isSigningIn()) FrontEnd::setInput(true);
              })).get());
    FrontEnd::fadeBackground(FADE_TIME, FADE_SHOWN);
    widgetWindow->setFocusedWidget(playButton.get());
}

void LayerMenu::onExitTransition()
{
    if (!isShown()) return;
    // The layer stays in the scene while it fades, so this flag is what makes isShown false and
    // turns away a second exit.
    leaving = true;
    eng::Sprite* logo = StartGameScene::_instance ? StartGameScene::_instance->getLogoImage() : nullptr;
    Animator::Nodes nodes{highScoreButton.get(), settingsButton.get(), playButton.get()};
    if (logo) nodes.push_back(logo);
    Animator::multiFadeOut(0.f, nodes, 0.f);
    FrontEnd::setInput(false);
    FrontEnd::fadeBackground(FADE_TIME, FADE_LEAVING);
    // Waits 0.5 s, longer than the 0.3 s background fade. The flag is cleared before removal so
    // the same menu can be shown again.
    runAction(eng::Sequence::create(eng::DelayTime::create(LEAVE_TIME), eng::CallFunc::create([this] {
                                        leaving = false;
                                        removeFromParent();
                                    }))
                  .get());
}

void LayerMenu::goTo(LAYER_ID next)
{
    // Registered before the hide, so the exit cannot pass unnoticed.
    FrontEnd::onceOnExit(this, [next] { FrontEnd::show(next); });
    FrontEnd::hide(LAYER_MENU);
}

void LayerMenu::onClick(eng::Widget* sender)
{
    if (sender == playButton.get()) {
        goTo(LAYER_SELECT_LAND);
        FrontEnd::playEffect("Sound/Effect/btn_play.mp3");
        NativeUtils::sendAnalytics("Game Start");
        NativeUtils::initialGCM();
        // Loads the stored balance into the shared one that the weapon shop reads and spends from.
        GameSingleton::getInstance()->coins = NativeUtils::getDataInt("coins");
    } else if (sender == settingsButton.get()) {
        goTo(LAYER_SETTING);
        FrontEnd::playEffect(FrontEnd::BUTTON_SOUND);
        NativeUtils::sendAnalytics("Game Option");
    } else if (sender == highScoreButton.get()) {
        NativeUtils::sendAnalytics("Show Leaderboards");
        NativeUtils::showLeaderboard(DataManager::leaderboardId);
        // Our own count of the stars, over the menu: the desktop has no leaderboard screen.
        FrontEnd::show(LAYER_BEST_STARS);
        FrontEnd::playEffect(FrontEnd::BUTTON_SOUND);
    }
}
