#pragma once

class SceneDisplay;

// Shows and hides panels by id on the scene that entered the screen last.
class TransitionManager {
public:
    static TransitionManager* getInstance();

    SceneDisplay* getCurrentScene() const { return currentScene; }
    void setCurrentScene(SceneDisplay* scene) { currentScene = scene; }

private:
    TransitionManager() = default;

    SceneDisplay* currentScene = nullptr;  // not owned; cleared when it goes
};
