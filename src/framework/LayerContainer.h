#pragma once

#include "engine/scene/Scene.h"
#include "src/framework/LayerIds.h"

#include <array>

// The six container layers of a scene, by index. The scene owns them as
// its children.
class LayerContainer {
public:
    explicit LayerContainer(eng::Scene* scene);

    // index: 0 to 5.
    eng::Layer* getLayerByIndex(LAYER_INDEX index) const { return layers_[size_t(index)]; }
    eng::Layer* baseLayer() const { return getLayerByIndex(BASE_LAYER); }
    eng::Layer* gameLayer() const { return getLayerByIndex(GAME_LAYER); }
    eng::Layer* guiLayer() const { return getLayerByIndex(GUI_LAYER); }
    eng::Layer* effectLayer() const { return getLayerByIndex(EFFECT_LAYER); }
    eng::Layer* popupLayer() const { return getLayerByIndex(POPUP_LAYER); }
    eng::Layer* loadingLayer() const { return getLayerByIndex(LOADING_LAYER); }

private:
    std::array<eng::Layer*, LAYER_INDEX_COUNT> layers_{};
};
