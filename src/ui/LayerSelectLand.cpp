/*
 * Shows five lands to choose from in two steps: a first tap marks a land, a second tap on the
 * marked land opens it. Touches arrive through the layer's own listener and keys through the
 * pictures' click listeners, and both end in tapLand. The selection has no field; it is the tagged
 * bobbing action on a picture, so stopping that picture's actions also unselects it. The flags
 * `opening` and `leaving` turn away further taps once a way out has begun. Entry and exit are
 * staggered flights, and the last land's flight ends each of them.
 */
#include "src/ui/LayerSelectLand.h"

#include "engine/actions/ActionEase.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "src/app/GameSingleton.h"
#include "src/combat/PointInTriangle.h"
#include "src/framework/Animator.h"
#include "src/framework/CShading.h"
#include "src/ui/FrontEnd.h"
#include "src/ui/LayerSelectLevel.h"

#include <cstdio>
#include <string>

namespace {

// Corner points of a four-sided area, in the same coordinates as touch locations. landAt cuts it
// in two along the line from top to bottom.
struct Area {
    eng::Vec2 left, top, right, bottom;
};

// A land picture that keys and controllers can reach; touches go to the
// land's own area, not to the picture's rectangle, and so does the focus
// frame (the pictures overlap).
class LandPicture : public LighterSprite {
public:
    static eng::RefPtr<LandPicture> create(const std::string& file, const Area& area)
    {
        eng::RefPtr<LandPicture> picture(new LandPicture(area));
        return picture->initWithFile(file) ? picture : nullptr;
    }
    // Does not ask whether touch is enabled, so a picture can take the focus while touches are
    // left to the layer's listener.
    bool isFocusable() const override { return isVisible() && isEnabled() && hasClickListener(); }
    // Gives the rectangle around the land's area, turned into the picture's own space. For land 1
    // at scale 1 it is 1000 - 583 = 417 wide and 480 - 275 = 205 high, much like the visible
    // ground and not the whole image.
    eng::Rect getFocusBox() const override
    {
        const eng::Vec2 low = convertToNodeSpace(eng::Vec2(area_.left.x, area_.bottom.y));
        const eng::Vec2 high = convertToNodeSpace(eng::Vec2(area_.right.x, area_.top.y));
        return eng::Rect(low, eng::Size(high.x - low.x, high.y - low.y));
    }

private:
    explicit LandPicture(const Area& area) : area_(area) {}
    Area area_;
};

// By land, 1 to 5.
const Area AREAS[LayerSelectLand::LAND_COUNT] = {
    {{583, 395}, {777, 480}, {1000, 375}, {777, 275}}, {{141, 375}, {360, 475}, {573, 386}, {360, 275}},
    {{383, 317}, {567, 390}, {755, 317}, {567, 242}},  {{160, 210}, {370, 310}, {568, 210}, {370, 100}},
    {{570, 210}, {770, 310}, {994, 210}, {770, 100}},
};

// Where each land flies in from and out to, from its home.
const eng::Vec2 FLY_OFFSETS[LayerSelectLand::LAND_COUNT] = {
    {935, 385}, {-935, 385}, {0, -462}, {-935, -385}, {935, -385}};

// Offsets from the top edge of the visible screen, as used by titleTop: the bar starts and ends
// 200 above the edge and rests 70 below it.
constexpr float TITLE_RISE = 200.f;
constexpr float TITLE_REST = -70.f;
constexpr float TITLE_TIME = 0.7f;
constexpr float SETTLE_TIME = 0.3f;
constexpr float POINTER_DROP = 500.f;
constexpr float SHADOW_DROP = -15.f;
constexpr float POINTER_TIME = 0.2f;
constexpr float SHADOW_SCALE = 0.79f;
constexpr float BOB_HEIGHT = 15.f;
constexpr float BOB_TIME = 1.2f;
constexpr uint8_t FADE_SHOWN = 90;

std::string landPicture(int land)
{
    // The path with a one-digit land takes 37 characters and the closing zero, well within the
    // buffer.
    char name[64];
    std::snprintf(name, sizeof name, "GUI/StartGame/SelectLand/img_map%d.png", land);
    return name;
}

} // namespace

