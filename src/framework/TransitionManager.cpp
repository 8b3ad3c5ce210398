/*
 * Looks a panel up by id in the current scene, then attaches it and starts its entrance, or only
 * starts its exit.
 */
#include "src/framework/TransitionManager.h"

#include "src/framework/SceneDisplay.h"

TransitionManager* TransitionManager::getInstance()
{
    // Never deleted, so a scene destroyed late in shutdown can still reach it.
    static TransitionManager* instance = new TransitionManager();
    return instance;
}

bool TransitionManager::addToSceneByCustomTransition(LAYER_ID id, eng::Ref* sender)
{
    LayerDisplay* layer = currentScene ? currentScene->getLayer(id) : nullptr;
    if (!layer || layer->getParent()) return false;
    const LAYER_INDEX index = layer->getLayerIndex();
    if (index < 0 || index >= LAYER_INDEX_COUNT) return false;
    // A null sender leaves the one set earlier in place.
    if (sender) layer->setSender(sender);
    eng::RefPtr<LayerDisplay> keep(layer);
    currentScene->getLayerContainer()->getLayerByIndex(index)->addChild(layer, layer->getLocalZOrder());
    layer->onEnterTransition();
    return true;
}

bool TransitionManager::isAnyLeaving() const
{
    return currentScene && currentScene->isAnyLayerLeaving();
}

bool TransitionManager::removeFromSceneByCustomTransition(LAYER_ID id, eng::Ref*)
{
    LayerDisplay* layer = currentScene ? currentScene->getLayer(id) : nullptr;
    if (!layer || !layer->isShown()) return false;
    // The exit can finish within the call, as with a CPopup that has no panel, so the layer is
    // held until it returns.
    eng::RefPtr<LayerDisplay> keep(layer);
    layer->onExitTransition();
    return true;
}
