/*
 * Creates the three kinds of listener and looks up or drops the touch ids one has claimed.
 */
#include "engine/input/EventListener.h"

#include <algorithm>

namespace eng {

// The constructor is private, so makeRef can't be used here.
RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create()
{
    return RefPtr<EventListenerTouchOneByOne>(new EventListenerTouchOneByOne());
}

bool EventListenerTouchOneByOne::claims(int touchId) const
{
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

void EventListenerTouchOneByOne::unclaim(int touchId)
{
    // Removes every copy of the id; one that isn't claimed changes nothing.
    std::erase(claimed_, touchId);
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create()
{
    return RefPtr<EventListenerKeyboard>(new EventListenerKeyboard());
}

RefPtr<EventListenerController> EventListenerController::create()
{
    return RefPtr<EventListenerController>(new EventListenerController());
}

} // namespace eng
