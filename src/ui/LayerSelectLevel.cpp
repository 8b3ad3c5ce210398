/*
 * Builds a land's level list anew on every entry and tears it down on exit. onEnterTransition
 * reads the boxed number left as the sender, lays the map into a fresh scroll view and, after a
 * delay, hands the level positions to buildList. That pass derives which levels are open from
 * their stored stars, makes the buttons and starts the animations, focus and scroll.
 * currentLevelMark outlives a build, and the next build compares a win with it. Both ways out,
 * onClick and leaveForLevel, register what follows with onceOnExit and then hide the layer, which
 * ends in onExitTransition. The leaving flag blocks clicks meanwhile.
 */
#include "src/ui/LayerSelectLevel.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/base/Value.h"
#include "engine/render/Label.h"
#include "engine/scene/Director.h"
#include "engine/scene/Sprite.h"
#include "src/app/GameSingleton.h"
#include "src/data/DataManager.h"
#include "src/framework/Animator.h"
#include "src/ui/FrontEnd.h"
#include "src/ui/PopupLook.h"
#include "src/ui/StartGameScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

constexpr const char* LOCK = "GUI/StartGame/SelectLevel/img_lock.png";
constexpr float NUMBER_SIZE = 28.f;
constexpr float NUMBER_DROP = 10.f;
constexpr float LOCK_DROP = 9.f;
constexpr int UNLOCK_Z = 99;
constexpr float PUMP_STEP = 0.1f;
constexpr float STAR_STEP = 0.2f;
// Seconds of scrolling for each level of distance, so farther levels take longer to reach.
constexpr float SCROLL_STEP = 0.1f;
constexpr float SCROLL_EASE = 0.5f;
constexpr float UNLOCK_LEAD = 2.f;
// Multiplied by the zero-based level index: level 3 gets 0.2.
constexpr float MARK_STEP = 0.1f;

// Returns null when the picture can't be loaded, and the button then simply has no lock. The lock
// sits 9 below the button's centre.
eng::RefPtr<eng::Sprite> addLock(eng::Button* button, int z)
{
    eng::RefPtr<eng::Sprite> lock = eng::Sprite::create(LOCK);
    if (!lock) return nullptr;
    const eng::Size size = button->getContentSize();
    lock->setPosition(size.width / 2, size.height / 2 - LOCK_DROP);
    button->addChild(lock.get(), z);
    return lock;
}

// The three star pictures of a level with `stars`, on the button's top.
std::vector<eng::Node*> addStars(eng::Button* button, int stars)
{
    // Plain pointers: the button holds the stars as its children, so they are good only while the
    // button keeps them. A picture that fails to load is skipped, which makes the list shorter
    // than three.
    std::vector<eng::Node*> added;
    for (int j = 0; j < 3; ++j) {
        eng::RefPtr<eng::Sprite> star = eng::Sprite::create(j < stars ? "GUI/StartGame/SelectLevel/img_star.png"
                                                                      : "GUI/StartGame/SelectLevel/img_star_1.png");
        if (!star) continue;
        // Lays the stars in a small arc: x is 60, 85 and 110, the middle one is 6 higher, and the
        // rotations are -30, 0 and 30.
        star->setPosition(60.f + 25.f * float(j), j == 1 ? 110.f : 104.f);
        star->setRotation(-30.f + 30.f * float(j));
        star->setTag(j + 1);
        button->addChild(star.get());
        added.push_back(star.get());
    }
    return added;
}

} // namespace

LayerSelectLevel* LayerSelectLevel::_instance = nullptr;

LayerSelectLevel::LayerSelectLevel()
{
    _instance = this;
}

LayerSelectLevel::~LayerSelectLevel()
{
    // Cleared only when it still points here. If a newer layer was made before this one is
    // destroyed, the pointer belongs to the newer one and must stay.
    if (_instance == this) _instance = nullptr;
}

eng::RefPtr<LayerSelectLevel> LayerSelectLevel::create()
{
    eng::RefPtr<LayerSelectLevel> layer(new LayerSelectLevel());
    return layer->init() ? layer : nullptr;
}

