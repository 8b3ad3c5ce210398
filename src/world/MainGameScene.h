#pragma once

#include "src/framework/SceneDisplay.h"
#include "src/objects/DataObject.h"

#include <vector>

using ObjectList = std::vector<eng::RefPtr<DataObject>>;

// The screen a level is played on. World objects reach it through
// `_instance`; it counts the main-loop ticks and keeps the objects that
// were destroyed in play until they are gone.
class MainGameScene : public SceneDisplay {
public:
    // The scene being built or played; null while there is none.
    static MainGameScene* _instance;

    // A scene with its container layers and no level.
    static eng::RefPtr<MainGameScene> create();
    ~MainGameScene() override;

    virtual unsigned int getCurrentMainLoop() const { return currentMainLoop; }
    virtual void setCurrentMainLoop(unsigned int loop) { currentMainLoop = loop; }

    // Destroyed objects still playing their vanishing animation.
    ObjectList& getVanishingObjects() { return vanishingObjects; }
    // Destroyed objects, kept until the end of the tick.
    ObjectList& getRemovedObjects() { return removedObjects; }

protected:
    MainGameScene();

    ObjectList vanishingObjects;
    ObjectList removedObjects;
    unsigned int currentMainLoop = 0;
};
