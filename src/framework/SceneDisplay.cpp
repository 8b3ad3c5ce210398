/*
 * Holds a screen's panels by id, whether or not they are in the scene graph, and makes the screen
 * the TransitionManager's current scene as it enters. The map's references keep a hidden panel
 * alive for its next showing.
 */
#include "src/framework/SceneDisplay.h"

#include "src/framework/TransitionManager.h"

SceneDisplay::SceneDisplay()
{
    layerMap.reserve(10);
}

SceneDisplay::~SceneDisplay()
{
    TransitionManager* transitions = TransitionManager::getInstance();
    // Another scene may have entered before this one is destroyed; its registration must stay.
    if (transitions->getCurrentScene() == this) transitions->setCurrentScene(nullptr);
}

eng::RefPtr<SceneDisplay> SceneDisplay::create()
{
    eng::RefPtr<SceneDisplay> created(new SceneDisplay());
    return created->init() ? created : nullptr;
}

bool SceneDisplay::init()
{
    if (!eng::Scene::init()) return false;
    layerContainer = std::make_unique<LayerContainer>(this);
    return true;
}

void SceneDisplay::onEnter()
{
    // Set before the base call, so that code run by nodes as they enter already finds this scene
    // current.
    TransitionManager::getInstance()->setCurrentScene(this);
    eng::Scene::onEnter();
}

void SceneDisplay::onVisibleSizeChanged(const eng::Size& visible)
{
    eng::Scene::onVisibleSizeChanged(visible);
    // Panels with a parent are left out, as the scene's own pass covers its nodes; telling them
    // here too would repeat the work.
    for (const auto& [id, layer] : layerMap)
        if (!layer->getParent()) layer->onVisibleSizeChanged(visible);
}

bool SceneDisplay::insertLayer(LAYER_ID id, LayerDisplay* layer)
{
    if (id == LAYER_NONE) return false;
    return layerMap.try_emplace(id, layer).second;
}

bool SceneDisplay::isAnyLayerLeaving() const
{
    for (const auto& [id, layer] : layerMap)
        if (layer->getParent() && !layer->isShown()) return true;
    return false;
}

LayerDisplay* SceneDisplay::getLayer(LAYER_ID id) const
{
    auto it = layerMap.find(id);
    return it == layerMap.end() ? nullptr : it->second.get();
}
