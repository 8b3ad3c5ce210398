#pragma once

#include "engine/scene/Scene.h"
#include "src/framework/LayerContainer.h"
#include "src/framework/LayerDisplay.h"

#include <memory>
#include <unordered_map>

// A screen: six container layers and the panels it can show, by id.
class SceneDisplay : public eng::Scene {
public:
    static eng::RefPtr<SceneDisplay> create();
    ~SceneDisplay() override;

    // The engine's scene set-up, then the container layers.
    bool init() override;
    // Becomes the scene that panels are shown on, then enters.
    void onEnter() override;
    // The scene's nodes, and the panels registered but not shown, follow.
    void onVisibleSizeChanged(const eng::Size& visible) override;

    // Registers `layer` under `id`; false, keeping the map, when the id is
    // taken or none.
    bool insertLayer(LAYER_ID id, LayerDisplay* layer);
    // The panel registered under `id`, or null.
    LayerDisplay* getLayer(LAYER_ID id) const;
    // A registered panel is still on the screen but on its way out.
    bool isAnyLayerLeaving() const;
    LayerContainer* getLayerContainer() const { return layerContainer.get(); }

protected:
    SceneDisplay();

    std::unordered_map<int, eng::RefPtr<LayerDisplay>> layerMap;
    std::unique_ptr<LayerContainer> layerContainer;
};