bool LayerSelectLevel::init()
{
    if (!LayerDisplay::init()) return false;
    setLayerId(LAYER_SELECT_LEVEL);
    setLayerIndex(BASE_LAYER);
    addChild(widgetWindow.get());
    backButton = eng::Button::create(FrontEnd::BACK_BUTTON);
    if (!backButton) return false;
    backButton->setName(BACK_NAME);
    backButton->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    FrontEnd::placeByCorner(backButton.get(), FrontEnd::visibleTopLeft() + FrontEnd::CORNER_OFFSET);
    // The resting place that each entry puts the button back to, since the exit animation moves
    // it. layout shifts it along with the visible area.
    backHome = backButton->getPosition();
    keepTo(Keep::TOP, backButton.get());
    backButton->setClickListener([this](eng::Widget* sender) { onClick(sender); });
    // Order 1 keeps the button above the scroll view, which each entry adds later without an order
    // of its own.
    widgetWindow->addChild(backButton.get(), 1);
    widgetWindow->setFocusNavigation(true);
    // Passes the real button because onClick ignores any other sender.
    widgetWindow->setBackListener([this] { onClick(backButton.get()); });
    return true;
}

std::string LayerSelectLevel::mapPictureOf(int land)
{
    // Long enough for any int: the fixed text takes 37 characters and the number at most 11, plus
    // the closing zero.
    char picture[64];
    std::snprintf(picture, sizeof picture, "GUI/StartGame/SelectLevel/img_map%d.jpg", land);
    return picture;
}

eng::Button* LayerSelectLevel::getLevelButton(int level) const
{
    // Levels count from 1 and the vector from 0. Level 0, a level past the end and an empty list
    // all give null.
    return level >= 1 && level <= getLevelCount() ? levelButtons[size_t(level - 1)].get() : nullptr;
}

void LayerSelectLevel::layout(float rise)
{
    backHome.y += rise;
    // There is no scroll view before the first entry or after an exit has finished.
    if (scrollView) scrollView->setContentSize(eng::Director::getInstance()->getVisibleSize());
}

void LayerSelectLevel::onEnterTransition()
{
    leaving = false;
    const auto* boxed = dynamic_cast<const eng::Integer*>(getSender());
    const int sender = boxed ? boxed->getValue() : 0;
    // Cleared once read, so that a later entry that brings no number counts as 0 and does not
    // repeat a land change or a win.
    setSender(nullptr);
    // Only a positive number changes the land. After a win or a plain return, the land of the last
    // visit is kept.
    if (sender > 0) {
        land = sender;
        GameSingleton::getInstance()->currentLand = land;
    }
    backButton->stopAllActions();
    backButton->setPosition(backHome);
    backButton->setScale(0.f);
    // Taps stay off while the list is empty; buildList turns them on again.
    FrontEnd::setInput(false);

    // An entry without a finished exit before it can still find the old list here. The buttons go
    // with it, so getLevelButton returns null until the new ones are built.
    if (scrollView) scrollView->removeFromParent();
    levelButtons.clear();
    scrollView = eng::ScrollView::create(eng::Director::getInstance()->getVisibleSize());
    scrollView->setPosition(eng::Director::getInstance()->getVisibleOrigin());
    mapPicture = eng::ImageView::create(mapPictureOf(land));
    if (mapPicture) {
        mapPicture->setAnchorPoint(eng::Vec2());
        mapPicture->setPosition(eng::Vec2());
        scrollView->getInnerContainer()->addChild(mapPicture.get());
        scrollView->setInnerContainerSize(mapPicture->getContentSize());
    }
    widgetWindow->addChild(scrollView.get());

    const std::vector<eng::Vec2> points = DataManager::getInstance()->getPositionAtLevel(land);
    // The positions and the sender are captured by value because this function has returned by the
    // time the delay ends. onExitTransition stops this action if the layer leaves first.
    runAction(eng::Sequence::create(eng::DelayTime::create(BUILD_DELAY),
                                    eng::CallFunc::create([this, points, sender] { buildList(points, sender); }))
                  .get());
}

