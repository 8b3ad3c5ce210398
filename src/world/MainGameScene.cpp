#include "src/world/MainGameScene.h"

MainGameScene* MainGameScene::_instance = nullptr;

MainGameScene::MainGameScene()
{
    _instance = this;
}

MainGameScene::~MainGameScene()
{
    vanishingObjects.clear();
    removedObjects.clear();
    if (_instance == this) _instance = nullptr;
}

eng::RefPtr<MainGameScene> MainGameScene::create()
{
    eng::RefPtr<MainGameScene> created(new MainGameScene());
    return created->init() ? created : nullptr;
}