const eng::Vec2 LayerSelectLand::map1Pos{772, 400};
const eng::Vec2 LayerSelectLand::map2Pos{362, 400};
const eng::Vec2 LayerSelectLand::map3Pos{568, 320};
const eng::Vec2 LayerSelectLand::map4Pos{367, 232};
const eng::Vec2 LayerSelectLand::map5Pos{770, 240};
const eng::Rect LayerSelectLand::TAP_AREA{174, 92, 800, 421};

eng::RefPtr<LayerSelectLand> LayerSelectLand::create()
{
    eng::RefPtr<LayerSelectLand> layer(new LayerSelectLand());
    return layer->init() ? layer : nullptr;
}

LayerSelectLand::~LayerSelectLand()
{
    // The listener is null when init failed before reaching it.
    if (touchListener) eng::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener.get());
}

// Takes lands 1 to 5 only. The 0 that landAt returns for a miss must be filtered out first, as it
// would index before the array.
eng::Vec2 LayerSelectLand::homeOf(int land)
{
    const eng::Vec2 homes[] = {map1Pos, map2Pos, map3Pos, map4Pos, map5Pos};
    return homes[land - 1];
}

// Tests from land 5 down to 1, so where areas overlap the higher number wins. The point {650, 356}
// lies just inside both land 1 and land 3; the loop reaches 3 first and returns it. A point in no
// area gives 0.
int LayerSelectLand::landAt(const eng::Vec2& p)
{
    for (int land = LAND_COUNT; land >= 1; --land) {
        const Area& a = AREAS[land - 1];
        if (PointInTriangle::checkPoint(p, a.left, a.top, a.bottom) ||
            PointInTriangle::checkPoint(p, a.top, a.right, a.bottom))
            return land;
    }
    return 0;
}

bool LayerSelectLand::init()
{
    if (!LayerDisplay::init()) return false;
    setLayerId(LAYER_SELECT_LAND);
    setLayerIndex(GUI_LAYER);
    addChild(widgetWindow.get());
    for (int land = 1; land <= LAND_COUNT; ++land) {
        eng::RefPtr<LandPicture> picture = LandPicture::create(landPicture(land), AREAS[land - 1]);
        if (!picture) return false;
        picture->setTag(land);
        picture->setPosition(homeOf(land));
        // The path for keys and controllers; `land` is copied, so each picture keeps its own
        // number after the loop moves on.
        picture->setClickListener([this, land](eng::Widget*) { tapLand(land); });
        widgetWindow->addChild(picture.get());
        landImages[size_t(land - 1)] = picture;
    }
    pointerShadow = eng::Sprite::create("GUI/StartGame/img_shadow_pointer.png");
    pointer = eng::Sprite::create("GUI/StartGame/SelectLand/img_pointer.png");
    titleBar = eng::Sprite::create("GUI/StartGame/SelectLand/bar_title.png");
    backButton = eng::Button::create(FrontEnd::BACK_BUTTON);
    if (!pointerShadow || !pointer || !titleBar || !backButton) return false;
    // Anchored at its foot, the pointer stands on the position it is given and shrinks towards
    // that point.
    pointer->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    widgetWindow->addChild(pointerShadow.get());
    widgetWindow->addChild(pointer.get());
    widgetWindow->addChild(titleBar.get());
    backButton->setTag(BACK_TAG);
    backButton->setAnchorPoint(eng::Vec2(0.5f, 0.f));
    FrontEnd::placeByCorner(backButton.get(), FrontEnd::visibleTopLeft() + FrontEnd::CORNER_OFFSET);
    backHome = backButton->getPosition();
    keepTo(Keep::TOP, backButton.get());
    keepTo(Keep::TOP, titleBar.get());
    backButton->setClickListener([this](eng::Widget* sender) { onClick(sender); });
    widgetWindow->addChild(backButton.get());
    widgetWindow->setFocusNavigation(true);
    // Passing the back button as sender sends the back key through the same checks as a click.
    widgetWindow->setBackListener([this] { onClick(backButton.get()); });

    // Beside the widgets, which take only the back button's touches.
    touchListener = eng::EventListenerTouchOneByOne::create();
    // A touch that begins off every land is not claimed, so its end never arrives here.
    touchListener->onTouchBegan = [](eng::Touch* touch, eng::Event*) { return landAt(touch->getLocation()) > 0; };
    touchListener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
        const eng::Vec2 end = touch->getLocation();
        // The land under the end of the touch counts, not the one where it began. TAP_AREA ends at
        // x = 174 + 800 = 974, so a release at {990, 375}, though on the tip of land 1, does
        // nothing.
        if (!TAP_AREA.containsPoint(end)) return;
        if (const int land = landAt(end)) tapLand(land);
    };
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(touchListener.get(),
                                                                                             this);
    return true;
}

