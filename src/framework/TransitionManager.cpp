#include "src/framework/TransitionManager.h"

TransitionManager* TransitionManager::getInstance()
{
    static TransitionManager* instance = new TransitionManager();
    return instance;
}
