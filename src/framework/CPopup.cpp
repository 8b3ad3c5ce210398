/*
 * Runs a modal popup from entrance to removal. The entrance switches the shared event dispatcher
 * off, pops the panel in, then switches it on again and calls popupTransition. An outside touch or
 * an outside caller starts the exit, which ends in exitDone, where the panel is restored and the
 * popup leaves its parent. The `exiting` flag marks the time between, and isShown depends on it.
 */
#include "src/framework/CPopup.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/framework/Animator.h"
#include "src/framework/TransitionManager.h"

namespace {

eng::EventDispatcher* events()
{
    return eng::Director::getInstance()->getEventDispatcher();
}

} // namespace

eng::RefPtr<CPopup> CPopup::create()
{
    eng::RefPtr<CPopup> popup(new CPopup());
    return popup->init() ? popup : nullptr;
}

CPopup::~CPopup()
{
    // The listener's callback holds a bare `this`, so it must not outlive the popup. It is null
    // when the base init failed.
    if (touchListener) events()->removeEventListener(touchListener.get());
}

bool CPopup::init()
{
    if (!LayerDisplay::init()) return false;
    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    touchListener->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return onTouchBegan(t, e); };
    events()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    veil = eng::LayerColor::create(eng::Color4B{0, 0, 0, VEIL_OPACITY});
    addChild(veil.get(), -1);
    setIgnoreAnchorPointForPosition(true);
    return true;
}

bool CPopup::onTouchBegan(eng::Touch* touch, eng::Event*)
{
    eng::ImageView* panel = getBackground();
    // With no panel there is no outside: the touch is swallowed and the popup stays.
    if (!panel) return true;
    const eng::Node* space = panel->getParent();
    // The bounding box is in the coordinates of the panel's parent, so the touch is converted to
    // that space before the test.
    const eng::Vec2 p = space ? space->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    if (!panel->getBoundingBox().containsPoint(p)) onExitTransition();
    return true;
}

void CPopup::onEnterTransition()
{
    exiting = false;
    eng::ImageView* panel = getBackground();
    if (!panel) return;
    panel->stopAllActions();
    panel->setScale(0.f);
    events()->setEnabled(false);
    panel->runAction(eng::Sequence::create(Animator::pumpIn(panel, 0.f), eng::CallFunc::create([this] {
                                               events()->setEnabled(true);
                                               popupTransition();
                                           }))
                         .get());
}

void CPopup::onExitTransition()
{
    // A second request during the exit would restart the animation, and a popup without a parent
    // has nothing to leave.
    if (exiting || !getParent()) return;
    exiting = true;
    eng::ImageView* panel = getBackground();
    if (!panel) {
        // Nothing to animate: off at once.
        exitDone();
        return;
    }
    // Also drops an entrance still running, together with its final step that switches input on;
    // exitDone does that instead. The exit lasts 0.12 + 0.12 + 0.08 = 0.32 s.
    panel->stopAllActions();
    panel->setScale(1.f);
    events()->setEnabled(false);
    panel->runAction(eng::Sequence::create(eng::ScaleTo::create(0.12f, 0.95f), eng::ScaleTo::create(0.12f, 1.05f),
                                           eng::Spawn::create(eng::FadeOut::create(0.08f), eng::ScaleTo::create(0.08f, 0.f)),
                                           eng::CallFunc::create([this] { exitDone(); }))
                         .get());
}

void CPopup::exitDone()
{
    // Removal may drop the last other reference, so this one keeps the popup alive to the end of
    // the method.
    eng::RefPtr<CPopup> keep(this);
    if (eng::ImageView* panel = getBackground()) {
        panel->setScale(1.f);
        panel->setOpacity(255);
    }
    // Must come before the isAnyLeaving test: a registered popup still has its parent here and
    // would count itself as leaving, so input would stay off.
    exiting = false;
    // Input comes back with the screen that owns it: not while another
    // panel is still leaving (that screen's successor switches it on).
    if (!TransitionManager::getInstance()->isAnyLeaving()) events()->setEnabled(true);
    removeFromParent();
}
