/*
 * Small helpers that keep no state of their own: each works on the node it is given or on the
 * engine's and the game's shared instances. Panels are shown and hidden through the transition
 * manager, whose result is passed back to the caller. The placing functions start from the visible
 * area's origin, which need not be (0, 0).
 */
#include "src/ui/FrontEnd.h"

#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Value.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "src/app/GameSingleton.h"
#include "src/framework/TransitionManager.h"
#include "src/ui/StartGameScene.h"

void FrontEnd::setInput(bool on)
{
    eng::Director::getInstance()->getEventDispatcher()->setEnabled(on);
}

void FrontEnd::playEffect(const char* file)
{
    eng::AudioEngine::getInstance()->playEffect(file);
}

bool FrontEnd::show(LAYER_ID id, int sender)
{
    // 0 stands for no sender and goes over as a null object. The local reference keeps a boxed
    // number alive during the call.
    eng::RefPtr<eng::Integer> boxed = sender == 0 ? nullptr : eng::Integer::create(sender);
    return TransitionManager::getInstance()->addToSceneByCustomTransition(id, boxed.get());
}

bool FrontEnd::hide(LAYER_ID id)
{
    return TransitionManager::getInstance()->removeFromSceneByCustomTransition(id, nullptr);
}

void FrontEnd::onceOnExit(eng::Node* node, std::function<void()> step)
{
    // The callback is cleared before the step runs, so a step that sets a new exit callback on the
    // node doesn't have it wiped. `node` is a bare pointer, since a counted one stored in the
    // node's own callback would keep the node alive.
    node->setOnExitCallback([node, step = std::move(step)] {
        std::function<void()> run = step;  // clearing the callback drops `step`
        node->setOnExitCallback(nullptr);
        run();
    });
}

eng::Vec2 FrontEnd::visibleCentre()
{
    const eng::Director* director = eng::Director::getInstance();
    const eng::Size size = director->getVisibleSize();
    return director->getVisibleOrigin() + eng::Vec2(size.width / 2, size.height / 2);
}

eng::Vec2 FrontEnd::visibleTopLeft()
{
    const eng::Director* director = eng::Director::getInstance();
    return director->getVisibleOrigin() + eng::Vec2(0.f, director->getVisibleSize().height);
}

void FrontEnd::coverVisibleArea(eng::Node* picture)
{
    picture->setPosition(visibleCentre());
    picture->setScale(GameSingleton::getInstance()->getScaleFixWith());
}

void FrontEnd::placeByCorner(eng::Node* node, const eng::Vec2& corner)
{
    const eng::Size size = node->getContentSize();
    // A node that ignores its anchor is already positioned by its bottom-left corner and needs no
    // shift. Otherwise a 100 x 40 node with a centred anchor goes to (90, 520) for the corner (40,
    // 500).
    const eng::Vec2 anchor = node->isIgnoreAnchorPointForPosition() ? eng::Vec2() : node->getAnchorPoint();
    node->setPosition(corner + eng::Vec2(anchor.x * size.width, anchor.y * size.height));
}

void FrontEnd::fadeBackground(float seconds, uint8_t opacity)
{
    StartGameScene* start = StartGameScene::_instance;
    // Without a start scene or its veil there is nothing to fade, and the call does nothing.
    if (!start || !start->getFadeBackground()) return;
    eng::Node* veil = start->getFadeBackground();
    // A fade still running would go on changing the opacity alongside the new one.
    veil->stopAllActions();
    veil->runAction(eng::FadeTo::create(seconds, opacity).get());
}
