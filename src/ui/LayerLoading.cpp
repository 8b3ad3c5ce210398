/*
 * Puts a message and three listeners on a layer that holds back input for as long as it is in the
 * scene. Touches are claimed and swallowed, while key and controller events are stopped one by
 * one. The listeners go in when the layer is built and come out when it is destroyed.
 */
#include "src/ui/LayerLoading.h"

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "src/ui/PopupLook.h"

namespace {

eng::EventDispatcher* events()
{
    return eng::Director::getInstance()->getEventDispatcher();
}

} // namespace

eng::RefPtr<LayerLoading> LayerLoading::create()
{
    eng::RefPtr<LayerLoading> layer(new LayerLoading());
    return layer->init() ? layer : nullptr;
}

LayerLoading::~LayerLoading()
{
    // The casts give the three listener types one common type to loop over. Each is null if init
    // failed before making it, as when the message label could not be made.
    for (eng::EventListener* listener :
         {static_cast<eng::EventListener*>(touchListener.get()), static_cast<eng::EventListener*>(keyListener.get()),
          static_cast<eng::EventListener*>(padListener.get())})
        if (listener) events()->removeEventListener(listener);
}

bool LayerLoading::init()
{
    if (!LayerDisplay::init()) return false;
    setLayerId(LAYER_LOADING);
    setLayerIndex(LOADING_LAYER);
    message = eng::Label::createWithTTF(MESSAGE, PopupLook::FONT, MESSAGE_SIZE);
    if (!message) return false;
    message->setTextColor(PopupLook::TEXT_COLOR);
    message->enableOutline(eng::Color4B{255, 255, 255, 255}, 3);
    message->setPosition(eng::Director::getInstance()->getVisibleSize().width / 2, MESSAGE_Y);
    addChild(message.get());
    touchListener = eng::EventListenerTouchOneByOne::create();
    touchListener->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch is swallowed.
    touchListener->onTouchBegan = [](eng::Touch*, eng::Event*) { return true; };
    keyListener = eng::EventListenerKeyboard::create();
    // Keys have no swallow setting, so each press and release must be stopped by hand.
    keyListener->onKeyPressed = [](eng::KeyCode, eng::Event* e) { e->stopPropagation(); };
    keyListener->onKeyReleased = [](eng::KeyCode, eng::Event* e) { e->stopPropagation(); };
    padListener = eng::EventListenerController::create();
    padListener->onButtonPressed = [](int, eng::ControllerButton, eng::Event* e) { e->stopPropagation(); };
    padListener->onButtonReleased = [](int, eng::ControllerButton, eng::Event* e) { e->stopPropagation(); };
    padListener->onAxisMoved = [](int, eng::ControllerAxis, float, eng::Event* e) { e->stopPropagation(); };
    events()->addEventListenerWithSceneGraphPriority(touchListener.get(), this);
    events()->addEventListenerWithSceneGraphPriority(keyListener.get(), this);
    events()->addEventListenerWithSceneGraphPriority(padListener.get(), this);
    return true;
}

void LayerLoading::onExitTransition()
{
    // No animation and no delay, so input is free again as soon as the layer is gone.
    removeFromParent();
}
