/*
 * Creates the shared state on first use, without locking, and works out the background scale: a
 * visible height of 960 gives 1.5.
 */
#include "src/app/GameSingleton.h"

#include "engine/scene/Director.h"

GameSingleton* GameSingleton::_instance = nullptr;

namespace {
constexpr float DESIGN_HEIGHT = 640.f;
} // namespace

GameSingleton* GameSingleton::getInstance()
{
    if (!_instance) {
        _instance = new GameSingleton();
        _instance->init();
    }
    return _instance;
}

float GameSingleton::getScaleFixWith() const
{
    return eng::Director::getInstance()->getVisibleSize().height / DESIGN_HEIGHT;
}