// Gives the middle of the visible top edge, moved up by `rise`; a negative value lies below the
// edge.
eng::Vec2 LayerSelectLand::titleTop(float rise) const
{
    const float width = eng::Director::getInstance()->getVisibleSize().width;
    return FrontEnd::visibleTopLeft() + eng::Vec2(width / 2, rise);
}

// Resets what an earlier visit may have left: flags, title, pointer and back button. The lands
// then fly in one after another with input off, and the focus starts on land 1.
void LayerSelectLand::onEnterTransition()
{
    leaving = false;
    opening = false;
    FrontEnd::fadeBackground(0.5f, FADE_SHOWN);
    FrontEnd::playEffect("Sound/Effect/ui_blockmove.mp3");
    titleBar->stopAllActions();
    titleBar->setPosition(titleTop(TITLE_RISE));
    titleBar->runAction(eng::MoveTo::create(TITLE_TIME, titleTop(TITLE_REST)).get());
    // A visit starts with nothing marked, so both parts of the marker are hidden and back at full
    // size.
    for (eng::Sprite* sprite : {pointer.get(), pointerShadow.get()}) {
        sprite->stopAllActions();
        sprite->setVisible(false);
        sprite->setScale(1.f);
    }
    FrontEnd::setInput(false);
    backButton->stopAllActions();
    backButton->setPosition(backHome);
    backButton->runAction(Animator::jumpIn(backButton.get(), 0.f).get());
    for (int land = 1; land <= LAND_COUNT; ++land) {
        LighterSprite* picture = getLandImage(land);
        const size_t i = size_t(land - 1);
        picture->setPosition(homeOf(land) + FLY_OFFSETS[i]);
        // Land 1 starts at once and each later land one FLY_STEP after the one before, so land 5
        // starts after four steps and is the last to arrive.
        eng::FiniteTimeActions flight{eng::DelayTime::create(FLY_STEP * float(i)),
                                      eng::EaseExponentialOut::create(eng::MoveTo::create(FLY_TIME, homeOf(land)).get())};
        // All flights take the same time, so the end of the last one means every land is home and
        // can be tapped.
        if (land == LAND_COUNT) flight.push_back(eng::CallFunc::create([] { FrontEnd::setInput(true); }));
        picture->runAction(eng::Sequence::create(std::move(flight)).get());
    }
    widgetWindow->setFocusedWidget(getLandImage(1));
}

void LayerSelectLand::onExitTransition()
{
    // Ignores a second exit while the first is still flying out.
    if (!isShown()) return;
    leaving = true;
    titleBar->stopAllActions();
    titleBar->runAction(eng::MoveTo::create(TITLE_TIME, titleTop(TITLE_RISE)).get());
    FrontEnd::setInput(false);
    backButton->stopAllActions();
    backButton->runAction(Animator::jumpOut(backButton.get(), 0.f).get());
    for (int land = 1; land <= LAND_COUNT; ++land) {
        LighterSprite* picture = getLandImage(land);
        const size_t i = size_t(land - 1);
        // Ends the bobbing, which would fight the flight, and with it the selection.
        picture->stopAllActions();
        eng::FiniteTimeActions flight{
            eng::DelayTime::create(FLY_STEP * float(i)),
            eng::EaseExponentialIn::create(eng::MoveTo::create(FLY_TIME, homeOf(land) + FLY_OFFSETS[i]).get())};
        if (land == LAND_COUNT)
            flight.push_back(eng::CallFunc::create([this] {
                // Taking the layer out of its parent may drop the last reference to it, yet the
                // loop below still uses its members; this one keeps it alive to the end of the
                // callback.
                eng::RefPtr<LayerSelectLand> keep(this);
                leaving = false;
                removeFromParent();
                for (const eng::RefPtr<LighterSprite>& image : landImages) {
                    // Clears the marks of a selection so that the next visit starts with plain
                    // pictures. Positions need no reset, as each entry sets them.
                    image->stopAllActions();
                    image->setScale(1.f);
                    image->setRate(0.f);
                }
            }));
        picture->runAction(eng::Sequence::create(std::move(flight)).get());
    }
}

