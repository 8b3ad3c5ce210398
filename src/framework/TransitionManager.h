#pragma once

#include "src/framework/LayerIds.h"

namespace eng {
class Ref;
}

class SceneDisplay;

// Shows and hides panels by id on the scene that entered the screen last.
class TransitionManager {
public:
    static TransitionManager* getInstance();

    SceneDisplay* getCurrentScene() const { return currentScene; }
    void setCurrentScene(SceneDisplay* scene) { currentScene = scene; }

    // Puts the panel registered under `id` into its container layer and
    // plays its entrance, handing it `sender` first when there is one.
    // False, changing nothing, for no id, an id not registered in the
    // current scene, a panel without a container index, or one already shown.
    bool addToSceneByCustomTransition(LAYER_ID id, eng::Ref* sender);
    // Plays the exit of the panel registered under `id`; the panel leaves
    // the scene itself when its exit is done. False when it isn't shown
    // (or already leaving).
    bool removeFromSceneByCustomTransition(LAYER_ID id, eng::Ref* ignored);
    // A panel of the current scene is still on its way out.
    bool isAnyLeaving() const;

private:
    TransitionManager() = default;

    SceneDisplay* currentScene = nullptr;  // not owned; cleared when it goes
};
