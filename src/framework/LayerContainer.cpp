/*
 * Creates a scene's six named layers, attaches them and keeps plain pointers for lookup. The local
 * references hold the layers only until the scene has them, so the container must not be used
 * after the scene is gone.
 */
#include "src/framework/LayerContainer.h"

#include <string>

namespace {

eng::RefPtr<eng::Layer> namedLayer(const std::string& name)
{
    eng::RefPtr<eng::Layer> layer = eng::Layer::create();
    layer->setName(name);
    return layer;
}

} // namespace

LayerContainer::LayerContainer(eng::Scene* scene)
{
    eng::RefPtr<eng::Layer> base = namedLayer("base");
    eng::RefPtr<eng::Layer> game = namedLayer("game");
    eng::RefPtr<eng::Layer> effect = namedLayer("effect");
    eng::RefPtr<eng::Layer> gui = namedLayer("gui");
    eng::RefPtr<eng::Layer> popup = namedLayer("popup");
    eng::RefPtr<eng::Layer> loading = namedLayer("loading");
    // This order must match the LAYER_INDEX values, as getLayerByIndex uses them as positions.
    layers_ = {base.get(), game.get(), gui.get(), effect.get(), popup.get(), loading.get()};

    scene->addChild(base, BASE_LAYER);
    scene->addChild(game, GAME_LAYER);
    scene->addChild(effect, EFFECT_LAYER);
    scene->addChild(popup, POPUP_LAYER);
    scene->addChild(gui, GUI_LAYER);
    scene->addChild(loading, LOADING_LAYER);
}