// Returns 0 when nothing is marked, and also while the pointer is still dropping, since the tagged
// action starts only after that.
int LayerSelectLand::getSelectedLand() const
{
    for (int land = 1; land <= LAND_COUNT; ++land)
        if (getLandImage(land)->getActionByTag(SELECTED_TAG)) return land;
    return 0;
}

// Tapping land 3 once marks it. Tapping it again once it bobs finds the tagged action and opens
// it, while a second tap during the pointer's drop only starts the marking again.
void LayerSelectLand::tapLand(int land)
{
    if (opening || leaving) return;
    for (int other = 1; other <= LAND_COUNT; ++other) {
        if (other == land) continue;
        LighterSprite* picture = getLandImage(other);
        // Stopping the others removes their tagged action, so at most one land is selected. They
        // then glide back to normal size and place from wherever the bobbing left them.
        picture->stopAllActions();
        picture->setRate(0.f);
        picture->runAction(eng::Spawn::create(eng::ScaleTo::create(SETTLE_TIME, 1.f),
                                              eng::MoveTo::create(SETTLE_TIME, homeOf(other)))
                               .get());
    }
    // Also cancels an earlier tap whose shadow was still growing; its callback would otherwise
    // select that land after this one was tapped.
    pointer->stopAllActions();
    pointerShadow->stopAllActions();
    if (getLandImage(land)->getActionByTag(SELECTED_TAG)) {
        // From here taps and the back button are ignored, even while the texture is still loading.
        opening = true;
        hidePointer();
        FrontEnd::onceOnExit(this, [land] {
            FrontEnd::show(LAYER_SELECT_LEVEL, land);
            FrontEnd::fadeBackground(0.5f, 0);
        });
        GameSingleton* game = GameSingleton::getInstance();
        if (game->currentLand == land) {
            goNext();
        } else {
            // The captured reference keeps the layer alive until the picture has loaded, however
            // long that takes. Only then does the layer leave, so the level list opens with its
            // map ready.
            eng::RefPtr<LayerSelectLand> keep(this);
            eng::TextureCache* textures = eng::TextureCache::getInstance();
            textures->addImageAsync(LayerSelectLevel::mapPictureOf(land), [keep](eng::Texture2D*) { keep->goNext(); });
            // Drops the former land's map from the cache, so that the maps of visited lands do not
            // pile up there. A value of 0 or less means no land was chosen before.
            if (game->currentLand > 0) textures->removeTextureForKey(LayerSelectLevel::mapPictureOf(game->currentLand));
        }
        FrontEnd::playEffect("Sound/Effect/btn_choosemap_2.mp3");
        return;
    }
    select(land);
}

// Drops the pointer from above while its shadow grows, both in POINTER_TIME. For land 3, at {568,
// 320}, the pointer falls from y = 820 to 320 and the shadow lies at y = 305.
void LayerSelectLand::select(int land)
{
    const eng::Vec2 home = homeOf(land);
    pointer->setVisible(true);
    pointer->setScale(1.f);
    pointer->setPosition(home + eng::Vec2(0.f, POINTER_DROP));
    pointer->runAction(
        eng::EaseExponentialOut::create(eng::MoveBy::create(POINTER_TIME, eng::Vec2(0.f, -POINTER_DROP)).get()).get());
    pointerShadow->setVisible(true);
    pointerShadow->setScale(0.f);
    pointerShadow->setPosition(home + eng::Vec2(0.f, SHADOW_DROP));
    // The end of the shadow's growth is what starts the selection, so stopping the shadow's
    // actions calls it off.
    pointerShadow->runAction(eng::Sequence::create(eng::ScaleTo::create(POINTER_TIME, SHADOW_SCALE),
                                                   eng::CallFunc::create([this, land] { startSelection(land); }))
                                 .get());
    FrontEnd::playEffect("Sound/Effect/btn_choosemap.mp3");
}