void LayerSelectLevel::buildList(const std::vector<eng::Vec2>& points, int sender)
{
    backButton->runAction(Animator::jumpIn(backButton.get(), 0.f).get());
    DataManager* data = DataManager::getInstance();
    Animator::Nodes pumping;
    // Turns true at the first level without stars. With stars 3, 0, 0, 2, level 2 is open, level 3
    // gets a lock, and level 4 is open because it has stars.
    bool locked = false;
    bool celebratePrevious = false;
    for (int k = 1; k <= int(points.size()); ++k) {
        const size_t i = size_t(k - 1);
        const bool last = k == int(points.size());
        eng::RefPtr<eng::Button> button = eng::Button::create(
            last ? "GUI/StartGame/SelectLevel/img_last_pointer.png" : "GUI/StartGame/SelectLevel/img_pointer.png");
        if (!button) return;
        // The mark still holds the open level of the previous build here, provided the levels
        // before k have stars. So winning level 2 celebrates if 2 was the open level, while
        // replaying an older level does not.
        const bool celebrate = sender < 0 && k == -sender && currentLevelMark == k;
        // The celebrated button runs its own sequence below, so it is left out of the common
        // pump-in.
        if (!celebrate) pumping.push_back(button.get());
        const int stars = data->getStar(land, k);
        if (stars < 1 && locked) {
            addLock(button.get(), 0);
        } else {
            button->setTitle(std::to_string(k), PopupLook::FONT, NUMBER_SIZE);
            if (eng::Label* number = button->getTitleLabel())
                number->setPosition(number->getPosition() - eng::Vec2(0.f, NUMBER_DROP));
            button->setTitleColor(eng::Color3B{255, 255, 255});
            // chooseLevelClick reads the level from this tag. Locked buttons get neither a tag nor
            // a listener.
            button->setTag(k);
            button->setClickListener([this](eng::Widget* sender) { chooseLevelClick(sender); });
            if (stars < 1) {
                currentLevelMark = k;
                locked = true;
            } else {
                std::vector<eng::Node*> starNodes = addStars(button.get(), stars);
                if (celebrate) {
                    // Hidden at first, so that the stars pop in only after the button has been
                    // marked and has turned.
                    for (eng::Node* star : starNodes) star->setScale(0.f);
                    button->runAction(eng::Sequence::create(Animator::mark(button.get(), MARK_STEP * float(i)),
                                                            Animator::turning(button.get(), 0.f),
                                                            eng::CallFunc::create([starNodes] {
                                                                Animator::multiPumpIn(STAR_STEP, starNodes, 0.f);
                                                                FrontEnd::setInput(true);
                                                            }))
                                          .get());
                }
            }
            // The level the win has just opened shows its lock falling away.
            if (celebratePrevious && stars < 1) {
                eng::RefPtr<eng::Sprite> lock = addLock(button.get(), UNLOCK_Z);
                eng::Label* number = button->getTitleLabel();
                if (lock && number) {
                    // The number stays invisible under the lock and is brought in by the callback
                    // once the lock has faded.
                    number->setOpacity(0);
                    lock->runAction(eng::Sequence::create(
                                        Animator::fadeOut(lock.get(), UNLOCK_LEAD + MARK_STEP * float(i)),
                                        eng::CallFunc::create([number] {
                                            FrontEnd::setInput(true);
                                            number->runAction(Animator::mark(number, 0.f).get());
                                        }))
                                        .get());
                }
            }
        }
        // P[i] is the bottom centre of the button. It turns and pumps in about its
        // middle, so it is held there: the pump-in leaves it where it stands.
        button->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
        // A point at y 500 with a button 80 high puts the centre at 540, so the bottom edge still
        // rests on 500.
        button->setPosition(points[i] + eng::Vec2(0.f, button->getContentSize().height / 2));
        scrollView->getInnerContainer()->addChild(button.get());
        levelButtons.push_back(button);
        // Set at the end of the pass, so that it affects only the levels after the won one. The
        // first of those without stars shows the unlocking.
        if (celebrate) celebratePrevious = true;
    }

    // The focus first: it brings its button into the view at once, which
    // would stop the scroll. After a win it goes to the level the win opened,
    // if it opened one.
    const int focus =
        std::clamp(sender < 0 && !celebratePrevious ? -sender : currentLevelMark, 1, std::max(1, getLevelCount()));
    // A locked level has no click listener and is not focused. With ten levels all starred and an
    // old mark of 22, the clamp gives 10. With no levels it gives 1, and getLevelButton returns
    // null.
    if (eng::Button* button = getLevelButton(focus); button && button->hasClickListener())
        widgetWindow->setFocusedWidget(button);
    // A win on level 5 scrolls for 0.4 seconds and one on level 1 jumps at once. Coming from the
    // land selection with the mark at 5 takes 0.5. With sender 0 there is no scroll, only the
    // focus.
    if (sender < 0)
        scrollToLevel(points, -sender, SCROLL_STEP * float(-sender - 1));
    else if (sender > 0)
        scrollToLevel(points, currentLevelMark, SCROLL_STEP * float(currentLevelMark));
    Animator::multiPumpIn(PUMP_STEP, pumping, 0.f);
    FrontEnd::setInput(true);
}