void LayerSelectLand::startSelection(int land)
{
    LighterSprite* picture = getLandImage(land);
    // The picture may still be settling from an earlier tap; those moves would disturb the
    // bobbing.
    picture->stopAllActions();
    picture->setRate(0.f);
    picture->setScale(1.f);
    eng::RefPtr<CShading> shading = CShading::create(0.23f, 0.6f);
    // The shading runs forward and then back, so the picture ends with the shade it had, only
    // slightly larger.
    picture->runAction(
        eng::Spawn::create(eng::ScaleTo::create(SETTLE_TIME, 1.06f), eng::Sequence::create(shading, shading->reverse()))
            .get());
    // Each round goes up 15 and down 15, 1.2 s each way, so the picture does not drift however
    // long it repeats.
    eng::RefPtr<eng::RepeatForever> bob = eng::RepeatForever::create(
        eng::Sequence::create(eng::MoveBy::create(BOB_TIME, eng::Vec2(0.f, BOB_HEIGHT)),
                              eng::MoveBy::create(BOB_TIME, eng::Vec2(0.f, -BOB_HEIGHT)))
            .get());
    // The tag goes on the outer action, the one run on the picture itself, because getActionByTag
    // looks only at those.
    bob->setTag(SELECTED_TAG);
    picture->runAction(bob.get());
    // Moves by the same height and in the same time as the picture, so the shadow stays in step
    // with it while it swells on the way up and shrinks on the way down.
    pointerShadow->runAction(
        eng::RepeatForever::create(
            eng::Sequence::create(eng::Spawn::create(eng::ScaleTo::create(BOB_TIME, 1.08f),
                                                     eng::MoveBy::create(BOB_TIME, eng::Vec2(0.f, BOB_HEIGHT))),
                                  eng::Spawn::create(eng::ScaleTo::create(BOB_TIME, 0.92f),
                                                     eng::MoveBy::create(BOB_TIME, eng::Vec2(0.f, -BOB_HEIGHT))))
                .get())
            .get());
}

void LayerSelectLand::hidePointer()
{
    // A mark still settling starts no selection after this.
    pointer->stopAllActions();
    pointerShadow->stopAllActions();
    pointer->runAction(eng::ScaleTo::create(SETTLE_TIME, 0.f).get());
    // Both shrink in the same time, so one callback at the end of the shadow's sequence can hide
    // the two.
    pointerShadow->runAction(eng::Sequence::create(eng::ScaleTo::create(SETTLE_TIME, 0.f), eng::CallFunc::create([this] {
                                                       pointer->setVisible(false);
                                                       pointerShadow->setVisible(false);
                                                   }))
                                 .get());
}

void LayerSelectLand::goNext()
{
    // If the hide is refused, the background is left as it is.
    if (!FrontEnd::hide(LAYER_SELECT_LAND)) return;
    FrontEnd::fadeBackground(1.2f, 255);
}

void LayerSelectLand::onClick(eng::Widget* sender)
{
    // Turned away once a land is opening, as the exit then leads to the level list and must not be
    // redirected to the menu.
    if (sender->getTag() != BACK_TAG || opening || leaving) return;
    FrontEnd::fadeBackground(1.2f, 0);
    // Set before the hide below, so the menu follows as soon as this layer has gone.
    FrontEnd::onceOnExit(this, [] { FrontEnd::show(LAYER_MENU); });
    FrontEnd::playEffect(FrontEnd::BUTTON_SOUND);
    hidePointer();
    FrontEnd::hide(LAYER_SELECT_LAND);
}