void LayerSelectLevel::scrollToLevel(const std::vector<eng::Vec2>& points, int level, float duration)
{
    if (points.empty()) return;
    // When every level has stars the mark is from an earlier list: the last level then.
    const int shown = std::clamp(level, 1, int(points.size()));
    const float height = eng::Director::getInstance()->getVisibleSize().height;
    // The offset moves the whole container. With a visible height of 640 and a point at y 1000 it
    // is 320 - 1000 = -680, which brings that point to 320.
    scrollView->scrollTo(eng::Vec2(0.f, height * 0.5f - points[size_t(shown - 1)].y), duration, SCROLL_EASE);
}

void LayerSelectLevel::chooseLevelClick(eng::Widget* button)
{
    if (leaving) return;
    FrontEnd::show(LAYER_BUY_ITEM, button->getTag());
    FrontEnd::playEffect(FrontEnd::BUTTON_SOUND);
}

void LayerSelectLevel::onClick(eng::Widget* sender)
{
    // A second tap while the layer is leaving would otherwise register the land selection twice.
    if (sender != backButton.get() || leaving) return;
    // Registered before the hide, so that it is in place when the exit begins.
    FrontEnd::onceOnExit(this, [] { FrontEnd::show(LAYER_SELECT_LAND); });
    FrontEnd::hide(LAYER_SELECT_LEVEL);
    FrontEnd::fadeBackground(0.5f, 255);
    FrontEnd::playEffect(FrontEnd::BUTTON_SOUND);
}

void LayerSelectLevel::leaveForLevel(std::function<void()> startLevel)
{
    // startLevel is copied into the callback because it runs after this function has returned.
    FrontEnd::onceOnExit(this, [startLevel] {
        if (StartGameScene::_instance) StartGameScene::_instance->returnToLevelList(0);
        startLevel();
    });
    FrontEnd::hide(LAYER_SELECT_LEVEL);
}

void LayerSelectLevel::onExitTransition()
{
    // Ignores a second exit while the first is running, or one when the layer has no parent.
    if (!isShown()) return;
    leaving = true;
    // A list not built yet is not built now.
    stopAllActions();
    FrontEnd::setInput(false);
    if (auto* back = dynamic_cast<eng::Button*>(widgetWindow->getChildByName(BACK_NAME))) {
        back->stopAllActions();
        back->runAction(Animator::jumpOut(back, 0.f).get());
    }
    // Started after stopAllActions above, which would otherwise cancel the removal too.
    runAction(eng::Sequence::create(eng::DelayTime::create(LEAVE_TIME), eng::CallFunc::create([this] {
                                        // removeFromParent may drop the last reference to the
                                        // layer; this one keeps it alive until the callback ends.
                                        eng::RefPtr<LayerSelectLevel> keep(this);
                                        if (scrollView) scrollView->removeFromParent();
                                        scrollView = nullptr;
                                        levelButtons.clear();
                                        leaving = false;
                                        removeFromParent();
                                    }))
                  .get());
}
